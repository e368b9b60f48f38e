#pragma once

#include "utility/Errors.h"
#include "utility/collections/ObservableCollection.h"
#include "utility/collections/SafeEnumerator.h"

#include <memory>
#include <mutex>

namespace vanrik {

// A read-only view over an observable list whose owner holds `lock` while it writes the list.
// Enumeration, Contains, IndexOf and CopyTo hold the same lock, so they never see half a change;
// Count and indexed reads do not. The view forwards the list's notifications synchronously.
// It offers no write operations at all.
template <typename T>
class ConcurrentReadOnlyObservableCollection
{
public:
    using CollectionChangeType = CollectionChange<T>;
    using Source = ObservableCollection<T>;

    ConcurrentReadOnlyObservableCollection(std::shared_ptr<Source> collection,
                                           std::shared_ptr<std::recursive_mutex> lock)
        : m_source(std::move(collection)), m_lock(std::move(lock))
    {
        if (!m_source)
            throw ArgumentNullError(QStringLiteral("collection"));
        if (!m_lock)
            throw ArgumentNullError(QStringLiteral("lock"));
        m_collectionForward = m_source->CollectionChanged.connect(
            [this](const CollectionChange<T>& change) { CollectionChanged.emit(change); });
        m_propertyForward =
            m_source->PropertyChanged.connect([this](const QString& name) { PropertyChanged.emit(name); });
    }
    ConcurrentReadOnlyObservableCollection(const ConcurrentReadOnlyObservableCollection&) = delete;
    ConcurrentReadOnlyObservableCollection& operator=(const ConcurrentReadOnlyObservableCollection&) = delete;

    Signal<const CollectionChange<T>&> CollectionChanged;
    Signal<const QString&> PropertyChanged;

    int Count() const { return m_source->Count(); }
    const T& at(int index) const { return m_source->at(index); }
    const T& operator[](int index) const { return at(index); }

    bool Contains(const T& item) const
    {
        std::lock_guard guard(*m_lock);
        return m_source->Contains(item);
    }
    int IndexOf(const T& item) const
    {
        std::lock_guard guard(*m_lock);
        return m_source->IndexOf(item);
    }
    std::vector<T> toVector() const
    {
        std::lock_guard guard(*m_lock);
        return m_source->items();
    }

    SafeEnumerator<Source> GetEnumerator() const { return SafeEnumerator<Source>(*m_source, *m_lock); }

private:
    std::shared_ptr<Source> m_source;
    std::shared_ptr<std::recursive_mutex> m_lock;
    ScopedConnection m_collectionForward;
    ScopedConnection m_propertyForward;
};

} // namespace vanrik
