#include "app/properties/ConnectPartnersModel.h"

#include "app/converters/PlanElementIconConverter.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/properties/ConnectionVM.h"
#include "data/viewmodel/properties/PlanElementTypeVM.h"
#include "uicomponents/AsTyped.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace vanrik {

namespace {

// The colour of an alarm state as a round mark.
QIcon bubble(QRgb colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(QColor(colour));
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(pixmap);
}

Qt::CheckState stateOf(std::optional<bool> value)
{
    if (!value)
        return Qt::PartiallyChecked;
    return *value ? Qt::Checked : Qt::Unchecked;
}

QString partnerText(const PlanElement& partner)
{
    QString text = partner.FullName();
    if (const auto state = partner.AlarmState(); state && !state->isEmpty())
        text += QStringLiteral(" · ") + *state;
    return text;
}

} // namespace

ConnectPartnersModel::ConnectPartnersModel(std::shared_ptr<ConnectListVM> viewModel, QObject* parent)
    : QAbstractItemModel(parent), m_vm(std::move(viewModel))
{
    m_groupingChanged = m_vm->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(ConnectListVM::GroupedPotentialConnectionsProperty))
            rebuild();
    });
    m_rowChanged = m_vm->RowPropertyChanged.connect(
        [this](const std::shared_ptr<ConnectionVM>& row, const QString& property) { onRowChanged(row, property); });
    rebuild();
}

ConnectPartnersModel::~ConnectPartnersModel() = default;

void ConnectPartnersModel::rebuild()
{
    beginResetModel();
    m_groupConnections.clear();
    m_rowNodes.clear();
    m_groups.clear();
    m_nodes.clear();
    m_groupIcons.clear();
    const auto& groups = m_vm->GroupedPotentialConnections();
    m_rowNodes.reserve(m_vm->Rows().size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        Node& header = m_nodes.emplace_back();
        header.row = int(g);
        header.group = int(g);
        m_groups.push_back(&header);
        m_groupConnections.emplace_back(group.Key->PropertyChanged.connect([this, g](const QString& name) {
            if (name == QLatin1String(PlanElementTypeVM::AllSelectedProperty))
                refreshGroup(int(g));
        }));

        Node* lastParent = nullptr;
        const PlanElement* lastParentElement = nullptr;
        for (const auto& row : group.Rows) {
            const auto& partner = row->ConnectWith();
            // A child alarm state sits under its parent when the parent is shown directly before.
            Node* under = &header;
            if (partner->Parent()) {
                if (lastParentElement && lastParentElement == partner->Parent().get())
                    under = lastParent;
            }
            Node& node = m_nodes.emplace_back();
            node.parent = under;
            node.row = int(under->children.size());
            node.group = int(g);
            node.vm = row;
            under->children.push_back(&node);
            m_rowNodes.emplace(row.get(), &node);
            if (!partner->Parent()) {
                lastParent = &node;
                lastParentElement = partner.get();
            }
        }
    }
    endResetModel();
    Q_EMIT GroupsReset();
}

ConnectPartnersModel::Node* ConnectPartnersModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex ConnectPartnersModel::indexOf(const Node* node, int column) const
{
    return node ? createIndex(node->row, column, const_cast<Node*>(node)) : QModelIndex();
}

QModelIndex ConnectPartnersModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= 2 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(m_groups.size()) ? indexOf(m_groups[std::size_t(row)], column) : QModelIndex();
    const Node* node = nodeOf(parent);
    if (parent.column() != 0 || row >= int(node->children.size()))
        return {};
    return indexOf(node->children[std::size_t(row)], column);
}

QModelIndex ConnectPartnersModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeOf(child);
    return node ? indexOf(node->parent, 0) : QModelIndex();
}

int ConnectPartnersModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int ConnectPartnersModel::columnCount(const QModelIndex&) const
{
    return 2;
}

Qt::ItemFlags ConnectPartnersModel::flags(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    if (!node->vm)
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
}

Qt::CheckState ConnectPartnersModel::checkOf(const Node& node) const
{
    if (!node.vm) {
        const auto& groups = m_vm->GroupedPotentialConnections();
        return std::size_t(node.group) < groups.size() ? stateOf(groups[std::size_t(node.group)].Key->AllSelected())
                                                       : Qt::Unchecked;
    }
    return node.vm->Connected() ? Qt::Checked : Qt::Unchecked;
}

std::optional<QRgb> ConnectPartnersModel::bubbleOf(const Node& node) const
{
    if (!node.vm || !node.vm->ShowColorBubble())
        return std::nullopt;
    const VanrikColor colour = node.vm->AlarmStateColor();
    return qRgb(colour.R, colour.G, colour.B);
}

QIcon ConnectPartnersModel::bubbleIcon(QRgb colour) const
{
    auto it = m_bubbles.find(colour);
    if (it == m_bubbles.end())
        it = m_bubbles.insert(colour, bubble(colour));
    return *it;
}

QIcon ConnectPartnersModel::groupIcon(int group) const
{
    auto it = m_groupIcons.find(group);
    if (it == m_groupIcons.end()) {
        const auto& type = m_vm->GroupedPotentialConnections()[std::size_t(group)].Key->Type();
        it = m_groupIcons.insert(group, type ? QIcon(PlanElementIconConverter::TypePixmap(type, 20)) : QIcon());
    }
    return *it;
}

QVariant ConnectPartnersModel::data(const QModelIndex& index, int role) const
{
    Node* node = nodeOf(index);
    if (!node || std::size_t(node->group) >= m_vm->GroupedPotentialConnections().size())
        return {};
    const int column = index.column();
    if (!node->vm) {
        if (column != 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            const auto& type = m_vm->GroupedPotentialConnections()[std::size_t(node->group)].Key->Type();
            const QString name = type ? type->Name().value_or(QString()) : QString();
            return role == Qt::ToolTipRole ? AsTyped::ToolTip(name) : name;
        }
        case Qt::DecorationRole:
            return groupIcon(node->group);
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::CheckStateRole:
            node->shownCheck = checkOf(*node);
            return int(*node->shownCheck);
        default:
            return {};
        }
    }
    const auto& partner = node->vm->ConnectWith();
    if (!partner)
        return {};
    const bool child = partner->Parent() != nullptr;
    if (column == 1) {
        if (child)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return partner->PrintLocation();
        case Qt::ToolTipRole:
            return AsTyped::ToolTip(partner->PrintLocation());
        case Qt::ForegroundRole:
            return m_locationBrush;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return child ? partner->AlarmState().value_or(QString()) : partnerText(*partner);
    case Qt::ToolTipRole:
        // The column elides long names; the tool tip has them whole.
        return AsTyped::ToolTip(child ? partner->FullName() + QStringLiteral(" · ") + partner->AlarmState().value_or(QString())
                                      : partnerText(*partner));
    case Qt::DecorationRole:
        node->shownBubble = bubbleOf(*node);
        return node->shownBubble ? bubbleIcon(*node->shownBubble) : QIcon();
    case Qt::CheckStateRole:
        node->shownCheck = checkOf(*node);
        return int(*node->shownCheck);
    default:
        return {};
    }
}

bool ConnectPartnersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Node* node = nodeOf(index);
    if (!node || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    const bool checked = Qt::CheckState(value.toInt()) == Qt::Checked;
    if (!node->vm) {
        const auto& groups = m_vm->GroupedPotentialConnections();
        if (std::size_t(node->group) >= groups.size())
            return false;
        ConnectListVM::ChangeAllGroupRelationship(groups[std::size_t(node->group)], checked);
        // The box shows the state the list computed, not the state the click gave it.
        m_vm->FlushRowChanges();
    } else {
        auto row = node->vm;
        row->SetConnected(checked);
    }
    // Whatever the model made of the click (nothing, in a read-only project), the box shows it.
    node->shownCheck = checkOf(*node);
    const QModelIndex shown = indexOf(node, 0);
    Q_EMIT dataChanged(shown, shown, {Qt::CheckStateRole});
    return true;
}

void ConnectPartnersModel::onRowChanged(const std::shared_ptr<ConnectionVM>& row, const QString& property)
{
    const bool connected = property == QLatin1String(ConnectionVM::ConnectedProperty);
    const bool colour = property == QLatin1String(ConnectionVM::AlarmStateColorProperty);
    if (!connected && !colour)
        return;
    const auto it = m_rowNodes.find(row.get());
    if (it == m_rowNodes.end())
        return;
    Node& node = *it->second;
    // One change of the edited sensor's connections reaches every row; only a row that shows another state
    // than it did is repainted, and one never shown has nothing to repaint.
    QList<int> roles;
    if (connected && node.shownCheck) {
        const Qt::CheckState now = checkOf(node);
        if (now != *node.shownCheck) {
            node.shownCheck = now;
            roles.push_back(Qt::CheckStateRole);
        }
    }
    if (colour && node.shownBubble) {
        const auto now = bubbleOf(node);
        if (now != node.shownBubble) {
            node.shownBubble = now;
            roles.push_back(Qt::DecorationRole);
        }
    }
    if (!roles.isEmpty()) {
        const QModelIndex shown = indexOf(&node, 0);
        Q_EMIT dataChanged(shown, shown, roles);
    }
}

void ConnectPartnersModel::refreshGroup(int group)
{
    if (group < 0 || group >= int(m_groups.size()))
        return;
    Node& node = *m_groups[std::size_t(group)];
    if (!node.shownCheck)
        return;
    const Qt::CheckState now = checkOf(node);
    if (now == *node.shownCheck)
        return;
    node.shownCheck = now;
    const QModelIndex shown = indexOf(&node, 0);
    Q_EMIT dataChanged(shown, shown, {Qt::CheckStateRole});
}

QModelIndex ConnectPartnersModel::GroupIndex(int group) const
{
    return group >= 0 && group < int(m_groups.size()) ? indexOf(m_groups[std::size_t(group)], 0) : QModelIndex();
}

QModelIndex ConnectPartnersModel::RowIndex(const std::shared_ptr<ConnectionVM>& row, int column) const
{
    const auto it = m_rowNodes.find(row.get());
    return it == m_rowNodes.end() ? QModelIndex() : indexOf(it->second, column);
}

bool ConnectPartnersModel::IsGroup(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node && !node->vm;
}

} // namespace vanrik
