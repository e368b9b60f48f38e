#pragma once

#include "data/model/VanrikColor.h"
#include "utility/Signal.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QHash>
#include <QIcon>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vanrik {

class ConnectListVM;
class ConnectionVM;

// The partners of the connection list as a tree: element-type groups, their partners, and the child alarm states
// of a partner under it. Column 0 holds the name and the tick, column 1 the location. A new grouping of the view
// model resets the model once; a row's change reaches the views only when what the row shows changed.
class ConnectPartnersModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ConnectPartnersModel(std::shared_ptr<ConnectListVM> viewModel, QObject* parent = nullptr);
    ~ConnectPartnersModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The header of a group, the row of a partner; invalid when not shown.
    QModelIndex GroupIndex(int group) const;
    QModelIndex RowIndex(const std::shared_ptr<ConnectionVM>& row, int column = 0) const;
    bool IsGroup(const QModelIndex& index) const;
    // The colour of the location texts (the view's placeholder colour).
    void SetLocationBrush(const QBrush& brush) { m_locationBrush = brush; }

Q_SIGNALS:
    // After each reset, once the new groups are in.
    void GroupsReset();

private:
    struct Node
    {
        Node* parent = nullptr;
        int row = 0;   // among the parent's children
        int group = 0; // the group it belongs to (its own index for a header)
        std::shared_ptr<ConnectionVM> vm; // none for a header
        std::vector<Node*> children;
        // What was last handed out, so a change that shows nothing new repaints nothing.
        std::optional<Qt::CheckState> shownCheck;
        std::optional<QRgb> shownBubble;
    };

    void rebuild();
    void onRowChanged(const std::shared_ptr<ConnectionVM>& row, const QString& property);
    void refreshGroup(int group);
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node, int column) const;
    Qt::CheckState checkOf(const Node& node) const;
    std::optional<QRgb> bubbleOf(const Node& node) const;
    QIcon bubbleIcon(QRgb colour) const;
    QIcon groupIcon(int group) const;

    std::shared_ptr<ConnectListVM> m_vm;
    std::deque<Node> m_nodes;
    std::vector<Node*> m_groups;
    std::unordered_map<const ConnectionVM*, Node*> m_rowNodes;
    QBrush m_locationBrush;
    mutable QHash<QRgb, QIcon> m_bubbles;
    mutable QHash<int, QIcon> m_groupIcons;
    ScopedConnection m_groupingChanged;
    ScopedConnection m_rowChanged;
    std::vector<ScopedConnection> m_groupConnections;
};

} // namespace vanrik
