#include "app/canvas/DrawingCanvas.h"

#include "app/AppServices.h"
#include "app/comments/CommentsList.h"
#include "app/controls/DragAndDropHelper.h"
#include "app/controls/ShownPictureCache.h"
#include "app/controls/VanrikDragger.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikDragData.h"
#include "app/converters/VanrikColorToSolidColorBrush.h"
#include "app/canvas/SelectedZoneAdorner.h"
#include "app/canvas/CanvasLayers.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanElementServices.h"
#include "app/canvas/PlanFlagRenderer.h"
#include "app/canvas/PlanTileItem.h"
#include "app/canvas/PlanTiles.h"
#include "app/canvas/ZoneRenderer.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanLocation.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/ICommentRepository.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/QuickConnectService.h"
#include "data/service/SystemHelperService.h"
#include "data/settings/IAppSettings.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/canvas/DISPLAY_CHANGE_REASON.h"
#include "data/viewmodel/project/DragFromDrawerArgs.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/CaptureFailure.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "utility/ILogger.h"
#include "uicomponents/AsTyped.h"

#include <QCoroFuture>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

namespace vanrik {

namespace {

constexpr int kLegendMargin = 6;
constexpr int kLegendSwatch = 12;

template <typename T>
std::shared_ptr<T> service(IServiceProvider* provider)
{
    return provider ? provider->GetService<T>() : nullptr;
}

// The floor editing window on its floor page: where a plan is inserted and floors are edited.
void openFloorEditing(const std::shared_ptr<IOpenDudazaWindowService>& windows)
{
    if (windows)
        fireAndForget(windows->OpenFloorEditing(QStringLiteral("floor")));
}

QCoro::Task<void> captureAnswer(QCoro::Task<bool> task, std::shared_ptr<std::optional<bool>> answer)
{
    *answer = co_await std::move(task);
}

bool isSensorOrActuator(const std::shared_ptr<ISelectable>& item)
{
    return std::dynamic_pointer_cast<Sensor>(item) || std::dynamic_pointer_cast<Actor>(item);
}

std::shared_ptr<PlanElement> asSensorOrActuator(const std::shared_ptr<ISelectable>& item)
{
    return isSensorOrActuator(item) ? std::dynamic_pointer_cast<PlanElement>(item) : nullptr;
}

// The canvas, its view model and its two renderers each log under a category of their own.
std::shared_ptr<ILogger> categoryLogger(IServiceProvider* services, const char* category)
{
    const auto loggers = service<ILoggerFactory>(services);
    std::shared_ptr<ILogger> logger = loggers ? loggers->CreateLogger(QString::fromLatin1(category)) : nullptr;
    return logger ? logger : nullLogger();
}

qint64 ms(const QElapsedTimer& timer)
{
    return timer.isValid() ? timer.elapsed() : 0;
}

} // namespace

DrawingCanvas::DrawingCanvas(IServiceProvider* services, QWidget* parent)
    : QWidget(parent)
    , m_services(services ? services : AppServices::Provider())
{
    setObjectName(QStringLiteral("DrawingCanvas"));
    m_createZone = service<CreateZoneService>(m_services);
    m_logger = categoryLogger(m_services, "Vanrik.Dudaza.View.DrawingCanvas");
    m_selection = service<IVanrikSelectionService>(m_services);
    m_messages = service<IMessageBoxService>(m_services);
    m_zones = service<IZoneRepository>(m_services);
    m_elements = service<IElementRepository>(m_services);
    m_types = service<IElementTypeRepository>(m_services);
    m_projectInfo = service<IProjectInfo>(m_services);
    m_settings = service<IDrawingCanvasSettings>(m_services);
    m_focus = service<IFocusService>(m_services);
    m_floors = service<IFloorRepository>(m_services);
    m_context = service<IContext>(m_services);

    m_scene = new NoBindingCanvas(this);
    m_view = new DrawingCanvasView(m_scene, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Paper and plan lie below the zones; preview and marker above everything.
    m_paper = m_scene->addRect(QRectF(), Qt::NoPen, QBrush(Qt::white));
    m_paper->setZValue(CanvasLayers::kPaper);
    m_planFrame = m_scene->addRect(QRectF(), QPen(QColor(200, 200, 200), 0));
    m_planFrame->setZValue(CanvasLayers::kPlanTiles + 0.5);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_paper), static_cast<QGraphicsItem*>(m_planFrame)})
        item->setAcceptedMouseButtons(Qt::NoButton);
    m_firstLine = m_scene->addLine(QLineF());
    m_lastLine = m_scene->addLine(QLineF());
    m_rectPreview = m_scene->addRect(QRectF());
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_firstLine), static_cast<QGraphicsItem*>(m_lastLine),
                                static_cast<QGraphicsItem*>(m_rectPreview)}) {
        item->setZValue(CanvasLayers::kPreview);
        item->setVisible(false);
        item->setAcceptedMouseButtons(Qt::NoButton);
    }
    m_marker = m_scene->addEllipse(QRectF(0, 0, kMarkerSize, kMarkerSize), QPen(QColor(220, 0, 0), 3),
                                   QBrush(QColor(220, 0, 0, 60)));
    m_marker->setZValue(CanvasLayers::kMarker);
    m_marker->setOpacity(0);
    m_marker->setAcceptedMouseButtons(Qt::NoButton);
    m_markerAnimation = new QVariantAnimation(this);
    m_markerAnimation->setDuration(250);
    connect(m_markerAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_marker->setOpacity(v.toDouble()); });

    // The zone legend and the insert-plan button float over the plan.
    m_legend = new QFrame(this);
    m_legend->setObjectName(QStringLiteral("ZoneLegend"));
    m_legend->setAutoFillBackground(true);
    m_legend->setFrameShape(QFrame::StyledPanel);
    auto* legendLayout = new QVBoxLayout(m_legend);
    legendLayout->setContentsMargins(kLegendMargin, kLegendMargin, kLegendMargin, kLegendMargin);
    m_legendList = new QListWidget(m_legend);
    m_legendList->setObjectName(QStringLiteral("ZoneLegendList"));
    m_legendList->setFrameShape(QFrame::NoFrame);
    m_legendList->setIconSize(QSize(kLegendSwatch, kLegendSwatch));
    m_legendList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legendList->setTextElideMode(Qt::ElideRight);
    m_legendHint = new QLabel(qtTrId("DrawingCanvas_NoZonesOnFloor"), m_legend);
    m_legendHint->setObjectName(QStringLiteral("ZoneLegendHint"));
    m_legendHint->setWordWrap(true);
    legendLayout->addWidget(m_legendList);
    legendLayout->addWidget(m_legendHint);
    m_legend->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_legend, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* hide = menu->addAction(qtTrId("DrawingCanvas_HideLegend"));
        hide->setObjectName(QStringLiteral("DrawingCanvas_HideLegend"));
        connect(hide, &QAction::triggered, this, [this] {
            if (!m_model)
                throw InvalidOperationError(QStringLiteral("Model is null"));
            if (m_settings)
                m_settings->SetShowZoneLegend(false);
        });
        menu->popup(m_legend->mapToGlobal(pos));
    });
    m_insertPlan = new QPushButton(qtTrId("DrawingCanvas_InsertPlan"), this);
    m_insertPlan->setObjectName(QStringLiteral("InsertPlanButton"));
    m_insertPlan->setVisible(false);
    connect(m_insertPlan, &QPushButton::clicked, this,
            [windows = service<IOpenDudazaWindowService>(m_services)] { openFloorEditing(windows); });

    // Zones.
    ZoneRenderer::Services zs;
    zs.context = m_context;
    zs.pasteBoard = service<IPasteBoardService>(m_services);
    zs.selection = m_selection;
    zs.zones = m_zones;
    zs.elements = m_elements;
    zs.projectInfo = m_projectInfo;
    zs.canvasSettings = m_settings;
    zs.windows = service<IOpenDudazaWindowService>(m_services);
    zs.telemetry = service<IVanrikTelemetry>(m_services);
    zs.analytics = service<IVanrikAnalytics>(m_services);
    m_zoneRenderer = std::make_unique<vanrik::ZoneRenderer>(std::move(zs));
    m_zoneRenderer->SetContainer(m_scene);
    makeRenderers();
    useViewModel();
    if (m_viewModel) {
        m_connections.emplace_back(m_viewModel->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(DrawingCanvasVM::ShowInsertPlanButtonProperty))
                refreshInsertPlanButton();
        }));
    }
    m_connections.emplace_back(m_zoneRenderer->ZoneMousePressed.connect(
        [this](ZonePolygonItem* polygon, QGraphicsSceneMouseEvent* e) { zoneMousePressed(polygon, e); }));
    m_connections.emplace_back(m_zoneRenderer->ZoneMouseReleased.connect(
        [this](ZonePolygonItem* polygon, QGraphicsSceneMouseEvent* e) { polyMouseUp(polygon, e); }));

    if (m_focus) {
        m_connections.emplace_back(m_focus->MarkingOfFocusPointNeeded.connect(
            [this](const PlanLocation& location) { ShowMarkedPosition(location); }));
        m_connections.emplace_back(m_focus->ClearVisibleFocusRequested.connect([this] { HideMarker(); }));
    }
    // The comment-with-position entry names the item whose comments box had the focus last.
    m_connections.emplace_back(CommentsList::LastFocusedBoxChanged().connect([this] {
        if (m_viewModel)
            m_viewModel->SetLastFocusedBoxDescription(CommentsList::GetLastFocusedBoxDescription().value_or(QString()));
    }));
    if (m_settings) {
        m_connections.emplace_back(m_settings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::OptimizePlansProperty))
                fireAndForget(RepaintImage());
            else if (name == QLatin1String(IDrawingCanvasSettings::ShowZoneLegendProperty))
                refreshLegend();
        }));
    }
    refreshLegend();
}

DrawingCanvas::~DrawingCanvas()
{
    *m_alive = false;
    Unload();
    // The renderers remove their items from the scene before the scene goes.
    if (m_elementRenderer)
        m_elementRenderer->Dispose();
    if (m_flagRenderer)
        m_flagRenderer->Dispose();
    m_elementRenderer.reset();
    m_flagRenderer.reset();
    m_zoneRenderer.reset();
    delete m_contextMenu.data();
}

void DrawingCanvas::makeRenderers()
{
    if (!m_elements || !m_floors || !m_zones)
        return;
    m_viewModel = service<DrawingCanvasVM>(m_services);
    if (!m_viewModel) {
        DrawingCanvasVMServices s;
        s.zones = m_zones;
        s.elements = m_elements;
        s.types = m_types;
        s.floors = m_floors;
        s.tags = service<ITagRepository>(m_services);
        s.flags = service<IPlanFlagRepository>(m_services);
        s.project = service<IProjectRepository>(m_services);
        s.selection = m_selection;
        s.messages = m_messages;
        s.windows = service<IOpenDudazaWindowService>(m_services);
        s.create = service<ICreateElementService>(m_services);
        s.pasteBoard = service<IPasteBoardService>(m_services);
        s.alarmStates = service<IAlarmStateChooser>(m_services);
        s.projectInfo = m_projectInfo;
        s.canvasSettings = m_settings;
        s.analytics = service<IVanrikAnalytics>(m_services);
        s.logger = categoryLogger(m_services, "Vanrik.Data.ViewModel.DrawingCanvasVM");
        m_viewModel = std::make_shared<DrawingCanvasVM>(std::move(s));
    }
    auto alarmStates = service<IAlarmStateChooser>(m_services);
    PlanElementServices e;
    e.elements = m_elements;
    e.floors = m_floors;
    e.zones = m_zones;
    e.selection = m_selection;
    e.pasteBoard = service<IPasteBoardService>(m_services);
    e.quickConnect = service<QuickConnectService>(m_services);
    if (!e.quickConnect)
        e.quickConnect = std::make_shared<QuickConnectService>(m_selection, m_projectInfo, alarmStates, m_elements);
    e.windows = service<IOpenDudazaWindowService>(m_services);
    e.systemHelper = service<SystemHelperService>(m_services);
    e.projectInfo = m_projectInfo;
    e.messages = m_messages;
    e.create = service<ICreateElementService>(m_services);
    e.comments = service<ICommentRepository>(m_services);
    e.attachments = service<IAttachmentRepository>(m_services);
    e.canvasSettings = m_settings;
    e.alarmStates = alarmStates;
    e.canvasVM = m_viewModel;
    e.logger = categoryLogger(m_services, "Vanrik.Dudaza.View.PlanElementRenderer");
    e.pictures = std::make_shared<ShownPictureCache>();
    m_elementRenderer = std::make_unique<vanrik::PlanElementRenderer>(std::move(e));
    m_elementRenderer->SetContainer(m_scene);

    PlanFlagRendererServices fs;
    fs.flags = service<IPlanFlagRepository>(m_services);
    fs.selection = m_selection;
    fs.canvasSettings = m_settings;
    fs.projectInfo = m_projectInfo;
    fs.windows = service<IOpenDudazaWindowService>(m_services);
    fs.settings = service<IAppSettings>(m_services);
    fs.canvasVM = m_viewModel;
    fs.comments = service<ICommentRepository>(m_services);
    fs.attachments = service<IAttachmentRepository>(m_services);
    fs.logger = categoryLogger(m_services, "Vanrik.Dudaza.View.PlanFlagRenderer");
    if (fs.flags) {
        m_flagRenderer = std::make_unique<vanrik::PlanFlagRenderer>(std::move(fs));
        m_flagRenderer->SetContainer(m_scene);
    }
}

void DrawingCanvas::useViewModel()
{
    DrawingCanvasPeers peers;
    if (auto vm = m_viewModel) {
        peers.StateTransitionIsAllowed = [vm](ViewInputState o, ViewInputState n, InputStateAboutToChangeEventArgs& a) {
            return vm->StateTransitionIsAllowed(o, n, a);
        };
        peers.ProcessInputStateChanged = [vm](ViewInputState o, ViewInputState n, std::shared_ptr<ISelectable> sel,
                                              QObject* anchor) {
            return vm->ProcessInputStateChanged(o, n, std::move(sel), anchor);
        };
        peers.DropElement = [vm](std::shared_ptr<PlanElement> e, QVector2D p, std::optional<Guid> t) {
            return vm->DropElement(std::move(e), p, t);
        };
        peers.SetContextMenuOpenPosition = [vm](QVector2D p) { vm->SetContextMenuOpenPosition(p); };
        peers.PlaceFlag = [vm] { return vm->PlaceFlag(); };
    }
    if (auto* elements = m_elementRenderer.get()) {
        peers.RepaintElements = [elements] { return elements->RepaintElements(); };
        peers.IncrementalAddElement = [elements](std::shared_ptr<PlanElement> e, std::shared_ptr<Floor> floor) {
            return elements->IncrementalAddElement(std::move(e), std::move(floor));
        };
        peers.IncrementalAddElements = [elements](std::vector<std::shared_ptr<PlanElement>> e,
                                                  std::shared_ptr<Floor> floor) {
            return elements->IncrementalAddElements(std::move(e), std::move(floor));
        };
        peers.RemoveElement = [elements](std::shared_ptr<PlanElement> e, bool skipRepaint) -> QCoro::Task<void> {
            elements->RemoveElement(e, skipRepaint);
            co_return;
        };
        peers.AdornRelatedElements = [elements](std::shared_ptr<PlanElement> e) -> QCoro::Task<void> {
            elements->AdornRelatedElements(e);
            co_return;
        };
        peers.UpdateSelectionAdorner = [elements](std::shared_ptr<ISelectable> o, std::shared_ptr<ISelectable> n) -> QCoro::Task<void> {
            elements->UpdateSelectionAdorner(o, n);
            co_return;
        };
    }
    if (auto* flags = m_flagRenderer.get())
        peers.RepaintFlags = [flags] { return flags->RepaintFlags(); };
    if (m_viewModel) {
        // The in-app drag of the sidebar and the drawer ends in the view model's drop command.
        VanrikDragger::SetVanrikCanDrop(m_view->viewport(), true);
        VanrikDragger::SetVanrikDropCommand(m_view->viewport(), [this](const QVariant& item, const QPoint& position) {
            inAppDrop(item, position);
        });
    }
    SetPeers(std::move(peers));
}

void DrawingCanvas::inAppDrop(const QVariant& item, const QPoint& position)
{
    if (!m_viewModel)
        return;
    const QVector2D p = scenePoint(QPointF(position));
    QVariant payload = item;
    if (item.metaType() == QMetaType::fromType<DragFromSidebarArgs>()) {
        auto args = item.value<DragFromSidebarArgs>();
        args.Position = p;
        payload = QVariant::fromValue(args);
    } else if (item.metaType() == QMetaType::fromType<DragFromDrawerArgs>()) {
        auto args = item.value<DragFromDrawerArgs>();
        args.Position = p;
        payload = QVariant::fromValue(args);
    }
    m_viewModel->DrawingCanvasDrop()->Execute(payload);
}

std::unordered_set<std::shared_ptr<Zone>>& DrawingCanvas::SelectedZones()
{
    return m_viewModel ? m_viewModel->SelectedZones() : m_selectedZones;
}

void DrawingCanvas::SetPeers(DrawingCanvasPeers peers)
{
    m_peers = std::move(peers);
    ZoneRenderer::ViewModelHooks hooks;
    hooks.SelectedZones = [this]() -> std::unordered_set<std::shared_ptr<Zone>>& { return SelectedZones(); };
    hooks.ContextMenuOpenPosition = [this] { return m_contextMenuOpenPosition; };
    hooks.PlaceFlag = m_peers.PlaceFlag;
    m_zoneRenderer->SetViewModelHooks(std::move(hooks));
}

std::shared_ptr<ISelectable> DrawingCanvas::selection() const
{
    return m_selection ? m_selection->SelectedElement() : nullptr;
}

// --- wiring ---

void DrawingCanvas::SetModel(std::shared_ptr<VisualModel> model)
{
    if (m_model || !model)
        return;
    m_model = std::move(model);
    if (m_viewModel)
        m_viewModel->SetModel(m_model);
    if (m_elementRenderer)
        m_elementRenderer->SetModel(m_model);
    if (m_flagRenderer)
        m_flagRenderer->SetModel(m_model);
    m_zoneRenderer->SetModel(m_model);
    wireModel();
    m_model->SetMainPlanSize(QVector2D(float(width()), float(height())));
    m_logger->LogDebug(QStringLiteral("DrawingCanvasDataContextChanged: Going to ResetView"));
    m_model->ResetView();
    ApplyTransform();
    fireAndForget(ModelOnFloorChanged(m_model->SelectedFloor(), nullptr));
}

void DrawingCanvas::wireModel()
{
    std::weak_ptr<bool> alive = m_alive;
    auto& c = m_modelConnections;
    c.emplace_back(m_model->InputStateAboutToChange.connect([this](InputStateAboutToChangeEventArgs& args) {
        if (!m_peers.StateTransitionIsAllowed)
            return;
        // An answer given without waiting decides at once; a later one comes too late for this change.
        auto answer = std::make_shared<std::optional<bool>>();
        auto ask = m_peers.StateTransitionIsAllowed(args.OldState, args.NewState, args);
        fireAndForget(captureAnswer(std::move(ask), answer));
        if (*answer)
            args.Cancel = !**answer;
    }));
    c.emplace_back(m_model->InputStateChanged.connect([this](QObject* source, ViewInputState oldState, ViewInputState newState) {
        fireAndForget(inputStateChanged(oldState, newState, source));
    }));
    if (m_elements) {
        c.emplace_back(m_elements->Elements().CollectionChanged.connect(
            [this, alive](const CollectionChange<std::shared_ptr<PlanElement>>& change) {
                // The repository may raise this on the thread that changed it.
                auto apply = [this, alive, change] {
                    if (!alive.lock() || !m_model)
                        return;
                    if (change.action == CollectionChangeAction::Add && !change.newItems.empty()) {
                        queueAdditions(change.newItems);
                    } else if (change.action == CollectionChangeAction::Remove && !change.oldItems.empty()) {
                        for (const auto& element : change.oldItems) {
                            // One that never reached the plan leaves nothing to take away.
                            if (m_pendingAdditions.erase(element.get()) > 0)
                                continue;
                            if (isSensorOrActuator(element) && m_peers.RemoveElement)
                                fireAndForget(m_peers.RemoveElement(element, false));
                        }
                    } else {
                        m_pendingAdditions.clear();
                        m_pendingOrder.clear();
                        fireAndForget(InvalidateCanvas());
                    }
                };
                if (m_context)
                    m_context->Invoke(apply);
                else
                    QMetaObject::invokeMethod(this, apply, Qt::QueuedConnection);
            }));
        c.emplace_back(m_elements->OnElementChanged().connect(
            [this](const ElementChangedEventArgs& e) { onElementChanged(e.Element, e.PropertyName); }));
    }
    if (m_types) {
        c.emplace_back(m_types->ElementTypeChanged.connect([this](const ElementTypeChangedEventArgs& e) {
            static const QStringList ignored = {QStringLiteral("AddedToProject"), QStringLiteral("Hidden"),
                                                QStringLiteral("CanPlace"), QStringLiteral("CanPlaceAsOpacity")};
            if (!ignored.contains(e.PropertyChange))
                fireAndForget(InvalidateCanvas());
        }));
    }
    if (m_zones) {
        c.emplace_back(m_zones->ZoneAddedOrRemoved.connect([this](const IZoneRepository::ZoneChange& e) {
            refreshLegend();
            if (e.action != CollectionChangeAction::Add) {
                m_zoneRenderer->RepaintZones();
                return;
            }
            const auto floor = m_model ? m_model->SelectedFloor() : nullptr;
            for (const auto& zone : e.newItems) {
                if (floor && zone->IsOnFloor(floor.get()))
                    m_zoneRenderer->PaintZone(zone, m_scene);
            }
        }));
    }
    c.emplace_back(m_model->FloorChanged.connect([this](const std::shared_ptr<Floor>& newFloor, const std::shared_ptr<Floor>& oldFloor) {
        fireAndForget(ModelOnFloorChanged(newFloor, oldFloor));
    }));
    if (m_selection) {
        c.emplace_back(m_selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>& newSelection, const std::shared_ptr<ISelectable>& oldSelection) {
                fireAndForget(selectionChanged(newSelection, oldSelection));
            }));
        // The preview takes the colour of the zone being drawn.
        c.emplace_back(m_selection->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(IVanrikSelectionService::SelectedZoneProperty))
                return;
            if (auto zone = m_selection->SelectedZone()) {
                const QPen pen(VanrikColorToSolidColorBrushNoOpacity::StaticConvert(QVariant::fromValue(zone->ZoneColor()), false), 0);
                m_firstLine->setPen(pen);
                m_lastLine->setPen(pen);
                m_rectPreview->setPen(pen);
            }
        }));
    }
    c.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) { onModelPropertyChanged(name); }));
    onModelPropertyChanged(QString::fromLatin1(VisualModel::PaperCanvasWidthProperty));
}

void DrawingCanvas::queueAdditions(const std::vector<std::shared_ptr<PlanElement>>& elements)
{
    for (const auto& element : elements) {
        if (element && isSensorOrActuator(element) && m_pendingAdditions.insert(element.get()).second)
            m_pendingOrder.push_back(element);
    }
    if (m_pendingOrder.empty() || m_additionsQueued)
        return;
    // Thousands of elements added in one run (an import, a paste, generated test data) reach the plan once per
    // turn of the event loop, as one batch and one repaint.
    m_additionsQueued = true;
    std::weak_ptr<bool> alive = m_alive;
    QMetaObject::invokeMethod(this, [this, alive] {
        if (alive.lock())
            takeInAdditions();
    }, Qt::QueuedConnection);
}

void DrawingCanvas::takeInAdditions()
{
    m_additionsQueued = false;
    std::vector<std::shared_ptr<PlanElement>> batch;
    batch.reserve(m_pendingOrder.size());
    const auto floor = m_model ? m_model->SelectedFloor() : nullptr;
    for (auto& element : m_pendingOrder) {
        // Removed again meanwhile, or not on the floor shown (any more).
        if (m_pendingAdditions.count(element.get()) && floor && element->IsOnFloor(floor.get()))
            batch.push_back(std::move(element));
    }
    m_pendingOrder.clear();
    m_pendingAdditions.clear();
    ++m_additionBatches;
    if (batch.empty())
        return;
    if (m_peers.IncrementalAddElements) {
        fireAndForget(m_peers.IncrementalAddElements(std::move(batch), floor));
    } else if (m_peers.IncrementalAddElement) {
        for (auto& element : batch)
            fireAndForget(m_peers.IncrementalAddElement(std::move(element), floor));
    }
}

void DrawingCanvas::fitSceneToPlan()
{
    m_scene->SetPlanBounds(m_paper->rect() | m_planFrame->rect());
}

void DrawingCanvas::Unload()
{
    m_modelConnections.clear();
    m_floorConnection.disconnect();
    m_markerBitmap = QPixmap();
}

void DrawingCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_isLoaded)
        loaded();
}

void DrawingCanvas::loaded()
{
    PrecomputeSoftwareBitmap();
    m_isLoaded = true;
    if (m_model)
        fireAndForget(ModelOnFloorChanged(m_model->SelectedFloor(), nullptr));
}

void DrawingCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_model)
        m_model->SetMainPlanSize(QVector2D(float(width()), float(height())));
    layoutOverlays();
    ApplyTransform();
}

void DrawingCanvas::SetCoveredLeft(int width)
{
    if (width == m_coveredLeft)
        return;
    m_coveredLeft = width;
    layoutOverlays();
}

void DrawingCanvas::layoutOverlays()
{
    // The legend is as large as its entries, up to a third of the canvas (it scrolls beyond), so that it hides
    // as little of the plan as it can.
    const int chrome = 2 * (kLegendMargin + m_legend->frameWidth());
    QSize content;
    if (m_legendList->count() > 0) {
        const int rows = m_legendList->count();
        int textWidth = 0;
        const QFontMetrics metrics(m_legendList->font());
        for (int i = 0; i < rows; ++i)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(m_legendList->item(i)->text()));
        const int rowHeight = std::max(m_legendList->sizeHintForRow(0), kLegendSwatch);
        const int maxRows = std::max(1, (height() / 3 - chrome) / std::max(1, rowHeight));
        const int scrollBar = rows > maxRows ? m_legendList->verticalScrollBar()->sizeHint().width() : 0;
        content = QSize(kLegendSwatch + textWidth + 16 + scrollBar, std::min(rows, maxRows) * rowHeight + 2);
    } else {
        const int w = 180;
        content = QSize(w, m_legendHint->heightForWidth(w));
    }
    const int legendWidth = std::min(content.width() + chrome, std::max(120, width() / 3));
    const int legendHeight = content.height() + chrome;
    m_legend->setGeometry(width() - legendWidth - 12, 12, legendWidth, legendHeight);
    m_insertPlan->adjustSize();
    const int shown = std::max(0, width() - m_coveredLeft);
    m_insertPlan->move(m_coveredLeft + (shown - m_insertPlan->width()) / 2, (height() - m_insertPlan->height()) / 2);
    m_legend->raise();
    m_insertPlan->raise();
}

void DrawingCanvas::PrecomputeSoftwareBitmap()
{
    QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOptionGraphicsItem option;
    const qreal opacity = m_marker->opacity();
    m_marker->setOpacity(1);
    const QRectF r = m_marker->rect();
    const qreal inset = m_marker->pen().widthF() / 2;
    painter.setPen(m_marker->pen());
    painter.setBrush(m_marker->brush());
    painter.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
    m_marker->setOpacity(opacity);
    painter.end();
    m_markerBitmap = QPixmap::fromImage(image);
}

void DrawingCanvas::onModelPropertyChanged(const QString& name)
{
    if (!m_model)
        return;
    if (name == QLatin1String(VisualModel::ScaleFactorProperty) || name == QLatin1String(VisualModel::DisplayOffsetProperty)) {
        ApplyTransform();
    } else if (name == QLatin1String(VisualModel::PaperCanvasWidthProperty)
               || name == QLatin1String(VisualModel::PaperCanvasHeightProperty)) {
        m_paper->setRect(0, 0, m_model->PaperCanvasWidth(), m_model->PaperCanvasHeight());
        fitSceneToPlan();
        setMinimumSize(0, 0);
    }
}

void DrawingCanvas::ApplyTransform()
{
    // Scale and offset both live in the view's transform and the scene rect is the visible window: QGraphicsView
    // scrolls by whole pixels, which would round a fractional offset away.
    const float s = m_model && m_model->ScaleFactor() > 0 ? m_model->ScaleFactor() : 1.0f;
    const QVector2D o = m_model ? m_model->DisplayOffset() : QVector2D();
    const QSizeF viewport = m_view->viewport()->size();
    m_view->setTransform(QTransform(s, 0, 0, s, o.x(), o.y()));
    m_view->setSceneRect(QRectF(-o.x() / s, -o.y() / s, viewport.width() / s, viewport.height() / s));
    for (auto* adorner : m_zoneRenderer->SelectionAdorners())
        adorner->ApplyScale(true);
}

QVector2D DrawingCanvas::scenePoint(const QPointF& viewportPos) const
{
    return QVector2D(m_view->viewportTransform().inverted().map(viewportPos));
}

QVector2D DrawingCanvas::displayPoint(const QPointF& viewportPos) const
{
    // The view fills the canvas without a frame: viewport and canvas coordinates are one.
    return QVector2D(m_view->viewport()->mapTo(this, viewportPos));
}

// --- floors and repaints ---

QCoro::Task<void> DrawingCanvas::ModelOnFloorChanged(std::shared_ptr<Floor> newFloor, std::shared_ptr<Floor> oldFloor)
{
    QElapsedTimer total;
    total.start();
    if (!m_model)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    if (m_model->InputState() == ViewInputState::AddingZoneCorners) {
        auto zone = m_selection ? m_selection->SelectedZone() : nullptr;
        if (zone && !(newFloor && zone->IsOnFloor(newFloor.get()))) {
            m_model->SetInputState(ViewInputState::Normal);
            if (m_model->InputState() != ViewInputState::Normal)
                m_model->SetSelectedFloor(oldFloor);
        }
    }
    const std::shared_ptr<Floor> floor = m_model->SelectedFloor();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("Selected floor is null"));
    m_floorConnection = floor->PropertyChanged.connect([this](const QString& name) {
        if (name == Floor::PlanHashProperty) {
            fireAndForget(RepaintImage());
        } else if (name == Floor::PaperSizeMMProperty) {
            auto both = [](DrawingCanvas* canvas) -> QCoro::Task<void> {
                co_await canvas->InvalidateCanvas();
                co_await canvas->RepaintImage();
            };
            fireAndForget(both(this));
        }
        if (name == Floor::PlanHashProperty || name == Floor::HasBackgroundPlanProperty)
            refreshInsertPlanButton();
    });
    m_markerAnimation->stop();
    m_marker->setOpacity(0);
    m_markerIsVisible = false;
    refreshLegend();
    refreshInsertPlanButton();

    // The plan's tiles decode on the thread pool while the elements, zones and flags are made here: started
    // first, the repaint of the plan runs until it waits for the decoding.
    QElapsedTimer repaint;
    repaint.start();
    QCoro::Task<void> image = RepaintImage();
    QElapsedTimer invalidate;
    invalidate.start();
    co_await InvalidateCanvas();
    if (!alive.lock())
        co_return;
    const qint64 invalidateMs = invalidate.elapsed();
    co_await std::move(image);
    if (!alive.lock())
        co_return;
    const qint64 repaintMs = repaint.elapsed();
    if (m_logger->IsEnabled(LogLevel::Information)) {
        m_logger->Log(LogLevel::Information, QString::fromLatin1(kLogFloorChanged), QString::fromLatin1(kFloorChangedTemplate),
                      {oldFloor ? oldFloor->Name() : QStringLiteral("null"), newFloor ? newFloor->Name() : QStringLiteral("null"),
                       total.elapsed(), invalidateMs, repaintMs},
                      nullptr);
    }
}

QCoro::Task<void> DrawingCanvas::InvalidateCanvas()
{
    std::weak_ptr<bool> alive = m_alive;
    if (m_peers.RepaintElements) {
        co_await m_peers.RepaintElements();
        if (!alive.lock())
            co_return;
    }
    m_zoneRenderer->RepaintZones();
    if (m_peers.RepaintFlags) {
        co_await m_peers.RepaintFlags();
        if (!alive.lock())
            co_return;
    }
    if (m_peers.AdornRelatedElements)
        co_await m_peers.AdornRelatedElements(asSensorOrActuator(selection()));
}

void DrawingCanvas::logRepaint(const QString& floorName, qint64 total, qint64 clear, qint64 preview, qint64 tiles,
                               qint64 decode, qint64 scale, qint64 placement)
{
    if (!m_logger->IsEnabled(LogLevel::Information))
        return;
    m_logger->Log(LogLevel::Information, QString::fromLatin1(kLogRepaintImage), QString::fromLatin1(kRepaintImageTemplate),
                  {floorName, total, clear, preview, tiles, decode, scale, placement}, nullptr);
}

QCoro::Task<void> DrawingCanvas::RepaintImage()
{
    if (!m_model || !m_isLoaded)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = ++m_imageGeneration;
    QElapsedTimer total;
    total.start();
    QElapsedTimer decode, scale, placement;

    QElapsedTimer phase;
    phase.start();
    for (PlanTileItem* tile : m_tiles)
        delete tile;
    m_tiles.clear();
    const qint64 clearMs = phase.restart();

    const std::shared_ptr<Floor> floor = m_model->SelectedFloor();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("No floor selected"));
    m_planFrame->setRect(PlanTiles::PlanFrame(floor->PaperSizeMM(), floor->Dimensions()));
    fitSceneToPlan();
    const qint64 previewMs = phase.restart();

    if (m_floors)
        co_await m_floors->EnsureTilesCalculated(floor);
    if (!alive.lock())
        co_return;
    const qint64 tilesMs = phase.restart();

    const bool optimize = m_settings && m_settings->OptimizePlans();
    const FloorTileGrid grid = optimize ? floor->OptimizedTiles() : floor->Tiles();
    // A newer repaint started meanwhile: it owns the layer now.
    const bool overtaken = generation != m_imageGeneration;
    if (!overtaken && !grid.isEmpty() && !grid.front().isEmpty()) {
        const int columns = int(grid.front().size());
        std::vector<VanrikImagePtr> flat;
        flat.reserve(size_t(grid.size() * columns));
        for (const auto& row : grid)
            for (int j = 0; j < columns; ++j)
                flat.push_back(j < row.size() ? row[j] : nullptr);

        decode.start();
        QFuture<std::vector<PlanTileBitmap>> decoding = PlanTiles::StartDecodeAll(flat);
        std::vector<PlanTileBitmap> bitmaps = co_await decoding;
        if (!alive.lock())
            co_return;
        const qint64 decodeMs = decode.elapsed();

        if (generation == m_imageGeneration) {
            scale.start();
            std::vector<QSize> sizes;
            sizes.reserve(bitmaps.size());
            for (const auto& b : bitmaps)
                sizes.push_back(QSize(b.Width(), b.Height()));
            const std::vector<PlanTilePlacement> placed =
                PlanTiles::Place(sizes, columns, floor->PaperSizeMM(), floor->Dimensions());
            const qint64 scaleMs = scale.elapsed();
            placement.start();
            for (const auto& p : placed) {
                auto* item = new PlanTileItem(std::move(bitmaps[size_t(p.Index)]), QRectF(p.Left, p.Top, p.Width, p.Height));
                m_scene->addItem(item);
                m_tiles.push_back(item);
            }
            logRepaint(floor->Name(), total.elapsed(), clearMs, previewMs, tilesMs, decodeMs, scaleMs, placement.elapsed());
            Q_EMIT ImageRepainted();
            co_return;
        }
    }
    logRepaint(floor->Name(), total.elapsed(), clearMs, previewMs, tilesMs, ms(decode), ms(scale), ms(placement));
    Q_EMIT ImageRepainted();
}

void DrawingCanvas::onElementChanged(const std::shared_ptr<PlanElement>& element, const QString& property)
{
    if (property == QLatin1String(PlanElement::PositionsProperty))
        return;
    if (property == QLatin1String("RemovedFromFloor")) {
        const auto floor = m_model ? m_model->SelectedFloor() : nullptr;
        if (m_model && element && (!floor || !element->IsOnFloor(floor.get())) && m_peers.RemoveElement)
            fireAndForget(m_peers.RemoveElement(element, true));
        return;
    }
    if (property == QLatin1String("AddedToFloor")) {
        if (m_model && element && m_peers.RepaintElements)
            fireAndForget(m_peers.RepaintElements());
        return;
    }
    auto selected = asSensorOrActuator(selection());
    if (!selected || !m_peers.AdornRelatedElements)
        return;
    if (property == QLatin1String("AlarmStateColor")) {
        fireAndForget(m_peers.AdornRelatedElements(selected));
    } else if (element && m_model) {
        std::weak_ptr<bool> alive = m_alive;
        QMetaObject::invokeMethod(this, [this, alive, selected] {
            if (alive.lock() && m_peers.AdornRelatedElements)
                fireAndForget(m_peers.AdornRelatedElements(selected));
        }, Qt::QueuedConnection);
    }
}

// --- selection and modes ---

QCoro::Task<void> DrawingCanvas::selectionChanged(std::shared_ptr<ISelectable> newSelection,
                                                  std::shared_ptr<ISelectable> oldSelection)
{
    std::weak_ptr<bool> alive = m_alive;
    if (m_model) {
        const auto state = m_model->InputState();
        if (state >= ViewInputState::AddingZoneCorners && state <= ViewInputState::ConnectingToSystem)
            m_model->SetInputState(ViewInputState::Normal);
    }
    // A zone left unfinished loses only its unusable areas; it goes for good once none is left.
    if (auto zone = std::dynamic_pointer_cast<Zone>(oldSelection); zone && m_zones) {
        bool changed = false;
        for (const auto& floor : zone->GetFloors()) {
            for (const auto& area : zone->GetZoneAreas(floor.get())) {
                if (area->StoragePoints().size() < 3) {
                    zone->DeleteZoneArea(floor.get(), area);
                    changed = true;
                }
            }
        }
        if (zone->IsOnNoFloor()) {
            co_await m_zones->Remove(zone);
            if (!alive.lock())
                co_return;
        } else if (changed) {
            zone->NeedsSaving.emit();
        }
    }
    if (m_peers.UpdateSelectionAdorner) {
        co_await m_peers.UpdateSelectionAdorner(oldSelection, newSelection);
        if (!alive.lock())
            co_return;
    }
    m_zoneRenderer->UpdateSelection(oldSelection, newSelection);
    HideMarker();
}

QCoro::Task<void> DrawingCanvas::inputStateChanged(ViewInputState oldState, ViewInputState newState, QObject* source)
{
    if (!m_model)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    const auto sel = selection();
    bool repaint = false;
    if (m_peers.ProcessInputStateChanged) {
        // The alarm-state question opens beside the control that started the mode; the question is asked before
        // the first wait, while the source is sure to be there.
        repaint = co_await m_peers.ProcessInputStateChanged(oldState, newState, sel, source);
        if (!alive.lock())
            co_return;
    } else if (newState == ViewInputState::CombiningZones) {
        SelectedZones().clear();
        if (auto zone = std::dynamic_pointer_cast<Zone>(sel))
            SelectedZones().insert(zone);
    }
    if ((repaint || newState == ViewInputState::ConnectingElements) && m_peers.RepaintElements) {
        co_await m_peers.RepaintElements();
        if (!alive.lock())
            co_return;
    }
    if (auto element = asSensorOrActuator(sel); element && m_peers.AdornRelatedElements) {
        co_await m_peers.AdornRelatedElements(element);
        if (!alive.lock())
            co_return;
    }
    if (oldState == ViewInputState::AddingZoneCorners)
        endZoneDrawingPreview();
    if (oldState == ViewInputState::CombiningZones) {
        auto target = std::dynamic_pointer_cast<Zone>(sel);
        // A merge the file refuses ends the choice too, and the plan shows the zones as they are again; the refusal
        // passes on after that.
        std::exception_ptr refused;
        if (target && SelectedZones().size() >= 2) {
            auto combining = captureFailure(combineAfterChoice(target), refused);
            co_await std::move(combining);
            if (!alive.lock()) {
                if (refused)
                    std::rethrow_exception(refused);
                co_return;
            }
        }
        SelectedZones().clear();
        m_zoneRenderer->RepaintZones();
        if (refused)
            std::rethrow_exception(refused);
    }
}

QCoro::Task<void> DrawingCanvas::combineAfterChoice(std::shared_ptr<Zone> target)
{
    if (!m_messages)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    const MessageBoxResult answer = co_await m_messages->ShowOkCancel(
        qtTrId("DrawingCanvas_MergeZonesMessage"), qtTrId("DrawingCanvas_MergeZonesTitle"),
        qtTrId("DrawingCanvas_MergeZonesConfirm"), qtTrId("DrawingCanvas_MergeZonesCancel"));
    if (!alive.lock())
        co_return;
    QList<std::shared_ptr<Zone>> others;
    for (const auto& zone : SelectedZones()) {
        if (zone != target)
            others.append(zone);
    }
    SelectedZones().clear();
    if (answer == MessageBoxResult::OK && m_createZone)
        co_await m_createZone->CombineZone(target, others);
}

void DrawingCanvas::endZoneDrawingPreview()
{
    m_firstLine->setVisible(false);
    m_lastLine->setVisible(false);
    m_rectPreview->setVisible(false);
    m_zoneDrawing = false;
}

// --- marker ---

void DrawingCanvas::ShowMarkedPosition(const PlanLocation& location)
{
    const QVector2D p = location.ScreenCoordinate();
    m_marker->setPos(p.x() - kMarkerSize / 2.0, p.y() - kMarkerSize / 2.0);
    if (!m_markerIsVisible) {
        m_markerAnimation->stop();
        m_markerAnimation->setStartValue(0.0);
        m_markerAnimation->setEndValue(1.0);
        m_markerAnimation->start();
    }
    m_markerIsVisible = true;
}

void DrawingCanvas::HideMarker()
{
    if (m_markerIsVisible) {
        m_markerAnimation->stop();
        m_markerAnimation->setStartValue(m_marker->opacity());
        m_markerAnimation->setEndValue(0.0);
        m_markerAnimation->start();
    } else {
        m_marker->setOpacity(0);
    }
    m_markerIsVisible = false;
}

// --- legend and button ---

void DrawingCanvas::refreshLegend()
{
    m_legend->setVisible(m_settings && m_settings->ShowZoneLegend());
    m_legendList->clear();
    QList<std::shared_ptr<Zone>> zones;
    if (m_model && m_zones && m_model->SelectedFloor())
        zones = m_zones->GetList(m_model->SelectedFloor().get());
    std::sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) { return a->OrderableName() < b->OrderableName(); });
    m_legendZoneConnections.clear();
    for (const auto& zone : zones) {
        // A rename can move the row, so the whole list is rebuilt once the zone has finished notifying.
        m_legendZoneConnections.emplace_back(zone->PropertyChanged.connect([this](const QString& name) {
            if (m_legendRefreshQueued
                || (name != Zone::NameProperty && name != Zone::LongNameProperty && name != Zone::ZoneColorProperty))
                return;
            m_legendRefreshQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_legendRefreshQueued = false;
                    refreshLegend();
                },
                Qt::QueuedConnection);
        }));
        QPixmap swatch(kLegendSwatch, kLegendSwatch);
        swatch.fill(VanrikColorToSolidColorBrush::StaticConvert(QVariant::fromValue(zone->ZoneColor())).color());
        auto* item = new QListWidgetItem(QIcon(swatch), zone->LongName(), m_legendList);
        item->setToolTip(AsTyped::ToolTip(zone->Name()));
    }
    m_legendList->setVisible(!zones.isEmpty());
    m_legendHint->setVisible(zones.isEmpty());
    layoutOverlays();
}

void DrawingCanvas::refreshInsertPlanButton()
{
    // A floor without plan outside viewer mode: the view model says so, and says when it changes.
    m_insertPlan->setVisible(m_viewModel && m_viewModel->ShowInsertPlanButton());
    layoutOverlays();
}

// --- input ---

void DrawingCanvas::NoBindingCanvas_MouseDown(QMouseEvent* event)
{
    fireAndForget(pressOnPlan(scenePoint(event->position()), displayPoint(event->position()), event->button(),
                              event->modifiers().testFlag(Qt::ShiftModifier)));
}

QCoro::Task<void> DrawingCanvas::pressOnPlan(QVector2D p, QVector2D display, Qt::MouseButton button, bool shift)
{
    if (!m_model)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    const auto state = m_model->InputState();
    const bool left = button == Qt::LeftButton;
    if (state == ViewInputState::AddingZone && left) {
        const auto floor = m_model->SelectedFloor();
        if (!floor || !m_createZone)
            co_return;
        std::shared_ptr<Zone> zone = co_await m_createZone->CreateZone(p, floor);
        if (!alive.lock())
            co_return;
        if (m_selection)
            m_selection->SetSelectedElement(zone);
        if (selection()) {
            m_model->SetInputState(ViewInputState::AddingZoneCorners);
            m_firstLine->setLine(QLineF(p.toPointF(), p.toPointF()));
            m_lastLine->setLine(QLineF(p.toPointF(), p.toPointF()));
            m_firstLine->setVisible(true);
            m_lastLine->setVisible(true);
            m_rectPreview->setRect(QRectF(p.toPointF(), QSizeF()));
            m_zoneDrawing = true;
        }
        co_return;
    }
    const auto zone = m_selection ? m_selection->SelectedZone() : nullptr;
    if (state == ViewInputState::AddingZoneCorners && zone && left) {
        const auto floor = m_model->SelectedFloor();
        const auto area = floor ? zone->GetFirstZoneArea(floor.get()) : nullptr;
        if (!area)
            co_return;
        if (isOverFirstAdorner(p.toPointF()) && area->StoragePoints().size() > 2) {
            m_model->SetInputState(ViewInputState::Normal);
        } else {
            const QVector2D q = p - area->Origin();
            QList<QVector2D> corners = area->GetPoints();
            if (shift && corners.size() == 1) {
                corners << QVector2D(q.x(), 0) << q << QVector2D(0, q.y());
                area->UpdatePoints(corners);
                m_model->SetInputState(ViewInputState::Normal);
            } else {
                corners << q;
                area->UpdatePoints(corners);
            }
        }
        if (!m_model->SelectedFloor())
            throw InvalidOperationError(QStringLiteral("No floor selected"));
        for (const auto& element : m_elements->GetElementsOnFloor(m_model->SelectedFloor().get()))
            element->UpdateZones(m_zones.get());
        m_zoneRenderer->RepaintZones();
        co_return;
    }
    if (button == Qt::LeftButton || button == Qt::MiddleButton) {
        m_mouseDownPosition = display;
        m_panStartOffset = m_model->DisplayOffset();
    }
}

bool DrawingCanvas::isOverFirstAdorner(const QPointF& scenePos) const
{
    for (auto* adorner : m_zoneRenderer->SelectionAdorners()) {
        if (!adorner->Corners() || adorner->Corners()->isEmpty())
            continue;
        const QPointF local = adorner->mapFromScene(scenePos);
        if (QVector2D(local).distanceToPoint(adorner->Corners()->front()) < adorner->CornerSize())
            return true;
    }
    return false;
}

void DrawingCanvas::NoBindingCanvas_MouseMove(QMouseEvent* event)
{
    if (m_zoneDrawing)
        pointerMovedWhileDrawing(scenePoint(event->position()).toPointF(), event->modifiers().testFlag(Qt::ShiftModifier));
    if (m_panStartOffset && m_mouseDownPosition && m_model) {
        m_model->SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON::MOUSE);
        m_model->SetDisplayOffset(*m_panStartOffset + displayPoint(event->position()) - *m_mouseDownPosition);
    }
}

void DrawingCanvas::pointerMovedWhileDrawing(const QPointF& p, bool shift)
{
    m_firstLine->setLine(QLineF(m_firstLine->line().p1(), p));
    m_lastLine->setLine(QLineF(m_lastLine->line().p1(), p));
    const auto zone = m_selection ? m_selection->SelectedZone() : nullptr;
    const auto area = zone ? zone->GetFirstZoneArea(nullptr) : nullptr;
    QPointF f = p;
    int count = 0;
    if (area) {
        const QList<QVector2D> corners = area->GetPoints();
        count = int(corners.size());
        if (count > 0) {
            const QPointF o = area->Origin().toPointF();
            f = o + corners.front().toPointF();
            const QPointF l = o + corners.back().toPointF();
            m_firstLine->setLine(QLineF(f, p));
            m_lastLine->setLine(QLineF(l, p));
        }
    }
    if (shift && count < 2) {
        m_rectPreview->setRect(QRectF(QPointF(std::min(p.x(), f.x()), std::min(p.y(), f.y())),
                                      QSizeF(std::abs(f.x() - p.x()), std::abs(f.y() - p.y()))));
        m_rectPreview->setVisible(true);
        m_firstLine->setVisible(false);
        m_lastLine->setVisible(false);
    } else {
        m_rectPreview->setVisible(false);
        m_firstLine->setVisible(true);
        m_lastLine->setVisible(true);
    }
}

void DrawingCanvas::NoBindingCanvas_MouseUp(QMouseEvent* event)
{
    const QVector2D display = displayPoint(event->position());
    if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && m_model) {
        const float d = m_mouseDownPosition ? m_mouseDownPosition->distanceToPoint(display) : 0.0f;
        const bool tracked = m_mouseDownPosition.has_value();
        const bool dragged = tracked && d >= kClickDistance;
        if (tracked && !dragged && m_model->InputState() == ViewInputState::Normal && m_selection)
            m_selection->SetSelectedElement(nullptr);
        m_mouseDownPosition.reset();
        m_panStartOffset.reset();
        if (!dragged)
            m_zoneRenderer->RepaintZones();
    } else if (event->button() == Qt::RightButton && m_model) {
        m_contextMenuOpenPosition = (display - m_model->DisplayOffset()) / m_model->ScaleFactor();
        if (m_peers.SetContextMenuOpenPosition)
            m_peers.SetContextMenuOpenPosition(m_contextMenuOpenPosition);
    }
    m_view->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void DrawingCanvas::zoneMousePressed(ZonePolygonItem*, QGraphicsSceneMouseEvent* event)
{
    if (!m_model || !(event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton))
        return;
    const auto state = m_model->InputState();
    if (state != ViewInputState::Normal && state != ViewInputState::ConnectingElements
        && state != ViewInputState::ConnectingToSystem)
        return;
    m_mouseDownPosition = QVector2D(m_view->viewportTransform().map(event->scenePos()));
    m_panStartOffset = m_model->DisplayOffset();
    event->accept();
}

void DrawingCanvas::polyMouseUp(ZonePolygonItem* polygon, QGraphicsSceneMouseEvent* event)
{
    if (!(event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) || !m_model
        || m_model->InputState() != ViewInputState::Normal)
        return;
    const QVector2D display(m_view->viewportTransform().map(event->scenePos()));
    const bool click = !m_mouseDownPosition || m_mouseDownPosition->distanceToPoint(display) < kClickDistance;
    event->accept();
    m_mouseDownPosition.reset();
    m_panStartOffset.reset();
    if (click && polygon && m_selection)
        m_selection->SetSelectedElement(polygon->ViewModel().Zone);
}

void DrawingCanvas::NoBindingCanvas_MouseWheel(QWheelEvent* event)
{
    event->accept();
    if (!m_model)
        return;
    const QVariant p = QVariant::fromValue(displayPoint(event->position()));
    if (event->angleDelta().y() > 0)
        m_model->ZoomInCommand()->Execute(p);
    else
        m_model->ZoomOutCommand()->Execute(p);
}

bool DrawingCanvas::UserControl_PreviewKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown) {
        if (m_model)
            m_model->FloorDownCommand()->Execute();
        event->accept();
        return true;
    }
    if (event->key() == Qt::Key_PageUp) {
        if (m_model)
            m_model->FloorUpCommand()->Execute();
        event->accept();
        return true;
    }
    return false;
}

void DrawingCanvas::keyPressEvent(QKeyEvent* event)
{
    if (!UserControl_PreviewKeyDown(event))
        QWidget::keyPressEvent(event);
}

void DrawingCanvas::NoBindingCanvas_DragOver(QDragMoveEvent* event)
{
    const DragOverAnswer answer =
        DragAndDropHelper::DragOverResponder(event->mimeData(), m_markerBitmap, devicePixelRatioF());
    m_dragCaption = answer.caption;
    event->setDropAction(answer.action);
    event->accept();
}

void DrawingCanvas::NoBindingCanvas_Drop(QDropEvent* event)
{
    event->acceptProposedAction();
    if (!m_model || (m_projectInfo && m_projectInfo->FileIsReadOnly())) {
        Q_EMIT DropHandled();
        return;
    }
    const QVector2D p = scenePoint(event->position());
    const QMimeData* data = event->mimeData();
    if (data && data->hasFormat(VanrikDragData::kGetPlanLocationOperation)) {
        if (const auto floor = m_model->SelectedFloor())
            DragAndDropHelper::DroppedPlanLocation = PlanLocation(floor, p, floor->ScreenToStorage(p));
        Q_EMIT DropHandled();
        return;
    }
    fireAndForget(dropAsync(DragAndDropHelper::SafeGetElement(data), p, DragAndDropHelper::SafeGetGuid(data)));
}

QCoro::Task<void> DrawingCanvas::dropAsync(std::shared_ptr<PlanElement> element, QVector2D p, std::optional<Guid> type)
{
    std::weak_ptr<bool> alive = m_alive;
    if (m_peers.DropElement && (element || type))
        co_await m_peers.DropElement(element, p, type);
    if (alive.lock())
        Q_EMIT DropHandled();
}

void DrawingCanvas::CanvasContextMenu(QContextMenuEvent* event)
{
    if (m_model && m_model->ScaleFactor() > 0) {
        m_contextMenuOpenPosition = (displayPoint(event->pos()) - m_model->DisplayOffset()) / m_model->ScaleFactor();
        if (m_peers.SetContextMenuOpenPosition)
            m_peers.SetContextMenuOpenPosition(m_contextMenuOpenPosition);
    }
    delete m_contextMenu.data();
    m_contextMenu = new QMenu(this);
    const bool editable = !(m_projectInfo && m_projectInfo->InViewerMode());
    if (editable) {
        QAction* paste = m_contextMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Paste), qtTrId("DrawingCanvas_Paste"));
        paste->setObjectName(QStringLiteral("DrawingCanvas_Paste"));
        auto board = service<IPasteBoardService>(m_services);
        paste->setEnabled(board && board->CanPaste());
        connect(paste, &QAction::triggered, this, [this] { fireAndForget(m_zoneRenderer->ZonePasteClick()); });
        m_contextMenu->addSeparator();
        QAction* flag = m_contextMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Announcement),
                                                 qtTrId("DrawingCanvas_PlaceFlag"));
        flag->setObjectName(QStringLiteral("DrawingCanvas_PlaceFlag"));
        connect(flag, &QAction::triggered, this, [this] {
            if (m_peers.PlaceFlag)
                fireAndForget(m_peers.PlaceFlag());
        });
    }
    // A comment with this plan position: into the comments list that had the focus last, else into the comments
    // window. Comments can be written wherever the file is writable.
    if (!(m_projectInfo && m_projectInfo->FileIsReadOnly()) && m_model && m_model->SelectedFloor()) {
        const QString label = m_viewModel ? m_viewModel->CreateLocationBasedCommentLabel()
                                          : qtTrId("DrawingCanvasVM_CommentLabelDefault");
        QAction* comment =
            m_contextMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Announcement), AsTyped::Caption(label));
        comment->setObjectName(QStringLiteral("DrawingCanvas_CommentWithPosition"));
        connect(comment, &QAction::triggered, this, [this] { InsertCommentPosition(m_contextMenuOpenPosition); });
    }
    // Also in viewer mode: the floor editing window shows the floors there without changing them.
    QAction* floor = m_contextMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Floor),
                                              qtTrId("DrawingCanvas_EditFloor"));
    floor->setObjectName(QStringLiteral("DrawingCanvas_EditFloor"));
    connect(floor, &QAction::triggered, this,
            [windows = service<IOpenDudazaWindowService>(m_services)] { openFloorEditing(windows); });
    m_contextMenu->popup(event->globalPos());
    event->accept();
}

void DrawingCanvas::InsertCommentPosition(QVector2D canvasPoint)
{
    const std::shared_ptr<Floor> floor = m_model ? m_model->SelectedFloor() : nullptr;
    if (!floor)
        return;
    const PlanLocation location(floor, canvasPoint, floor->ScreenToStorage(canvasPoint));
    if (CommentsList* list = CommentsList::LastFocusedBox()) {
        list->AddToken(location, false, nullptr);
        list->window()->activateWindow();
        return;
    }
    if (auto windows = service<IOpenDudazaWindowService>(m_services))
        fireAndForget(windows->OpenAllCommentsPage(nullptr, location));
}

} // namespace vanrik
