#include "app/controls/CollectionListModel.h"

#include <QSize>

namespace vanrik {

CollectionListModel::CollectionListModel(DisplayFunction display, QObject* parent)
    : QAbstractListModel(parent), m_display(std::move(display))
{
}

int CollectionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CollectionListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const QVariant& item = m_rows[std::size_t(index.row())];
    if (role == ItemRole)
        return item;
    if (role == Qt::SizeHintRole && m_rowHeight > 0)
        return QSize(0, m_rowHeight);
    if ((role == Qt::DisplayRole && m_rowHeight <= 0) || role == Qt::AccessibleTextRole)
        return m_display ? m_display(item) : QString();
    return {};
}

QModelIndex CollectionListModel::Find(const std::function<bool(const QVariant&)>& test) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (test(m_rows[i]))
            return index(int(i));
    return {};
}

Qt::ItemFlags CollectionListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (m_move)
        result |= index.isValid() ? Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled;
    return result;
}

Qt::DropActions CollectionListModel::supportedDropActions() const
{
    return m_move ? Qt::MoveAction : Qt::IgnoreAction;
}

bool CollectionListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                   const QModelIndex& destinationParent, int destinationChild)
{
    const int rows = int(m_rows.size());
    if (!m_move || count != 1 || sourceParent.isValid() || destinationParent.isValid() || sourceRow < 0
        || sourceRow >= rows || destinationChild < 0 || destinationChild > rows)
        return false;
    // Qt names the row before which the item goes; the collection the index it ends at.
    const int to = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    return to != sourceRow && m_move(sourceRow, to);
}

void CollectionListModel::RefreshAll()
{
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

void CollectionListModel::RefreshRow(int row)
{
    if (row >= 0 && row < int(m_rows.size()))
        Q_EMIT dataChanged(index(row), index(row));
}

void CollectionListModel::apply(CollectionChangeAction action, const std::vector<QVariant>& added, int removedCount,
                                int newIndex, int oldIndex, const std::function<std::vector<QVariant>()>& snapshot)
{
    const int count = int(m_rows.size());
    switch (action) {
    case CollectionChangeAction::Add:
        if (newIndex >= 0 && newIndex <= count && !added.empty()) {
            beginInsertRows({}, newIndex, newIndex + int(added.size()) - 1);
            m_rows.insert(m_rows.begin() + newIndex, added.begin(), added.end());
            endInsertRows();
            return;
        }
        break;
    case CollectionChangeAction::Remove:
        if (oldIndex >= 0 && removedCount > 0 && oldIndex + removedCount <= count) {
            beginRemoveRows({}, oldIndex, oldIndex + removedCount - 1);
            m_rows.erase(m_rows.begin() + oldIndex, m_rows.begin() + oldIndex + removedCount);
            endRemoveRows();
            return;
        }
        break;
    case CollectionChangeAction::Replace:
        if (newIndex >= 0 && newIndex < count && added.size() == 1) {
            m_rows[std::size_t(newIndex)] = added.front();
            Q_EMIT dataChanged(index(newIndex), index(newIndex));
            return;
        }
        break;
    case CollectionChangeAction::Move:
        if (oldIndex >= 0 && newIndex >= 0 && oldIndex < count && newIndex < count) {
            if (oldIndex == newIndex)
                return;
            // Qt counts the destination before the move; the collection after it.
            const int destination = newIndex > oldIndex ? newIndex + 1 : newIndex;
            beginMoveRows({}, oldIndex, oldIndex, {}, destination);
            QVariant item = m_rows[std::size_t(oldIndex)];
            m_rows.erase(m_rows.begin() + oldIndex);
            m_rows.insert(m_rows.begin() + newIndex, item);
            endMoveRows();
            return;
        }
        break;
    case CollectionChangeAction::Reset:
        break;
    }
    // A change without positions: take the collection as it is now.
    resetTo(snapshot());
}

void CollectionListModel::resetTo(std::vector<QVariant> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace vanrik
