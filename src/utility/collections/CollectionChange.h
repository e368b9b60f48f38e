#pragma once

#include <vector>

namespace vanrik {

enum class CollectionChangeAction { Add, Remove, Replace, Move, Reset };

// What changed in a notifying collection. Sets have no positions, so their indexes stay -1.
template <typename T>
struct CollectionChange
{
    CollectionChangeAction action = CollectionChangeAction::Reset;
    std::vector<T> newItems;
    std::vector<T> oldItems;
    int newStartingIndex = -1;
    int oldStartingIndex = -1;

    static CollectionChange reset() { return CollectionChange{}; }
    static CollectionChange add(std::vector<T> items, int index = -1)
    {
        return CollectionChange{CollectionChangeAction::Add, std::move(items), {}, index, -1};
    }
    static CollectionChange remove(std::vector<T> items, int index = -1)
    {
        return CollectionChange{CollectionChangeAction::Remove, {}, std::move(items), -1, index};
    }
    static CollectionChange replace(T newItem, T oldItem, int index)
    {
        return CollectionChange{CollectionChangeAction::Replace, {std::move(newItem)}, {std::move(oldItem)}, index, index};
    }
    static CollectionChange move(T item, int oldIndex, int newIndex)
    {
        return CollectionChange{CollectionChangeAction::Move, {item}, {item}, newIndex, oldIndex};
    }
};

// More items than this in one batch are announced as a single reset.
inline constexpr int kBulkChangeThreshold = 5;

} // namespace vanrik
