#pragma once

#include "utility/Errors.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vanrik {

// A list that announces every added, removed, replaced or moved item, a reset on Clear, and
// "Count" and "Item[]" through PropertyChanged. Single-threaded: its owner uses it on one thread
// (or guards it with a lock shared with a ConcurrentReadOnlyObservableCollection).
template <typename T>
class ObservableCollection
{
public:
    using CollectionChangeType = CollectionChange<T>;
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    static constexpr const char* CountPropertyName = "Count";
    static constexpr const char* IndexerPropertyName = "Item[]";

    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : m_items(std::move(items)) {}
    ObservableCollection(const ObservableCollection&) = delete;
    ObservableCollection& operator=(const ObservableCollection&) = delete;
    virtual ~ObservableCollection() = default;

    Signal<const CollectionChange<T>&> CollectionChanged;
    Signal<const QString&> PropertyChanged;

    // The owner's own reaction to every change, ahead of every subscriber's. An entity that keeps itself in step
    // with its own list needs no subscription for it: a large project's thousands of elements each held one.
    void SetOwnerHook(std::function<void(const CollectionChange<T>&)> hook) { m_ownerHook = std::move(hook); }

    int Count() const noexcept { return int(m_items.size()); }
    const T& at(int index) const
    {
        checkIndex(index, Count());
        return m_items[std::size_t(index)];
    }
    const T& operator[](int index) const { return at(index); }
    int IndexOf(const T& item) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    const std::vector<T>& items() const noexcept { return m_items; }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    void Add(const T& item) { InsertItem(Count(), item); }
    void Insert(int index, const T& item)
    {
        checkIndex(index, Count() + 1);
        InsertItem(index, item);
    }
    bool Remove(const T& item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveItem(index);
        return true;
    }
    void RemoveAt(int index)
    {
        checkIndex(index, Count());
        RemoveItem(index);
    }
    void SetAt(int index, const T& item)
    {
        checkIndex(index, Count());
        SetItem(index, item);
    }
    void Move(int oldIndex, int newIndex)
    {
        checkIndex(oldIndex, Count());
        checkIndex(newIndex, Count());
        MoveItem(oldIndex, newIndex);
    }
    void Clear() { ClearItems(); }

    // Fills an empty collection at once without announcing it, and without the owner's hook: for an owner that is
    // made as a copy and takes its items before anyone can listen to it. InvalidOperationError where it holds items.
    void FillSilently(std::vector<T> items)
    {
        if (!m_items.empty())
            throw InvalidOperationError(QStringLiteral("Only an empty collection is filled silently."));
        m_items = std::move(items);
    }

protected:
    virtual void InsertItem(int index, const T& item)
    {
        m_items.insert(m_items.begin() + index, item);
        OnPropertyChanged(CountPropertyName);
        OnPropertyChanged(IndexerPropertyName);
        OnCollectionChanged(CollectionChange<T>::add({item}, index));
    }
    virtual void RemoveItem(int index)
    {
        T removed = std::move(m_items[std::size_t(index)]);
        m_items.erase(m_items.begin() + index);
        OnPropertyChanged(CountPropertyName);
        OnPropertyChanged(IndexerPropertyName);
        OnCollectionChanged(CollectionChange<T>::remove({std::move(removed)}, index));
    }
    virtual void SetItem(int index, const T& item)
    {
        T old = std::exchange(m_items[std::size_t(index)], item);
        OnPropertyChanged(IndexerPropertyName);
        OnCollectionChanged(CollectionChange<T>::replace(item, std::move(old), index));
    }
    virtual void MoveItem(int oldIndex, int newIndex)
    {
        T item = std::move(m_items[std::size_t(oldIndex)]);
        m_items.erase(m_items.begin() + oldIndex);
        m_items.insert(m_items.begin() + newIndex, item);
        OnPropertyChanged(IndexerPropertyName);
        OnCollectionChanged(CollectionChange<T>::move(item, oldIndex, newIndex));
    }
    virtual void ClearItems()
    {
        m_items.clear();
        OnPropertyChanged(CountPropertyName);
        OnPropertyChanged(IndexerPropertyName);
        OnCollectionChanged(CollectionChange<T>::reset());
    }

    // All items at once, announced as one reset; for subclasses that refill in bulk.
    void ReplaceAllItems(std::vector<T> items)
    {
        std::vector<T> old = std::exchange(m_items, std::move(items));
        OnPropertyChanged(CountPropertyName);
        OnPropertyChanged(IndexerPropertyName);
        OnCollectionChanged(CollectionChange<T>::reset());
    }

    virtual void OnCollectionChanged(const CollectionChange<T>& change)
    {
        if (m_ownerHook)
            m_ownerHook(change);
        if (CollectionChanged.handlerCount() > 0)
            CollectionChanged.emit(change);
    }
    void OnPropertyChanged(const char* name)
    {
        if (PropertyChanged.handlerCount() == 0)
            return;
        // The two names every change announces come from static text, without an allocation each.
        if (name == CountPropertyName)
            PropertyChanged.emit(QStringLiteral("Count"));
        else if (name == IndexerPropertyName)
            PropertyChanged.emit(QStringLiteral("Item[]"));
        else
            PropertyChanged.emit(QString::fromLatin1(name));
    }

private:
    static void checkIndex(int index, int limit)
    {
        if (index < 0 || index >= limit)
            throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'index')"));
    }

    std::vector<T> m_items;
    std::function<void(const CollectionChange<T>&)> m_ownerHook;
};

} // namespace vanrik
