#pragma once

#include "datagrid/CollectionViewsError.h"
#include "datagrid/IEditableObject.h"
#include "datagrid/IList.h"
#include "datagrid/INotifyCollectionChanged.h"
#include "utility/collections/ObservableCollection.h"

#include <QHash>
#include <memory>
#include <type_traits>

namespace vanrik {

// Shows one of the project's observable collections to the grid as a notifying list of untyped items.
// IndexOf and Contains answer from an item-to-index hash, so they stay O(1) on large lists; the hash is
// kept up to date for appends and rebuilt once after other changes.
template <typename T>
class ObservableCollectionSource : public IList, public INotifyCollectionChanged
{
public:
    using Collection = ObservableCollection<std::shared_ptr<T>>;

    explicit ObservableCollectionSource(std::shared_ptr<Collection> collection) : m_collection(std::move(collection))
    {
        m_connection = m_collection->CollectionChanged.connect(
            [this](const CollectionChange<std::shared_ptr<T>>& change) { OnSourceChanged(change); });
    }

    const std::shared_ptr<Collection>& collection() const { return m_collection; }

    int Count() const override { return m_collection->Count(); }
    DataItem GetAt(int index) const override
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return toItem(m_collection->items()[std::size_t(index)]);
    }
    int IndexOf(const DataItem& item) const override
    {
        if (!item)
            return -1;
        if (m_hashDirty) {
            // The first questions after a change (the grid looking for its old current item and then for the
            // first row after a refill) are answered by scans, far cheaper than indexing every item of a large
            // list; once the scans have looked at as many items as the list holds, the hash is built.
            if (m_scanned < std::size_t(Count())) {
                const auto& items = m_collection->items();
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (items[i].get() == item.get()) {
                        m_scanned += i + 1;
                        return int(i);
                    }
                }
                m_scanned += items.size();
                return -1;
            }
            RebuildHash();
        }
        const auto it = m_indexes.constFind(item.get());
        return it == m_indexes.cend() ? -1 : it.value();
    }

    std::unique_ptr<IEnumerator> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }

    IEditableObject* AsEditable(const DataItem& item) const override
    {
        if constexpr (std::is_base_of_v<IEditableObject, T>)
            return item ? static_cast<T*>(item.get()) : nullptr;
        else
            return nullptr;
    }

    Signal<const ItemChange&>& CollectionChanged() override { return m_collectionChanged; }

private:
    class Enumerator : public IEnumerator
    {
    public:
        explicit Enumerator(const ObservableCollectionSource& source) : m_source(source), m_version(source.m_version) {}
        bool MoveNext() override
        {
            if (m_version != m_source.m_version)
                throw CollectionViewsError::EnumeratorVersionChanged();
            if (m_index + 1 >= m_source.Count())
                return false;
            ++m_index;
            return true;
        }
        DataItem Current() const override { return m_source.GetAt(m_index); }

    private:
        const ObservableCollectionSource& m_source;
        int m_version;
        int m_index = -1;
    };

    static DataItem toItem(const std::shared_ptr<T>& p)
    {
        return std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(p));
    }

    void OnSourceChanged(const CollectionChange<std::shared_ptr<T>>& change)
    {
        ++m_version;
        if (!m_hashDirty && change.action == CollectionChangeAction::Add && change.newStartingIndex >= 0
            && change.newStartingIndex + int(change.newItems.size()) == Count()) {
            for (std::size_t k = 0; k < change.newItems.size(); ++k)
                if (!m_indexes.contains(change.newItems[k].get()))
                    m_indexes.insert(change.newItems[k].get(), change.newStartingIndex + int(k));
        } else {
            m_hashDirty = true;
            m_scanned = 0;
            m_indexes.clear();
        }
        ItemChange converted;
        converted.action = change.action;
        converted.newStartingIndex = change.newStartingIndex;
        converted.oldStartingIndex = change.oldStartingIndex;
        for (const auto& p : change.newItems)
            converted.newItems.push_back(toItem(p));
        for (const auto& p : change.oldItems)
            converted.oldItems.push_back(toItem(p));
        m_collectionChanged.emit(converted);
    }

    void RebuildHash() const
    {
        m_indexes.clear();
        m_indexes.reserve(Count());
        const auto& items = m_collection->items();
        // From the end, so that the first of duplicates keeps its index.
        for (int i = int(items.size()) - 1; i >= 0; --i)
            m_indexes.insert(items[std::size_t(i)].get(), i);
        m_hashDirty = false;
    }

    std::shared_ptr<Collection> m_collection;
    ScopedConnection m_connection;
    Signal<const ItemChange&> m_collectionChanged;
    // Open addressing without a node per item: a refill of a large list clears and rebuilds it quickly.
    mutable QHash<const void*, int> m_indexes;
    mutable bool m_hashDirty = true;
    // Items looked at by scans since the last change.
    mutable std::size_t m_scanned = 0;
    int m_version = 0;
};

} // namespace vanrik
