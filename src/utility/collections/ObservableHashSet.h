#pragma once

#include "utility/Errors.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"
#include "utility/collections/SafeEnumerator.h"

#include <QString>
#include <functional>
#include <list>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace vanrik {

// A set that announces its changes, with list-style read access for binding. Enumeration follows
// insertion order. Every access holds the set's private lock; notifications run on the writing
// thread after the lock is released, so a handler may read the set.
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
class ObservableHashSet
{
public:
    using CollectionChangeType = CollectionChange<T>;
    using Items = std::list<T>;

    ObservableHashSet() = default;
    ObservableHashSet(const ObservableHashSet&) = delete;
    ObservableHashSet& operator=(const ObservableHashSet&) = delete;
    virtual ~ObservableHashSet() = default;

    Signal<const CollectionChange<T>&> CollectionChanged;
    // Declared for binding; nothing here raises it.
    Signal<const QString&> PropertyChanged;

    // The owner's own reaction to every announced change, ahead of every subscriber's; see ObservableCollection.
    void SetOwnerHook(std::function<void(const CollectionChange<T>&)> hook) { m_ownerHook = std::move(hook); }

    // Adds the item when absent and announces it; an item already present changes nothing.
    bool Add(const T& item)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!insert(item))
                return false;
        }
        OnCollectionChanged(CollectionChange<T>::add({item}));
        return true;
    }

    // Adds every item not yet present, then announces one add listing all the given items (also
    // when the batch is empty or nothing was new).
    virtual void AddRange(const std::vector<T>& items)
    {
        {
            std::lock_guard lock(m_mutex);
            for (const auto& item : items)
                insert(item);
        }
        OnCollectionChanged(CollectionChange<T>::add(items));
    }

    // Fills an empty set at once without announcing it, and without the owner's hook (see
    // ObservableCollection::FillSilently); an item given twice is kept once. InvalidOperationError where it holds items.
    void FillSilently(const std::vector<T>& items)
    {
        std::lock_guard lock(m_mutex);
        if (!m_items.empty())
            throw InvalidOperationError(QStringLiteral("Only an empty set is filled silently."));
        m_index.reserve(items.size());
        for (const auto& item : items)
            insert(item);
    }

    bool Remove(const T& item)
    {
        {
            std::lock_guard lock(m_mutex);
            auto it = m_index.find(item);
            if (it == m_index.end())
                return false;
            m_items.erase(it->second);
            m_index.erase(it);
        }
        OnCollectionChanged(CollectionChange<T>::remove({item}));
        return true;
    }

    // Empties the set and announces a reset, also when it was empty.
    void Clear()
    {
        {
            std::lock_guard lock(m_mutex);
            m_items.clear();
            m_index.clear();
        }
        OnCollectionChanged(CollectionChange<T>::reset());
    }

    bool Contains(const T& item) const
    {
        std::lock_guard lock(m_mutex);
        return m_index.contains(item);
    }

    int Count() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_items.size());
    }

    // The item at a position of the enumeration order; walks the set, so it is linear.
    T at(int index) const
    {
        std::lock_guard lock(m_mutex);
        if (index < 0 || index >= int(m_items.size()))
            throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'index')"));
        auto it = m_items.begin();
        std::advance(it, index);
        return *it;
    }
    T operator[](int index) const { return at(index); }

    void CopyTo(std::span<T> array, int arrayIndex) const
    {
        if (arrayIndex < 0)
            throw ArgumentOutOfRangeError(QStringLiteral("index smaller than 0 (Parameter 'arrayIndex')"));
        std::lock_guard lock(m_mutex);
        if (std::ptrdiff_t(array.size()) - arrayIndex < std::ptrdiff_t(m_items.size()))
            throw ArgumentError(QStringLiteral("not enough space to fit collection"));
        std::copy(m_items.begin(), m_items.end(), array.begin() + arrayIndex);
    }

    std::vector<T> toVector() const
    {
        std::lock_guard lock(m_mutex);
        return std::vector<T>(m_items.begin(), m_items.end());
    }

    // Holds the set's lock until the enumerator is destroyed or disposed.
    SafeEnumerator<Items> GetEnumerator() const { return SafeEnumerator<Items>(m_items, m_mutex); }

protected:
    virtual void OnCollectionChanged(const CollectionChange<T>& change) { Announce(change); }

    void Announce(const CollectionChange<T>& change)
    {
        if (m_ownerHook)
            m_ownerHook(change);
        if (CollectionChanged.handlerCount() > 0)
            CollectionChanged.emit(change);
    }

private:
    bool insert(const T& item)
    {
        if (m_index.contains(item))
            return false;
        m_items.push_back(item);
        m_index.emplace(item, std::prev(m_items.end()));
        return true;
    }

    mutable std::recursive_mutex m_mutex;
    Items m_items;
    std::unordered_map<T, typename Items::iterator, Hash, Equal> m_index;
    std::function<void(const CollectionChange<T>&)> m_ownerHook;
};

} // namespace vanrik
