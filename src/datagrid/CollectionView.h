#pragma once

#include "datagrid/ICollectionView.h"
#include "datagrid/INotifyPropertyChanged.h"

#include <QString>
#include <memory>

namespace vanrik {

// Base of the grid's read-only views: currency with its events, the change counter that enumerators check,
// and the guard that keeps currency still while CurrentChanged handlers or change announcements run.
class CollectionView : public ICollectionView, public INotifyPropertyChanged
{
public:
    ~CollectionView() override;

    const std::shared_ptr<IEnumerable>& SourceCollection() const { return m_sourceCollection; }

    DataItem CurrentItem() const override { return m_currentItem; }
    int CurrentPosition() const override { return m_currentPosition; }
    bool IsCurrentAfterLast() const override { return m_isCurrentAfterLast; }
    bool IsCurrentBeforeFirst() const override { return m_isCurrentBeforeFirst; }
    virtual bool IsCurrentInView() const;
    virtual bool IsCurrentInSync() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsReadOnly() const { return true; }

    bool MoveCurrentTo(const DataItem& item) override;
    bool MoveCurrentToFirst() override { return MoveCurrentToPosition(0); }
    bool MoveCurrentToLast() override { return MoveCurrentToPosition(Count() - 1); }
    bool MoveCurrentToNext() override;
    bool MoveCurrentToPrevious() override;
    bool HasMoreItems() const override;
    IEditableObject* AsEditable(const DataItem& item) const override;

    Signal<const ItemChange&>& CollectionChanged() override { return m_collectionChanged; }
    Signal<const QString&>& PropertyChanged() override { return m_propertyChanged; }
    Signal<CurrentChangingEventArgs&>& CurrentChanging() override { return m_currentChanging; }
    Signal<>& CurrentChanged() override { return m_currentChanged; }

    // A change of the source, as the source announced it.
    virtual void ProcessCollectionChanged(const ItemChange& change) = 0;
    void Refresh() { RefreshOverride(); }

    int ChangeCounter() const { return m_timestamp; }

protected:
    explicit CollectionView(std::shared_ptr<IEnumerable> collection);

    // Walks a base enumerator and fails on the first step after the view announced a change.
    class PlaceholderAwareEnumerator : public IEnumerator
    {
    public:
        PlaceholderAwareEnumerator(const CollectionView& view, std::unique_ptr<IEnumerator> base, int timestamp)
            : m_view(view), m_base(std::move(base)), m_timestamp(timestamp) {}
        bool MoveNext() override;
        DataItem Current() const override { return m_base->Current(); }

    private:
        const CollectionView& m_view;
        std::unique_ptr<IEnumerator> m_base;
        int m_timestamp;
    };

    // The currency guard: busy while CurrentChanged handlers run and while changes are announced.
    class SimpleMonitor
    {
    public:
        bool Enter()
        {
            if (m_busy)
                return false;
            m_busy = true;
            return true;
        }
        void Dispose() { m_busy = false; }
        bool Busy() const { return m_busy; }

    private:
        bool m_busy = false;
    };

    virtual void RefreshOverride() = 0;

    void SetCurrent(const DataItem& item, int position);
    void SetCurrent(const DataItem& item, int position, int count);
    bool OKToChangeCurrent();
    void OnCurrentChanging(CurrentChangingEventArgs* args);
    void OnCurrentChanged();
    void OnCollectionChanged(const ItemChange& change);
    void OnPropertyChanged(const QString& name);
    void RaiseCurrencyChanges(bool fireChanged, bool itemChanged, bool positionChanged, bool beforeFirstChanged,
                              bool afterLastChanged);
    // Currency leaves its item: position -1, then an uncancelable CurrentChanging.
    void ForceCurrencyOff();
    void SetCurrentPositionRaw(int position) { m_currentPosition = position; }

    SimpleMonitor& CurrentChangedMonitor() { return m_currentChangedMonitor; }
    static CurrentChangingEventArgs& UncancelableCurrentChangingEventArgs();

private:
    std::shared_ptr<IEnumerable> m_sourceCollection;
    ScopedConnection m_sourceConnection;
    DataItem m_currentItem;
    int m_currentPosition = -1;
    bool m_isCurrentBeforeFirst = true;
    bool m_isCurrentAfterLast = true;
    bool m_cachedIsEmpty = true;
    int m_timestamp = 0;
    SimpleMonitor m_currentChangedMonitor;

    Signal<const ItemChange&> m_collectionChanged;
    Signal<const QString&> m_propertyChanged;
    Signal<CurrentChangingEventArgs&> m_currentChanging;
    Signal<> m_currentChanged;
};

} // namespace vanrik
