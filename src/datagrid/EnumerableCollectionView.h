#pragma once

#include "datagrid/CollectionView.h"
#include "datagrid/ListCollectionView.h"
#include "datagrid/ObservableCollectionSource.h"

#include <memory>

namespace vanrik {

// A view over a sequence without positional access: it copies the sequence into a snapshot and serves the
// snapshot through an inner list view, whose currency is this view's. A source that announces nothing is
// polled: the snapshot is refilled silently once the source's enumerator reports a modification.
class EnumerableCollectionView : public CollectionView
{
public:
    explicit EnumerableCollectionView(std::shared_ptr<IEnumerable> source);
    ~EnumerableCollectionView() override;

    DataItem CurrentItem() const override { return m_view->CurrentItem(); }
    int CurrentPosition() const override { return m_view->CurrentPosition(); }
    bool IsCurrentAfterLast() const override { return m_view->IsCurrentAfterLast(); }
    bool IsCurrentBeforeFirst() const override { return m_view->IsCurrentBeforeFirst(); }
    bool IsCurrentInView() const override;
    bool IsCurrentInSync() const override;

    int Count() const override;
    DataItem GetAt(int index) const override;
    int IndexOf(const DataItem& item) const override;
    bool Contains(const DataItem& item) const override;
    std::unique_ptr<IEnumerator> GetEnumerator() const override;

    bool MoveCurrentTo(const DataItem& item) override { return m_view->MoveCurrentTo(item); }
    bool MoveCurrentToPosition(int position) override { return m_view->MoveCurrentToPosition(position); }
    bool MoveCurrentToFirst() override { return m_view->MoveCurrentToFirst(); }
    bool MoveCurrentToLast() override { return m_view->MoveCurrentToLast(); }
    bool MoveCurrentToNext() override { return m_view->MoveCurrentToNext(); }
    bool MoveCurrentToPrevious() override { return m_view->MoveCurrentToPrevious(); }

    void ProcessCollectionChanged(const ItemChange& change) override;

protected:
    void RefreshOverride() override { LoadSnapshot(); }

private:
    // Keeps the inner view's events from this view's listeners for a scope.
    class IgnoreViewEventsHelper
    {
    public:
        explicit IgnoreViewEventsHelper(EnumerableCollectionView& view) : m_view(&view) { ++m_view->m_ignoreEventsLevel; }
        ~IgnoreViewEventsHelper() { Dispose(); }
        void Dispose()
        {
            if (m_view)
                --m_view->m_ignoreEventsLevel;
            m_view = nullptr;
        }

    private:
        EnumerableCollectionView* m_view;
    };

    void LoadSnapshot();
    void LoadSnapshotCore() const;
    void EnsureSnapshot() const;
    int SnapshotCount() const { return m_snapshot->Count(); }

    std::shared_ptr<ObservableCollection<DataItem>> m_snapshot;
    std::shared_ptr<ObservableCollectionSource<void>> m_snapshotList;
    std::unique_ptr<ListCollectionView> m_view;
    mutable std::unique_ptr<IEnumerator> m_trackingEnumerator;
    bool m_pollForChanges = false;
    mutable int m_ignoreEventsLevel = 0;
    ScopedConnection m_viewChanged;
    ScopedConnection m_viewPropertyChanged;
    ScopedConnection m_viewCurrentChanging;
    ScopedConnection m_viewCurrentChanged;
};

} // namespace vanrik
