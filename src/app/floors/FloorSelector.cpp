#include "app/floors/FloorSelector.h"

#include "app/AppServices.h"
#include "app/controls/ConnectionNumber.h"
#include "app/controls/VanrikDragger.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/floors/FloorTile.h"
#include "data/model/Floor.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vanrik {

FloorSelector::FloorSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FloorSelector"));
    setMaximumWidth(kMaxWidth);
    m_vm = AppServices::Require<FloorSelectorViewModel>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_windows = AppServices::Get<IOpenDudazaWindowService>();
    m_messages = AppServices::Get<IMessageBoxService>();
    if (const auto loggers = AppServices::Get<ILoggerFactory>())
        m_logger = loggers->CreateLogger(QStringLiteral("Vanrik.Dudaza.View.FloorSelector"));
    if (!m_logger)
        m_logger = nullLogger();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(qtTrId("FloorSelector_Floors_Heading"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* floorHeading = new QLabel(qtTrId("FloorSelector_Floors_Heading"), content);
    floorHeading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(floorHeading);
    m_floorLayout = new QVBoxLayout();
    column->addLayout(m_floorLayout);
    m_schemaArea = new QWidget(content);
    m_schemaArea->setObjectName(QStringLiteral("SchemaArea"));
    auto* schemaColumn = new QVBoxLayout(m_schemaArea);
    schemaColumn->setContentsMargins(0, 8, 0, 0);
    auto* schemaHeading = new QLabel(qtTrId("FloorSelector_Schemas_Heading"), m_schemaArea);
    schemaHeading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    schemaColumn->addWidget(schemaHeading);
    m_schemaLayout = new QVBoxLayout();
    schemaColumn->addLayout(m_schemaLayout);
    column->addWidget(m_schemaArea);
    column->addStretch(1);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    // The drawer: the toggle with its count and badge is also where elements are parked.
    m_dropArea = new QFrame(this);
    m_dropArea->setObjectName(QStringLiteral("DrawerDropArea"));
    auto* drawer = new QHBoxLayout(m_dropArea);
    drawer->setContentsMargins(6, 6, 6, 6);
    m_drawerToggle = new QFrame(m_dropArea);
    m_drawerToggle->setObjectName(QStringLiteral("DrawerToggle"));
    m_drawerToggle->setCursor(Qt::PointingHandCursor);
    m_drawerToggle->installEventFilter(this);
    auto* toggle = new QHBoxLayout(m_drawerToggle);
    toggle->setContentsMargins(0, 0, 0, 0);
    m_drawerIcon = new QLabel(m_drawerToggle);
    m_drawerIcon->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Drawer, 20).pixmap(20, 20));
    auto* drawerName = new QLabel(qtTrId("FloorSelector_Drawer"), m_drawerToggle);
    m_drawerCount = new QLabel(m_drawerToggle);
    m_drawerCount->setObjectName(QStringLiteral("DrawerCount"));
    m_drawerBadge = new ConnectionNumber(m_drawerToggle);
    toggle->addWidget(m_drawerIcon);
    toggle->addWidget(drawerName);
    toggle->addWidget(m_drawerCount, 1);
    toggle->addWidget(m_drawerBadge);
    drawer->addWidget(m_drawerToggle);
    root->addWidget(m_dropArea);
    VanrikDragger::SetVanrikCanDrop(m_dropArea, true);
    const std::weak_ptr<FloorSelectorViewModel> weak = m_vm;
    VanrikDragger::SetVanrikDropCommand(m_dropArea, [weak, logger = m_logger](const QVariant& item, const QPoint&) {
        const auto vm = weak.lock();
        if (!vm || !vm->Parent())
            throw InvalidOperationError(QStringLiteral("Model not set correctly"));
        if (vm->DropCommand()->CanExecute(item)) {
            logger->LogInformation(QStringLiteral("Dropped on FloorSelector"));
            vm->DropCommand()->Execute(item);
        }
    });

    for (auto* list : {&m_vm->Floors(), &m_vm->Schema()})
        m_connections.push_back(list->CollectionChanged.connect([this](const auto&) { rebuildTiles(); }));
    m_connections.push_back(m_vm->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(FloorSelectorViewModel::DrawerViewModelProperty))
            rebuildTiles();
        else
            refresh();
    }));
    m_connections.push_back(m_vm->Parent()->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::CompactModeProperty) || name == QLatin1String(VisualModel::ShowDrawerProperty))
            refresh();
    }));
    rebuildTiles();
    UpdateCompactMode();
}

FloorSelector::~FloorSelector()
{
    if (m_followed)
        m_followed->removeEventFilter(this);
}

bool FloorSelector::IsDrawerShowing() const
{
    return m_vm->Parent()->ShowDrawer();
}

void FloorSelector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followWindow();
    UpdateCompactMode();
}

void FloorSelector::followWindow()
{
    QWidget* top = window();
    if (top == m_followed)
        return;
    if (m_followed)
        m_followed->removeEventFilter(this);
    m_followed = top;
    if (top && top != this)
        top->installEventFilter(this);
}

void FloorSelector::UpdateCompactMode()
{
    QWidget* top = window();
    if (!top || top == this)
        return;
    m_vm->Parent()->SetCompactMode(top->width() < kCompactBelow);
}

void FloorSelector::rebuildTiles()
{
    for (auto* tiles : {&m_floorTiles, &m_schemaTiles}) {
        for (FloorTile* tile : *tiles)
            delete tile;
        tiles->clear();
    }
    const auto add = [this](FloorSelectorViewModel::EntryList& list, QVBoxLayout* layout, std::vector<FloorTile*>& tiles) {
        for (const auto& entry : list) {
            auto* tile = new FloorTile(entry, this);
            connect(tile, &FloorTile::Pressed, this, [this](FloorTile* t) {
                m_vm->Parent()->SetSelectedFloor(t->Entry()->Floor());
            });
            connect(tile, &FloorTile::EditRequested, this, [this](FloorTile* t) { openEditing(t); });
            layout->addWidget(tile);
            tiles.push_back(tile);
        }
    };
    add(m_vm->Floors(), m_floorLayout, m_floorTiles);
    add(m_vm->Schema(), m_schemaLayout, m_schemaTiles);
    m_drawerWatch.disconnect();
    if (const auto& drawer = m_vm->DrawerViewModel())
        m_drawerWatch = drawer->PropertyChanged.connect([this](const QString&) { refresh(); });
    refresh();
}

void FloorSelector::refresh()
{
    const bool compact = m_vm->Parent()->CompactMode();
    for (auto* tiles : {&m_floorTiles, &m_schemaTiles})
        for (FloorTile* tile : *tiles)
            tile->SetCompact(compact);
    m_schemaArea->setVisible(m_vm->HasAtLeastOneSchema());
    const auto& drawer = m_vm->DrawerViewModel();
    m_drawerCount->setText(drawer ? drawer->NumberOfElementsOnFloorGermanString() : QString());
    m_drawerBadge->SetNumberOfConnections(drawer ? drawer->ConnectedElementsWithSelection() : 0);
    m_drawerBadge->setVisible(drawer && drawer->ShowConnectedElementsNumber());
    const bool showing = IsDrawerShowing();
    const QString border = showing ? QStringLiteral("QFrame#DrawerDropArea { border: 2px solid palette(highlight); border-radius: 4px; }")
                                   : QStringLiteral("QFrame#DrawerDropArea { border: 1px dashed palette(mid); border-radius: 4px; }");
    // The drawer's count changes with every element parked; its frame only when the drawer opens or closes.
    if (m_dropArea->styleSheet() != border)
        m_dropArea->setStyleSheet(border);
}

void FloorSelector::openEditing(FloorTile* tile)
{
    if (!tile || !m_windows)
        return;
    const bool schema = tile->Entry()->Floor()->FloorType() == FloorType::Schema;
    fireAndForget(m_windows->OpenFloorEditing(schema ? QStringLiteral("schema") : QStringLiteral("floor")));
}

bool FloorSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_drawerToggle && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_vm->Parent()->SetShowDrawer(!m_vm->Parent()->ShowDrawer());
        return true;
    }
    if (watched == m_followed && event->type() == QEvent::Resize)
        UpdateCompactMode();
    return QWidget::eventFilter(watched, event);
}

} // namespace vanrik
