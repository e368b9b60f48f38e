#include "app/properties/ConnectView.h"

#include "app/properties/ConnectPartnersModel.h"

#include "app/controls/FilterSearchbar.h"
#include "app/controls/VanrikFontIcon.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/properties/ConnectionVM.h"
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
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vanrik {

namespace {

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

} // namespace

ConnectView::ConnectView(std::shared_ptr<ConnectListVM> viewModel, QWidget* parent)
    : QWidget(parent), m_vm(std::move(viewModel)), m_search(new FilterSearchbar), m_alarmStatesLabel(new QLabel),
      m_alarmStates(new QComboBox), m_tree(new QTreeView), m_model(nullptr), m_copy(new QPushButton), m_replace(new QPushButton),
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
    m_model = new ConnectPartnersModel(m_vm, this);
    m_tree->setModel(m_model);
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
    connect(m_model, &ConnectPartnersModel::GroupsReset, this, &ConnectView::onGroupsReset);
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &ConnectView::fitLocationColumn);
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
    onGroupsReset();
}

ConnectView::~ConnectView()
{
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

QModelIndex ConnectView::GroupIndex(int group) const
{
    return m_model->GroupIndex(group);
}

QModelIndex ConnectView::RowIndex(const std::shared_ptr<ConnectionVM>& row) const
{
    return m_model->RowIndex(row);
}

void ConnectView::onGroupsReset()
{
    // The rows are read when painted, so the colour of the palette in use now reaches them all.
    m_model->SetLocationBrush(palette().brush(QPalette::PlaceholderText));
    // Headers span both columns; there are as many as element types, not partners.
    for (int g = 0, n = m_model->rowCount(); g < n; ++g)
        m_tree->setFirstColumnSpanned(g, QModelIndex(), true);
    m_tree->expandAll();
    m_locationWidth = 0;
    fitLocationColumn();
}

void ConnectView::fitLocationColumn()
{
    // Only the rows in sight are measured: a grouping of thousands of partners costs the same as one of a screen.
    const QFontMetrics metrics(m_tree->font());
    const int bottom = m_tree->viewport()->height();
    for (QModelIndex at = m_tree->indexAt(QPoint(0, 0)); at.isValid(); at = m_tree->indexBelow(at)) {
        const QRect rect = m_tree->visualRect(at);
        if (rect.top() > bottom)
            break;
        const QString location = at.siblingAtColumn(1).data().toString();
        if (!location.isEmpty())
            m_locationWidth = std::max(m_locationWidth, metrics.horizontalAdvance(location));
    }
    // The item's text margins on either side.
    const int wanted =
        m_locationWidth + 2 * (m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1) + 4;
    const int room = m_tree->viewport()->width() * 2 / 5;
    const int width = std::min(wanted, room);
    if (m_tree->header()->sectionSize(1) != width)
        m_tree->header()->resizeSection(1, width);
}

bool ConnectView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize)
        fitLocationColumn();
    return QWidget::eventFilter(watched, event);
}

} // namespace vanrik
