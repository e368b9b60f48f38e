#pragma once

#include "datagrid/DataGridTextColumn.h"
#include "datagrid/IList.h"
#include "datagrid/INotifyCollectionChanged.h"

#include <QString>
#include <array>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace vanrik::test {

// A generated table row: a running number and twelve texts.
struct Record
{
    static constexpr int kColumns = 12;
    int Id = 0;
    std::array<QString, kColumns> Cells;
};

inline Record& recordOf(const DataItem& item)
{
    return *static_cast<Record*>(item.get());
}

// Rows whose texts repeat often enough that a sort needs its tie-break, the same for every run.
inline std::vector<DataItem> makeRecords(int count)
{
    static const char* const words[] = {"Melder", "Rauch", "Tür", "Klappe", "Lüftung", "Aufzug", "Sirene",
                                        "Brandschutz", "Zone", "Etage", "Keller", "Dach"};
    std::mt19937 random(53);
    std::vector<DataItem> items;
    items.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<Record>();
        record->Id = i;
        for (int c = 0; c < Record::kColumns; ++c) {
            const int word = int(random() % 12);
            record->Cells[std::size_t(c)] = c == 0 ? QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'))
                                                   : QStringLiteral("%1 %2").arg(QString::fromUtf8(words[word]))
                                                         .arg(random() % 100);
        }
        items.push_back(record);
    }
    return items;
}

// A list of records that finds an item's place through a hash and announces a refill as one reset.
class RecordList : public IList, public INotifyCollectionChanged
{
public:
    explicit RecordList(std::vector<DataItem> items = {}) { reset(std::move(items)); }

    int Count() const override { return int(m_items.size()); }
    DataItem GetAt(int index) const override
    {
        return index >= 0 && index < Count() ? m_items[std::size_t(index)] : nullptr;
    }
    int IndexOf(const DataItem& item) const override
    {
        const auto it = m_index.find(item.get());
        return it == m_index.end() ? -1 : it->second;
    }
    std::unique_ptr<IEnumerator> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }
    Signal<const ItemChange&>& CollectionChanged() override { return m_changed; }
    const std::vector<DataItem>& items() const { return m_items; }

    void reset(std::vector<DataItem> items)
    {
        m_items = std::move(items);
        m_index.clear();
        m_index.reserve(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i)
            m_index.emplace(m_items[i].get(), int(i));
        m_changed.emit(ItemChange::reset());
    }

private:
    class Enumerator : public IEnumerator
    {
    public:
        explicit Enumerator(const RecordList& list) : m_list(list) {}
        bool MoveNext() override { return ++m_position < m_list.Count(); }
        DataItem Current() const override { return m_list.GetAt(m_position); }

    private:
        const RecordList& m_list;
        int m_position = -1;
    };

    std::vector<DataItem> m_items;
    std::unordered_map<const void*, int> m_index;
    Signal<const ItemChange&> m_changed;
};

inline std::shared_ptr<DataGridTextColumn> recordColumn(int index, const DataGridLength& width)
{
    auto column = std::make_shared<DataGridTextColumn>();
    column->SetHeader(QStringLiteral("Spalte %1").arg(index + 1));
    column->SetBinding(DataGridBinding(QStringLiteral("Cells[%1]").arg(index), [index](const DataItem& item) {
        return QVariant(recordOf(item).Cells[std::size_t(index)]);
    }));
    column->SetWidth(width);
    return column;
}

// The same column, with cells that can be edited.
inline std::shared_ptr<DataGridTextColumn> writableRecordColumn(int index, const DataGridLength& width)
{
    auto column = recordColumn(index, width);
    column->SetBinding(DataGridBinding(
        QStringLiteral("Cells[%1]").arg(index),
        [index](const DataItem& item) { return QVariant(recordOf(item).Cells[std::size_t(index)]); },
        [index](const DataItem& item, const QVariant& value) {
            recordOf(item).Cells[std::size_t(index)] = value.toString();
        }));
    return column;
}

} // namespace vanrik::test
