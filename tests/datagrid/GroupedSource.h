#pragma once

#include "TestSources.h"

#include "datagrid/CurrentChangingEventArgs.h"
#include "datagrid/ICollectionView.h"
#include "datagrid/ICollectionViewGroup.h"

#include <functional>
#include <initializer_list>

namespace vanrik::test {

// Walks a copy of the entries, so the test may change them meanwhile.
inline std::unique_ptr<IEnumerator> snapshotEnumerator(std::vector<DataItem> items)
{
    struct Snapshot : IEnumerator
    {
        std::vector<DataItem> items;
        int index = -1;
        bool MoveNext() override { return ++index < int(items.size()); }
        DataItem Current() const override { return items[std::size_t(index)]; }
    };
    auto e = std::make_unique<Snapshot>();
    e->items = std::move(items);
    return e;
}

class TestGroup;

// The entries of one level of a grouping: data items or groups, changed by the test and announced one by one.
class GroupEntries : public IObservableVector, public VectorList
{
public:
    std::vector<std::shared_ptr<TestGroup>> groups; // beside items; null where an entry is a data item
    Signal<const VectorChange&> changed;
    std::unique_ptr<IEnumerator> GetEnumerator() const override;
    Signal<const VectorChange&>& VectorChanged() override { return changed; }
    std::shared_ptr<ICollectionViewGroup> AsGroup(const DataItem& item) const override;

    void insert(int index, DataItem item);
    void insert(int index, std::shared_ptr<TestGroup> group);
    void remove(int index)
    {
        DataItem removed = items[std::size_t(index)];
        items.erase(items.begin() + index);
        groups.erase(groups.begin() + index);
        changed.emit({ChangeKind::ItemRemoved, index, removed});
    }
};

class TestGroup : public ICollectionViewGroup
{
public:
    explicit TestGroup(QString name) : key(thing(name.toUtf8().constData())) {}
    DataItem key;
    mutable GroupEntries entries;
    DataItem Group() const override { return key; }
    IObservableVector* GroupItems() const override { return &entries; }
    DataItem asItem() { return DataItem(shared_from(), static_cast<void*>(static_cast<ICollectionViewGroup*>(this))); }
    std::shared_ptr<TestGroup> shared_from() { return self.lock(); }
    std::weak_ptr<TestGroup> self;
};

// A group with its entries set at once (nothing is announced).
struct Entry
{
    Entry(DataItem item) : item(std::move(item)) {}
    Entry(std::shared_ptr<TestGroup> group) : group(std::move(group)) {}
    DataItem item;
    std::shared_ptr<TestGroup> group;
};

inline std::shared_ptr<TestGroup> group(const char* name, std::initializer_list<Entry> entries)
{
    auto g = std::make_shared<TestGroup>(QString::fromLatin1(name));
    g->self = g;
    for (const Entry& e : entries) {
        g->entries.items.push_back(e.group ? e.group->asItem() : e.item);
        g->entries.groups.push_back(e.group);
    }
    return g;
}

// Items named prefix0, prefix1, ...
inline std::vector<Entry> things(const char* prefix, int count)
{
    std::vector<Entry> result;
    for (int i = 0; i < count; ++i)
        result.emplace_back(thing((QString::fromLatin1(prefix) + QString::number(i)).toUtf8().constData()));
    return result;
}

inline std::shared_ptr<TestGroup> group(const char* name, const std::vector<Entry>& entries)
{
    auto g = group(name, {});
    for (const Entry& e : entries) {
        g->entries.items.push_back(e.group ? e.group->asItem() : e.item);
        g->entries.groups.push_back(e.group);
    }
    return g;
}

inline void GroupEntries::insert(int index, DataItem item)
{
    items.insert(items.begin() + index, item);
    groups.insert(groups.begin() + index, nullptr);
    changed.emit({ChangeKind::ItemInserted, index, nullptr});
}

inline void GroupEntries::insert(int index, std::shared_ptr<TestGroup> group)
{
    items.insert(items.begin() + index, group->asItem());
    groups.insert(groups.begin() + index, group);
    changed.emit({ChangeKind::ItemInserted, index, nullptr});
}

inline std::shared_ptr<ICollectionViewGroup> GroupEntries::AsGroup(const DataItem& item) const
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (groups[i] && items[i] == item)
            return groups[i];
    }
    return nullptr;
}

// A grouping view: its items are the data items of all groups in order, its CollectionGroups the top level.
class GroupedView : public ICollectionView
{
public:
    GroupEntries top;

    explicit GroupedView(std::initializer_list<std::shared_ptr<TestGroup>> groups = {})
    {
        for (const auto& g : groups) {
            top.items.push_back(g->asItem());
            top.groups.push_back(g);
        }
    }

    std::vector<DataItem> flat() const
    {
        std::vector<DataItem> result;
        std::function<void(const GroupEntries&)> walk = [&](const GroupEntries& entries) {
            for (std::size_t i = 0; i < entries.items.size(); ++i) {
                if (entries.groups[i])
                    walk(entries.groups[i]->entries);
                else
                    result.push_back(entries.items[i]);
            }
        };
        walk(top);
        return result;
    }
    int Count() const override { return int(flat().size()); }
    DataItem GetAt(int index) const override
    {
        const auto all = flat();
        return index >= 0 && index < int(all.size()) ? all[std::size_t(index)] : nullptr;
    }
    int IndexOf(const DataItem& item) const override
    {
        const auto all = flat();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == item)
                return int(i);
        }
        return -1;
    }
    std::unique_ptr<IEnumerator> GetEnumerator() const override { return snapshotEnumerator(flat()); }
    IObservableVector* CollectionGroups() const override { return const_cast<GroupEntries*>(&top); }

    DataItem CurrentItem() const override { return GetAt(m_current); }
    int CurrentPosition() const override { return m_current; }
    bool IsCurrentAfterLast() const override { return m_current >= Count(); }
    bool IsCurrentBeforeFirst() const override { return m_current < 0; }
    bool MoveCurrentTo(const DataItem& item) override { return MoveCurrentToPosition(item ? IndexOf(item) : -1); }
    bool MoveCurrentToPosition(int position) override
    {
        if (position == m_current)
            return true;
        CurrentChangingEventArgs args(false);
        m_currentChanging.emit(args);
        m_current = position;
        m_currentChanged.emit();
        return position >= 0;
    }
    bool MoveCurrentToFirst() override { return MoveCurrentToPosition(0); }
    bool MoveCurrentToLast() override { return MoveCurrentToPosition(Count() - 1); }
    bool MoveCurrentToNext() override { return MoveCurrentToPosition(m_current + 1); }
    bool MoveCurrentToPrevious() override { return MoveCurrentToPosition(m_current - 1); }
    Signal<CurrentChangingEventArgs&>& CurrentChanging() override { return m_currentChanging; }
    Signal<>& CurrentChanged() override { return m_currentChanged; }
    Signal<const ItemChange&>& CollectionChanged() override { return m_collectionChanged; }

private:
    int m_current = -1;
    Signal<CurrentChangingEventArgs&> m_currentChanging;
    Signal<> m_currentChanged;
    Signal<const ItemChange&> m_collectionChanged;
};

inline std::unique_ptr<IEnumerator> GroupEntries::GetEnumerator() const
{
    return snapshotEnumerator(items);
}

} // namespace vanrik::test
