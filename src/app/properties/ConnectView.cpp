#include "app/properties/ConnectView.h"

#include "app/controls/FilterSearchbar.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/PlanElementIconConverter.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/properties/ConnectionVM.h"
#include "data/viewmodel/properties/PlanElementTypeVM.h"
#include "utility/ManualRelayCommand.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kRowRole = Qt::UserRole + 1;

// The colour of an alarm state as a round mark.
QIcon bubble(const VanrikColor& colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(QColor(colour.R, colour.G, colour.B));
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(pixmap);
}

Qt::CheckState stateOf(std::optional<bool> value)
{
    if (!value)
        return Qt::PartiallyChecked;
    return *value ? Qt::Checked : Qt::Unchecked;
}

} // namespace

ConnectView::ConnectView(std::shared_ptr<ConnectListVM> viewModel, QWidget* parent)
    : QWidget(parent), m_vm(std::move(viewModel)), m_search(new FilterSearchbar), m_alarmStatesLabel(new QLabel),
      m_alarmStates(new QComboBox), m_tree(new QTreeWidget), m_copy(new QPushButton), m_replace(new QPushButton),
      m_delete(new QPushButton), m_restore(new QPushButton), m_close(new QToolButton)
{
    setObjectName(QStringLiteral("ConnectView"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(qtTrId("ConnectView_Title"), this);
    title->setObjectName(QStringLiteral("ConnectViewTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    m_close->setParent(this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel));
    m_close->setToolTip(qtTrId("ConnectView_Close"));
    m_close->setAutoRaise(true);
    header->addWidget(m_close);
    layout->addLayout(header);

    m_search->setParent(this);
    layout->addWidget(m_search);
    m_alarmStatesLabel->setParent(this);
    m_alarmStatesLabel->setText(qtTrId("ConnectView_AlarmState"));
    m_alarmStates->setParent(this);
    m_alarmStates->setObjectName(QStringLiteral("AlarmStates"));
    layout->addWidget(m_alarmStatesLabel);
    layout->addWidget(m_alarmStates);

    m_tree->setParent(this);
    m_tree->setObjectName(QStringLiteral("Partners"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(14);
    m_tree->setUniformRowHeights(true);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The location takes what it needs up to a part of the list; beyond, the view elides it. The list never
    // scrolls sideways, which would hide the ends of the names.
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->viewport()->installEventFilter(this);
    layout->addWidget(m_tree, 1);

    auto* commands = new QGridLayout;
    commands->setSpacing(4);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {m_copy, "ConnectView_Copy"}, {m_replace, "ConnectView_Replace"},
        {m_delete, "ConnectView_Delete"}, {m_restore, "ConnectView_Restore"}};
    int i = 0;
    for (const auto& [button, key] : buttons) {
        button->setParent(this);
        button->setObjectName(QString::fromLatin1(key).mid(int(qstrlen("ConnectView_"))) + QStringLiteral("Button"));
        button->setText(qtTrId(key));
        button->setToolTip(qtTrId((QByteArray(key) + "Tip").constData()));
        commands->addWidget(button, i / 2, i % 2);
        ++i;
    }
    layout->addLayout(commands);

    bindCommand(m_copy, m_vm->CopyConnectionsCommand());
    bindCommand(m_replace, m_vm->ReplaceConnectionsCommand());
    bindCommand(m_delete, m_vm->DeleteConnectionsCommand());
    bindCommand(m_restore, m_vm->RestoreConnectionsCommand());
    connect(m_close, &QToolButton::clicked, this, [this] { m_vm->CloseList(); });
    connect(m_tree, &QTreeWidget::itemChanged, this, &ConnectView::onItemChanged);
    connect(m_alarmStates, &QComboBox::activated, this, [this](int index) {
        const auto& items = m_vm->SelectedAndChildren().items();
        if (index >= 0 && index < int(items.size()))
            m_vm->SelectElement(items[std::size_t(index)]);
    });

    m_bindings.OneWay(*m_vm, {ConnectListVM::SearchBarLabelProperty},
                      [this] { m_search->SetPlaceholderText(m_vm->SearchBarLabel()); });
    m_bindings.OneWay(*m_vm, {ConnectListVM::SearchTextProperty}, [this] {
        if (m_search->FilterString() != m_vm->SearchText())
            m_search->SetFilterString(m_vm->SearchText());
    });
    m_connections.emplace_back(m_search->PropertyChanged.connect([this](const QString& name) {
        if (name == FilterSearchbar::FilterStringProperty)
            m_vm->SetSearchText(m_search->FilterString());
    }));
    m_bindings.OneWay(*m_vm, {ConnectListVM::SidebarHiddenProperty}, [this] { m_search->setEnabled(m_vm->SidebarHidden()); });
    m_bindings.OneWay(*m_vm, {ConnectListVM::ShowRestoreConnectionsProperty},
                      [this] { m_restore->setVisible(m_vm->ShowRestoreConnections()); });
    m_bindings.OneWay(*m_vm,
                      {ConnectListVM::HasMoreThanOneAlarmStateProperty,
                       ConnectListVM::AlarmStateComboBoxSelectedItemProperty},
                      [this] { refreshAlarmStates(); });
    m_bindings.OneWay(*m_vm, {ConnectListVM::GroupedPotentialConnectionsProperty}, [this] { rebuild(); });
}

ConnectView::~ConnectView()
{
    m_rowConnections.clear();
    m_bindings.Clear();
}

void ConnectView::bindCommand(QPushButton* button, const std::shared_ptr<ManualRelayCommand>& command)
{
    button->setEnabled(command->IsEnabled());
    std::weak_ptr<ManualRelayCommand> weak = command;
    m_connections.emplace_back(command->CanExecuteChanged.connect([button, weak] {
        if (auto c = weak.lock())
            button->setEnabled(c->IsEnabled());
    }));
    connect(button, &QPushButton::clicked, this, [weak] {
        if (auto c = weak.lock(); c && c->IsEnabled())
            c->Execute();
    });
}

void ConnectView::refreshAlarmStates()
{
    const bool several = m_vm->HasMoreThanOneAlarmState();
    m_alarmStates->setVisible(several);
    m_alarmStatesLabel->setVisible(several);
    const QSignalBlocker quiet(m_alarmStates);
    m_alarmStates->clear();
    const auto selected = m_vm->AlarmStateComboBoxSelectedItem();
    int current = -1;
    int index = 0;
    for (const auto& element : m_vm->SelectedAndChildren().items()) {
        QString text = element->AlarmState().value_or(QString());
        if (text.isEmpty())
            text = element->FullName();
        if (auto sensor = std::dynamic_pointer_cast<Sensor>(element))
            m_alarmStates->addItem(bubble(sensor->AlarmStateColor()), text);
        else
            m_alarmStates->addItem(text);
        if (element == selected)
            current = index;
        ++index;
    }
    m_alarmStates->setCurrentIndex(current);
}

QTreeWidgetItem* ConnectView::GroupItem(int group) const
{
    return group >= 0 && group < int(m_groupItems.size()) ? m_groupItems[std::size_t(group)] : nullptr;
}

QTreeWidgetItem* ConnectView::RowItem(const std::shared_ptr<ConnectionVM>& row) const
{
    for (const auto& [item, vm] : m_rowItems) {
        if (vm == row)
            return item;
    }
    return nullptr;
}

void ConnectView::showGroup(QTreeWidgetItem* item, const PotentialConnectionsGroup& group)
{
    item->setCheckState(0, stateOf(group.Key->AllSelected()));
}

void ConnectView::showRow(QTreeWidgetItem* item, const ConnectionVM& row)
{
    item->setCheckState(0, row.Connected() ? Qt::Checked : Qt::Unchecked);
    item->setIcon(0, row.ShowColorBubble() ? bubble(row.AlarmStateColor()) : QIcon());
}

void ConnectView::rebuild()
{
    m_filling = true;
    const QSignalBlocker quiet(m_tree);
    m_rowConnections.clear();
    m_rowItems.clear();
    m_groupItems.clear();
    m_tree->clear();
    const auto& groups = m_vm->GroupedPotentialConnections();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        auto* groupItem = new QTreeWidgetItem(m_tree);
        const auto& type = group.Key->Type();
        const QString name = type ? type->Name().value_or(QString()) : QString();
        groupItem->setText(0, name);
        groupItem->setToolTip(0, name);
        groupItem->setFirstColumnSpanned(true);
        if (type)
            groupItem->setIcon(0, QIcon(PlanElementIconConverter::TypePixmap(type, 20)));
        QFont font = groupItem->font(0);
        font.setBold(true);
        groupItem->setFont(0, font);
        groupItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        groupItem->setData(0, kRowRole, -int(g) - 1);
        showGroup(groupItem, group);
        m_groupItems.push_back(groupItem);
        m_rowConnections.emplace_back(group.Key->PropertyChanged.connect([this, groupItem, g](const QString& n) {
            if (n != QLatin1String(PlanElementTypeVM::AllSelectedProperty) || g >= m_vm->GroupedPotentialConnections().size())
                return;
            const QSignalBlocker q(m_tree);
            showGroup(groupItem, m_vm->GroupedPotentialConnections()[g]);
        }));

        QTreeWidgetItem* lastParent = nullptr;
        std::shared_ptr<PlanElement> lastParentElement;
        for (const auto& row : group.Rows) {
            const auto& partner = row->ConnectWith();
            QTreeWidgetItem* item;
            if (partner->Parent()) {
                // A child alarm state sits under its parent when the parent is shown.
                item = new QTreeWidgetItem(lastParentElement == partner->Parent() ? lastParent : groupItem);
                item->setText(0, partner->AlarmState().value_or(QString()));
                item->setToolTip(0, partner->FullName() + QStringLiteral(" · ") + partner->AlarmState().value_or(QString()));
            } else {
                item = new QTreeWidgetItem(groupItem);
                QString text = partner->FullName();
                if (const auto state = partner->AlarmState(); state && !state->isEmpty())
                    text += QStringLiteral(" · ") + *state;
                item->setText(0, text);
                // The column elides long names; the tool tip has them whole.
                item->setToolTip(0, text);
                item->setText(1, partner->PrintLocation());
                item->setToolTip(1, partner->PrintLocation());
                item->setForeground(1, palette().brush(QPalette::PlaceholderText));
                lastParent = item;
                lastParentElement = partner;
            }
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setData(0, kRowRole, int(m_rowItems.size()));
            showRow(item, *row);
            m_rowItems.emplace_back(item, row);
            std::weak_ptr<ConnectionVM> weak = row;
            m_rowConnections.emplace_back(row->PropertyChanged.connect([this, item, weak](const QString& n) {
                auto r = weak.lock();
                if (!r || (n != QLatin1String(ConnectionVM::ConnectedProperty) &&
                           n != QLatin1String(ConnectionVM::AlarmStateColorProperty)))
                    return;
                const QSignalBlocker q(m_tree);
                showRow(item, *r);
            }));
        }
    }
    m_tree->expandAll();
    fitLocationColumn();
    m_filling = false;
}

void ConnectView::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 0)
        return;
    const int tag = item->data(0, kRowRole).toInt();
    const bool checked = item->checkState(0) == Qt::Checked;
    if (tag < 0) {
        const std::size_t g = std::size_t(-tag - 1);
        const auto& groups = m_vm->GroupedPotentialConnections();
        if (g >= groups.size())
            return;
        ConnectListVM::ChangeAllGroupRelationship(groups[g], checked);
        // The box shows the state the list computed, not the state the click gave it.
        m_vm->FlushRowChanges();
        const QSignalBlocker quiet(m_tree);
        showGroup(item, groups[g]);
        return;
    }
    if (std::size_t(tag) >= m_rowItems.size())
        return;
    auto row = m_rowItems[std::size_t(tag)].second;
    row->SetConnected(checked);
    const QSignalBlocker quiet(m_tree);
    showRow(item, *row);
}

void ConnectView::fitLocationColumn()
{
    int wanted = 0;
    const QFontMetrics metrics(m_tree->font());
    for (const auto& [item, row] : m_rowItems)
        wanted = std::max(wanted, metrics.horizontalAdvance(item->text(1)));
    // The item's text margins on either side.
    wanted += 2 * (m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1) + 4;
    const int room = m_tree->viewport()->width() * 2 / 5;
    m_tree->header()->resizeSection(1, std::min(wanted, room));
}

bool ConnectView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize)
        fitLocationColumn();
    return QWidget::eventFilter(watched, event);
}

} // namespace vanrik
