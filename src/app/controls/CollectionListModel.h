#pragma once

#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"
#include "utility/collections/ObservableCollection.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

namespace vanrik {

// A notifying collection of a view model as a list model: rows are inserted, removed and moved as the
// collection reports, so a view keeps its selection and scroll position. Each row holds the item as a QVariant
// (ItemRole); DisplayRole is the text the display function gives.
class CollectionListModel : public QAbstractListModel
{
public:
    static constexpr int ItemRole = Qt::UserRole + 1;
    using DisplayFunction = std::function<QString(const QVariant& item)>;

    explicit CollectionListModel(DisplayFunction display, QObject* parent = nullptr);

    template <typename T>
    void Follow(const ObservableCollection<T>& source)
    {
        auto snapshot = [&source] {
            std::vector<QVariant> rows;
            rows.reserve(source.items().size());
            for (const T& item : source.items())
                rows.push_back(QVariant::fromValue(item));
            return rows;
        };
        // Listening changes nothing of the collection; a read-only view of it can be followed too.
        m_connection = const_cast<ObservableCollection<T>&>(source).CollectionChanged.connect([this, snapshot](const CollectionChange<T>& change) {
            std::vector<QVariant> added;
            for (const T& item : change.newItems)
                added.push_back(QVariant::fromValue(item));
            apply(change.action, added, int(change.oldItems.size()), change.newStartingIndex,
                  change.oldStartingIndex, snapshot);
        });
        resetTo(snapshot());
    }
    void Stop() { m_connection.disconnect(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    const QVariant& At(int row) const { return m_rows.at(std::size_t(row)); }
    // The first row whose item satisfies the test; invalid for none.
    QModelIndex Find(const std::function<bool(const QVariant&)>& test) const;
    // Rows of this height show no text of their own: a widget over each row shows the item.
    void SetRowHeight(int height) { m_rowHeight = height; }
    // Lets the view move single rows by dragging; the handler moves the item in the source collection.
    using MoveFunction = std::function<bool(int from, int to)>;
    void SetMoveHandler(MoveFunction move) { m_move = std::move(move); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;
    // Tells the views that every row may show something else now.
    void RefreshAll();
    // Tells the views that this row may show something else now.
    void RefreshRow(int row);

private:
    void apply(CollectionChangeAction action, const std::vector<QVariant>& added, int removedCount, int newIndex,
               int oldIndex, const std::function<std::vector<QVariant>()>& snapshot);
    void resetTo(std::vector<QVariant> rows);

    DisplayFunction m_display;
    int m_rowHeight = 0;
    MoveFunction m_move;
    std::vector<QVariant> m_rows;
    ScopedConnection m_connection;
};

} // namespace vanrik
