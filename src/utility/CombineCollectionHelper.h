#pragma once

#include "utility/collections/ObservableCollection.h"

#include <QDebug>
#include <QList>
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace vanrik {

// Brings a bound list up to the wanted content with few changes: an unchanged result touches
// nothing, a slightly changed one removes and appends only the items that differ.
class CombineCollectionHelper
{
public:
    // Afterwards `original` holds its retained items in their old order followed by the new items
    // in the order of `merge`. `discarded` (when given) receives every object no longer used: the
    // removed items and the wanted list's duplicates of retained items. A failure for one item is
    // traced and the next item is handled.
    //
    // Hash and Equal say which items are "the same"; items that compare by value (findings, for one) pass
    // their own, everything else compares by ==.
    template <typename List, typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
    static void Combine(List& original, const QList<T>& merge, std::vector<T>* discarded = nullptr)
    {
        if (samePositionByPosition<List, T, Equal>(original, merge)) {
            if (discarded)
                discarded->insert(discarded->end(), merge.begin(), merge.end());
            return;
        }

        const std::unordered_set<T, Hash, Equal> wanted(merge.begin(), merge.end());
        const std::vector<T> before = snapshot(original);
        for (const T& item : before) {
            if (wanted.contains(item))
                continue;
            guarded([&] {
                if (discarded)
                    discarded->push_back(item);
                removeOne(original, item);
            });
        }

        const std::vector<T> after = snapshot(original);
        const std::unordered_set<T, Hash, Equal> retained(after.begin(), after.end());
        for (const T& item : merge) {
            guarded([&] {
                if (!retained.contains(item))
                    append(original, item);
                else if (discarded)
                    discarded->push_back(item);
            });
        }
    }

private:
    template <typename F>
    static void guarded(F&& step)
    {
        try {
            step();
        } catch (...) {
            qDebug() << "CombineCollectionHelper.Combine: an item could not be merged; it was skipped.";
        }
    }

    template <typename T>
    static std::vector<T> snapshot(const QList<T>& list) { return std::vector<T>(list.begin(), list.end()); }
    template <typename T>
    static std::vector<T> snapshot(const ObservableCollection<T>& list) { return list.items(); }

    template <typename T>
    static void removeOne(QList<T>& list, const T& item) { list.removeOne(item); }
    template <typename T>
    static void removeOne(ObservableCollection<T>& list, const T& item) { list.Remove(item); }

    template <typename T>
    static void append(QList<T>& list, const T& item) { list.append(item); }
    template <typename T>
    static void append(ObservableCollection<T>& list, const T& item) { list.Add(item); }

    template <typename List, typename T, typename Equal>
    static bool samePositionByPosition(const List& original, const QList<T>& merge)
    {
        const std::vector<T> current = snapshot(original);
        return std::equal(current.begin(), current.end(), merge.begin(), merge.end(), Equal());
    }
};

} // namespace vanrik
