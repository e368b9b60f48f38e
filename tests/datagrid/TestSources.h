#pragma once

#include "datagrid/CollectionViewsError.h"
#include "datagrid/IList.h"
#include "datagrid/INotifyCollectionChanged.h"
#include "utility/Errors.h"

#include <QString>
#include <memory>
#include <vector>

namespace vanrik::test {

struct Thing
{
    explicit Thing(QString n) : name(std::move(n)) {}
    QString name;
};

inline DataItem thing(const char* name)
{
    return std::make_shared<Thing>(QString::fromLatin1(name));
}

// The message of the error the call raises, or "<no error>".
template <typename F>
QString messageOf(F&& f)
{
    try {
        f();
    } catch (const VanrikError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

inline QString nameOf(const DataItem& item)
{
    return item ? static_cast<Thing*>(item.get())->name : QStringLiteral("<null>");
}

// A list whose changes the test makes and announces by hand, several items at once where it wants.
// Positions over a vector of items.
class VectorList : public virtual IList
{
public:
    std::vector<DataItem> items;

    int Count() const override { return int(items.size()); }
    DataItem GetAt(int index) const override
    {
        return index >= 0 && index < Count() ? items[std::size_t(index)] : nullptr;
    }
    int IndexOf(const DataItem& item) const override
    {
        for (int i = 0; i < Count(); ++i) {
            if (items[std::size_t(i)] == item)
                return i;
        }
        return -1;
    }
};

class ManualList : public VectorList, public INotifyCollectionChanged
{
public:
    Signal<const ItemChange&> changed;
    int version = 0;
    std::unique_ptr<IEnumerator> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }
    Signal<const ItemChange&>& CollectionChanged() override { return changed; }

    void insert(int index, std::vector<DataItem> added)
    {
        items.insert(items.begin() + index, added.begin(), added.end());
        ++version;
        changed.emit(ItemChange::add(std::move(added), index));
    }
    void remove(int index, int count)
    {
        std::vector<DataItem> removed(items.begin() + index, items.begin() + index + count);
        items.erase(items.begin() + index, items.begin() + index + count);
        ++version;
        changed.emit(ItemChange::remove(std::move(removed), index));
    }
    void replace(int index, DataItem item)
    {
        DataItem old = items[std::size_t(index)];
        items[std::size_t(index)] = item;
        ++version;
        changed.emit(ItemChange::replace(item, old, index));
    }
    void reset(std::vector<DataItem> all)
    {
        items = std::move(all);
        ++version;
        changed.emit(ItemChange::reset());
    }

    class Enumerator : public IEnumerator
    {
    public:
        explicit Enumerator(const ManualList& list) : m_list(list), m_version(list.version) {}
        bool MoveNext() override
        {
            if (m_version != m_list.version)
                throw CollectionViewsError::EnumeratorVersionChanged();
            return ++m_index < m_list.Count();
        }
        DataItem Current() const override { return m_list.GetAt(m_index); }

    private:
        const ManualList& m_list;
        int m_version;
        int m_index = -1;
    };
};

// A sequence without positions that announces nothing; its enumerators notice modifications.
class SilentSequence : public IEnumerable
{
public:
    std::vector<DataItem> items;
    int version = 0;

    void add(DataItem item)
    {
        items.push_back(std::move(item));
        ++version;
    }
    std::unique_ptr<IEnumerator> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }

    class Enumerator : public IEnumerator
    {
    public:
        explicit Enumerator(const SilentSequence& s) : m_s(s), m_version(s.version) {}
        bool MoveNext() override
        {
            if (m_version != m_s.version)
                throw CollectionViewsError::EnumeratorVersionChanged();
            return ++m_index < int(m_s.items.size());
        }
        DataItem Current() const override { return m_s.items[std::size_t(m_index)]; }

    private:
        const SilentSequence& m_s;
        int m_version;
        int m_index = -1;
    };
};

// A notifying sequence without positions.
class NotifyingSequence : public SilentSequence, public INotifyCollectionChanged
{
public:
    Signal<const ItemChange&> changed;
    Signal<const ItemChange&>& CollectionChanged() override { return changed; }
};

} // namespace vanrik::test
