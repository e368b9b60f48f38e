#include "app/project/Drawer.h"

#include "app/canvas/ConnectedAdorner.h"
#include "app/controls/DragAndDropHelper.h"
#include "app/project/DragPreviewHelper.h"
#include "app/project/TooltipPointerCaptureHelper.h"
#include "app/controls/VanrikDragger.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/AppServices.h"
#include "app/services/IServiceProvider.h"
#include "app/canvas/AlarmStateConnector.h"
#include "app/canvas/PlanElementControl.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"
#include "data/viewmodel/project/DragFromDrawerArgs.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"
#include "uicomponents/AsTyped.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cstdlib>

namespace vanrik {

namespace {

constexpr qreal kTileWidth = 64;
constexpr qreal kTileHeight = 76;
constexpr qreal kTileGap = 4;
constexpr int kDrawerHeight = 96;

QColor toColor(const VanrikColor& c) { return QColor(c.R, c.G, c.B, c.A); }

} // namespace

Drawer::Drawer(IServiceProvider* services, std::shared_ptr<VisualModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_scene(new QGraphicsScene(this)), m_view(new QGraphicsView(m_scene, this)),
      m_emptyHint(new QLabel(qtTrId("Drawer_Empty"), this)), m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("Drawer"));
    DrawerVMServices s;
    s.model = m_model;
    s.selection = AppServices::Get<IVanrikSelectionService>(services);
    s.messages = AppServices::Get<IMessageBoxService>(services);
    s.create = AppServices::Get<ICreateElementService>(services);
    s.elements = AppServices::Get<IElementRepository>(services);
    s.floors = AppServices::Get<IFloorRepository>(services);
    s.zones = AppServices::Get<IZoneRepository>(services);
    s.projectInfo = AppServices::Get<IProjectInfo>(services);
    s.pasteBoard = AppServices::Get<IPasteBoardService>(services);
    s.focus = AppServices::Get<IFocusService>(services);
    if (auto factory = AppServices::Get<ILoggerFactory>(services))
        s.logger = factory->CreateLogger(QStringLiteral("Vanrik.Dudaza.View.Drawer"));
    m_logger = s.logger;
    m_windows = AppServices::Get<IOpenDudazaWindowService>(services);
    m_alarmStates = AppServices::Get<IAlarmStateChooser>(services);
    m_services.elements = s.elements;
    m_services.floors = s.floors;
    m_services.zones = s.zones;
    m_services.selection = s.selection;
    m_services.pasteBoard = s.pasteBoard;
    m_services.windows = m_windows;
    m_services.projectInfo = s.projectInfo;
    m_services.messages = s.messages;
    m_services.create = s.create;
    m_services.alarmStates = m_alarmStates;
    m_services.logger = m_logger;
    m_vm = std::make_shared<DrawerVM>(std::move(s));

    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(58, 58, 58));
    setPalette(palette);
    m_view->setObjectName(QStringLiteral("DrawerTiles"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->setBackgroundBrush(QColor(58, 58, 58));
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->viewport()->installEventFilter(this);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    // Below a narrow plan the hint takes two lines.
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setStyleSheet(QStringLiteral("color: #d0d0d0;"));

    // The whole panel takes the program's own drops; the tiles are its children.
    VanrikDragger::SetVanrikCanDrop(this, true);
    std::weak_ptr<DrawerVM> weak = m_vm;
    VanrikDragger::SetVanrikDropCommand(this, [weak](const QVariant& item, const QPoint&) {
        if (auto vm = weak.lock())
            vm->DropCommand()->Execute(item);
    });

    m_connections.emplace_back(m_vm->VMElementsInDrawer().CollectionChanged.connect(
        [this](const CollectionChange<std::shared_ptr<DrawerElementVW>>& change) { onEntriesChanged(change); }));
    m_connections.emplace_back(m_vm->FocusOnElementNeeded.connect([this](const std::shared_ptr<DrawerElementVW>& e) { scrollTo(e); }));
    m_connections.emplace_back(m_model->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::ShowDrawerProperty))
            goToState(m_model->ShowDrawer(), true);
    }));
    m_connections.emplace_back(m_model->InputStateChanged.connect([this](const void*, ViewInputState, ViewInputState) {
        if (m_services.selection && (m_services.selection->IsSensorSelected() || m_services.selection->IsActorSelected()))
            adornRelatedElements();
    }));
    if (m_services.selection)
        m_connections.emplace_back(m_services.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) {
                for (auto& tile : m_tiles)
                    paintTile(*tile);
                adornRelatedElements();
            }));
    if (m_services.elements)
        m_connections.emplace_back(m_services.elements->OnElementChanged().connect([this](const ElementChangedEventArgs& e) {
            const auto drawer = m_services.floors ? m_services.floors->Drawer() : nullptr;
            const bool planElementSelected =
                m_services.selection && (m_services.selection->IsSensorSelected() || m_services.selection->IsActorSelected());
            if ((e.PropertyName == QLatin1String(PlanElement::AddedToFloorProperty) && e.Element)
                || e.PropertyName == QLatin1String(Sensor::AlarmStateColorProperty)
                || (e.PropertyName == QLatin1String(PlanElement::RemovedFromFloorProperty) && e.Element && drawer
                    && !e.Element->IsOnFloor(drawer.get()))
                || planElementSelected)
                adornRelatedElements();
        }));

    std::weak_ptr<VisualModel> weakModel = m_model;
    m_preview = std::make_unique<DragPreviewHelper>([weakModel] {
        auto model = weakModel.lock();
        return model ? double(model->ScaleFactor()) : 1.0;
    });
    // The slide changes the drawer's height only; what it shows keeps the open drawer's size and is cut off at the
    // bottom, so the tiles do not squeeze while it moves.
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setFixedHeight(value.toInt()); });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (!m_showing)
            QWidget::setVisible(false);
    });
    goToState(m_model->ShowDrawer(), false);
    rebuildTiles();
}

QString Drawer::VisualState() const
{
    return QString::fromLatin1(m_showing ? ShowingState : HiddenState);
}

bool Drawer::IsSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

void Drawer::setVisible(bool visible)
{
    QWidget::setVisible(visible && (m_showing || IsSliding()));
}

void Drawer::goToState(bool showing, bool useTransitions)
{
    m_showing = showing;
    m_slide->stop();
    const int target = showing ? kDrawerHeight : 0;
    // A slide already under way turns round where it is.
    const int from = isHidden() ? 0 : height();
    if (!useTransitions || from == target) {
        setFixedHeight(target);
        // An open drawer not placed yet is shown by whoever places it, not as a window of its own.
        if (!showing || parentWidget())
            QWidget::setVisible(showing);
    } else {
        setFixedHeight(from);
        QWidget::setVisible(true);
        m_slide->setStartValue(from);
        m_slide->setEndValue(target);
        m_slide->setDuration(std::max(1, kSlideMs * std::abs(target - from) / kDrawerHeight));
        m_slide->start();
    }
    // Opening takes the keyboard focus to the tiles, or to the empty drawer itself.
    if (showing && useTransitions)
        (m_view->isHidden() ? static_cast<QWidget*>(this) : m_view)->setFocus(Qt::OtherFocusReason);
}

void Drawer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect content(4, 4, std::max(0, width() - 8), kDrawerHeight - 8);
    m_view->setGeometry(content);
    m_emptyHint->setGeometry(content);
}

Drawer::~Drawer()
{
    *m_alive = false;
    m_connections.clear();
    if (m_preview)
        m_preview->EndDrag();
    for (auto& tile : m_tiles) {
        tile->connections.clear();
        if (tile->control)
            tile->control->Dispose();
    }
    m_tiles.clear();
}

bool Drawer::writable() const { return !m_vm->IsReadOnly(); }

// --- tiles ---

void Drawer::onEntriesChanged(const CollectionChange<std::shared_ptr<DrawerElementVW>>& change)
{
    if (change.action == CollectionChangeAction::Add) {
        for (const auto& entry : change.newItems)
            addTile(entry);
        layoutTiles();
    } else if (change.action == CollectionChangeAction::Remove) {
        for (const auto& entry : change.oldItems) {
            const auto it = std::find_if(m_tiles.begin(), m_tiles.end(), [&entry](const auto& t) { return t->entry == entry; });
            if (it == m_tiles.end())
                continue;
            releaseTile(**it);
            m_tiles.erase(it);
        }
        layoutTiles();
    } else {
        rebuildTiles();
    }
}

void Drawer::rebuildTiles()
{
    ++m_rebuilds;
    for (auto& tile : m_tiles)
        releaseTile(*tile);
    m_tiles.clear();
    for (const auto& entry : m_vm->VMElementsInDrawer())
        addTile(entry);
    layoutTiles();
}

// A rebuild may come from the very press or release a tile's symbol is handling: the symbol goes once control is
// back in the event loop.
void Drawer::releaseTile(Tile& tile)
{
    tile.connections.clear();
    if (tile.control)
        tile.control->Release();
    tile.control = nullptr;
    delete tile.background;
    tile.background = nullptr;
}

void Drawer::addTile(const std::shared_ptr<DrawerElementVW>& entry)
{
    if (!entry->Element())
        return;
    auto tile = std::make_unique<Tile>();
    tile->entry = entry;
    tile->background = m_scene->addRect(QRectF(0, 0, kTileWidth, kTileHeight), Qt::NoPen);
    tile->background->setToolTip(AsTyped::ToolTip(entry->Element()->FullName()));
    tile->background->setData(0, QVariant::fromValue(static_cast<void*>(entry.get())));
    auto* control = new PlanElementControl(m_services, m_model, tile->background);
    control->SetPlanElement(entry->Element());
    control->SetPosition(QVector2D(float(kTileWidth / 2), 6 + float(PlanElementControl::kAnchorY)));
    control->UpdatePosition();
    tile->control = control;
    auto* abbreviation = new QGraphicsSimpleTextItem(tile->background);
    auto* number = new QGraphicsSimpleTextItem(tile->background);
    QFont small;
    small.setPixelSize(10);
    abbreviation->setFont(small);
    number->setFont(small);
    abbreviation->setData(0, QStringLiteral("abbreviation"));
    number->setData(0, QStringLiteral("number"));
    Tile* raw = tile.get();
    control->PointerPressed = [this, control](QGraphicsSceneMouseEvent* e) { onPressed(control, e); };
    control->PointerMoved = [this](QGraphicsSceneMouseEvent* e) { onMoved(e); };
    control->PointerReleased = [this](QGraphicsSceneMouseEvent* e) { onReleased(e); };
    control->DoubleTapped = [this, raw](QGraphicsSceneMouseEvent* e) {
        e->accept();
        if (m_windows)
            fireAndForget(m_windows->OpenElementPropertiesPage(raw->entry->Element(), std::nullopt, nullptr));
    };
    tile->connections.emplace_back(entry->PropertyChanged.connect([this, raw](const QString&) { paintTile(*raw); }));
    tile->connections.emplace_back(entry->Element()->PropertyChanged.connect([this, raw](const QString&) { paintTile(*raw); }));
    // The tile shows its type's abbreviation, which the type itself announces.
    if (const auto& type = entry->Element()->ElementType())
        tile->connections.emplace_back(type->PropertyChanged.connect([this, raw](const QString& property) {
            if (property.isEmpty() || property == QLatin1String(PlanElementType::AbbreviationProperty))
                paintTile(*raw);
        }));
    paintTile(*tile);
    m_tiles.push_back(std::move(tile));
}

void Drawer::paintTile(Tile& tile)
{
    const auto& entry = *tile.entry;
    tile.background->setBrush(toColor(entry.ColorForDrawerSelected()));
    tile.control->SetIsHidden(entry.IsHidden());
    tile.control->SetIsSelected(entry.IsSelected());
    const auto element = entry.Element();
    tile.background->setToolTip(AsTyped::ToolTip(element->FullName()));
    for (QGraphicsItem* child : tile.background->childItems()) {
        auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child);
        if (!text)
            continue;
        const bool isNumber = text->data(0).toString() == QLatin1String("number");
        const QString full = isNumber ? element->Number().value_or(QString())
                                      : (element->ElementType() ? element->ElementType()->Abbreviation().value_or(QString()) : QString());
        // Imported numbers are often longer than a tile: cut with "…" within it, the tile's tool tip has them whole.
        text->setText(QFontMetricsF(text->font()).elidedText(full, Qt::ElideRight, kTileWidth - 4));
        text->setBrush(toColor(isNumber ? entry.ForegroundColorSmallForDrawerSelected() : entry.ForegroundColorLabelForDrawerSelected()));
        const qreal y = isNumber ? kTileHeight - 14 : kTileHeight - 27;
        text->setPos((kTileWidth - text->boundingRect().width()) / 2, y);
    }
}

void Drawer::layoutTiles()
{
    qreal x = 0;
    for (auto& tile : m_tiles) {
        tile->background->setPos(x, 0);
        x += kTileWidth + kTileGap;
    }
    m_scene->setSceneRect(QRectF(0, 0, std::max<qreal>(x, 1), kTileHeight));
    const bool empty = m_tiles.empty();
    m_emptyHint->setVisible(empty);
    m_view->setVisible(!empty);
    adornRelatedElements();
}

PlanElementControl* Drawer::ControlFor(const std::shared_ptr<PlanElement>& element) const
{
    for (const auto& tile : m_tiles)
        if (tile->entry->Element() == element)
            return tile->control;
    return nullptr;
}

void Drawer::scrollTo(const std::shared_ptr<DrawerElementVW>& entry)
{
    for (const auto& tile : m_tiles)
        if (tile->entry == entry)
            m_view->ensureVisible(tile->background);
}

// Connection marks of the selected sensor or actuator on the parked elements.
void Drawer::adornRelatedElements()
{
    const auto drawer = m_services.floors ? m_services.floors->Drawer() : nullptr;
    if (!drawer)
        return;
    QElapsedTimer timer;
    timer.start();
    const auto selection = m_services.selection ? m_services.selection->SelectedPlanElement() : nullptr;
    auto selectedSensor = std::dynamic_pointer_cast<Sensor>(selection);
    auto selectedActuator = std::dynamic_pointer_cast<Actor>(selection);
    // The plan's own test of "wired alike", its selection's side built once for all tiles, and only when a tile is
    // of the selection's kind: an actuator's side reads every sensor.
    const auto sameKind = [&](const PlanElement* element) {
        return selectedSensor ? dynamic_cast<const Sensor*>(element) != nullptr
                              : selectedActuator && dynamic_cast<const Actor*>(element) != nullptr;
    };
    std::optional<DrawingCanvasVM::EqualityProbe> probe;
    if (std::any_of(m_tiles.begin(), m_tiles.end(), [&](const auto& tile) { return sameKind(tile->entry->Element().get()); }))
        probe = DrawingCanvasVM::MakeEqualityProbe(
            selection, selectedActuator && m_services.elements ? m_services.elements->GetListOfSensors()
                                                               : std::vector<std::shared_ptr<Sensor>>());
    for (const auto& tile : m_tiles) {
        const auto element = tile->entry->Element();
        std::vector<ConnectedAdorner::StatePair> pairs;
        if (auto actuator = std::dynamic_pointer_cast<Actor>(element); actuator && selectedSensor) {
            for (const auto& e : selectedSensor->SelfAndChildren())
                if (auto s = std::dynamic_pointer_cast<Sensor>(e))
                    if (auto which = s->ConnectedToWhichChild(actuator))
                        pairs.emplace_back(s, which);
        } else if (auto sensor = std::dynamic_pointer_cast<Sensor>(element); sensor && selectedActuator) {
            for (const auto& e : sensor->SelfAndChildren())
                if (auto s = std::dynamic_pointer_cast<Sensor>(e))
                    if (auto which = s->ConnectedToWhichChild(selectedActuator))
                        pairs.emplace_back(s, which);
        }
        tile->control->SetConnectedStates(pairs);
        tile->control->SetIsSameShown(probe && DrawingCanvasVM::ShouldSetIsSameProperty(element, *probe));
    }
    if (m_logger)
        m_logger->LogDebug(QStringLiteral("AdornRelatedElements took {Time}ms"), {qint64(timer.elapsed())});
}

// --- presses and the drag out ---

void Drawer::onPressed(PlanElementControl* control, QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    const auto element = control->PlanElement();
    auto* selection = m_services.selection.get();
    switch (m_model->InputState()) {
    case ViewInputState::Normal:
        if (selection)
            selection->SetSelectedElement(element);
        m_dragged = element;
        TooltipPointerCaptureHelper::TempDisableTooltipOn(m_view->viewport());
        m_view->viewport()->setCursor(Qt::CrossCursor);
        m_preview->StartDrag(this, QPixmap::fromImage(m_view->grab(m_view->mapFromScene(control->sceneBoundingRect()).boundingRect()).toImage()),
                             window()->mapFromGlobal(event->screenPos()), 32, 32, 16, 12);
        break;
    case ViewInputState::ConnectingElements: {
        if (!writable() || !selection)
            break;
        const bool sensorToActuator = selection->IsSensorSelected() && std::dynamic_pointer_cast<Actor>(element);
        const bool actuatorToSensor = selection->IsActorSelected() && std::dynamic_pointer_cast<Sensor>(element);
        if (sensorToActuator || actuatorToSensor)
            fireAndForget(AlarmStateConnector::Toggle(m_alarmStates, m_services.selection, QPointer<QObject>(control),
                                                      element));
        break;
    }
    case ViewInputState::ConnectingToSystem: {
        const auto system = selection ? selection->SelectedSystem() : nullptr;
        if (!writable() || !system || !element)
            break;
        element->setMainSystem(element->MainSystem() == system ? nullptr : system);
        if (!(event->modifiers() & Qt::ControlModifier))
            m_model->SetInputState(ViewInputState::Normal);
        break;
    }
    default:
        break;
    }
}

void Drawer::onMoved(QGraphicsSceneMouseEvent* event)
{
    if (!m_dragged)
        return;
    event->accept();
    m_preview->UpdatePositionInternal(window()->mapFromGlobal(event->screenPos()));
}

void Drawer::onReleased(QGraphicsSceneMouseEvent* event)
{
    if (!m_dragged)
        return;
    event->accept();
    const auto element = std::exchange(m_dragged, nullptr);
    TooltipPointerCaptureHelper::RestoreTooltips();
    m_view->viewport()->unsetCursor();
    m_preview->EndDrag();
    const QPoint global = event->screenPos();
    QWidget* under = DropTargetAt ? DropTargetAt(global) : QApplication::widgetAt(global);
    QWidget* target = VanrikDragger::GetFirstDroppableParent(under);
    // A tile let go over the drawer itself stays where it is.
    if (!target || target == this)
        return;
    const auto command = VanrikDragger::GetVanrikDropCommand(target);
    if (!command)
        return;
    const QPoint local = target->mapFromGlobal(global);
    command(QVariant::fromValue(DragFromDrawerArgs{element, QVector2D(float(local.x()), float(local.y()))}), local);
}

// --- menus ---

void Drawer::showTileMenu(const std::shared_ptr<DrawerElementVW>& entry, const QPoint& globalPos)
{
    delete m_menu.data();
    m_menu = new QMenu(this);
    const bool canWrite = writable();
    auto* properties = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties), qtTrId("Drawer_Properties"));
    properties->setObjectName(QStringLiteral("properties"));
    properties->setEnabled(AuxWindowInstanceManager::CanOpen(WindowKind::ElementProperties));
    connect(properties, &QAction::triggered, this, [this, entry] {
        if (m_windows)
            fireAndForget(m_windows->OpenElementPropertiesPage(entry->Element(), std::nullopt, nullptr));
    });
    auto* del = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete), qtTrId("Drawer_Delete"));
    connect(del, &QAction::triggered, this, [this, entry] { fireAndForget(m_vm->DeletePlanElement(entry)); });
    auto* cut = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cut), qtTrId("Drawer_Cut"));
    connect(cut, &QAction::triggered, this, [this, entry] { fireAndForget(m_vm->CutFromDrawer(entry)); });
    auto* copy = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Copy), qtTrId("Drawer_Copy"));
    connect(copy, &QAction::triggered, this, [this, entry] { fireAndForget(m_vm->CopyFromDrawer(entry)); });
    auto* paste = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Paste), qtTrId("Drawer_Paste"));
    connect(paste, &QAction::triggered, this, [this] { fireAndForget(m_vm->PasteIntoDrawer()); });
    for (QAction* a : {del, cut, copy, paste})
        a->setEnabled(canWrite);
    paste->setEnabled(canWrite && m_services.pasteBoard && m_services.pasteBoard->CanPaste());
    m_menu->popup(globalPos);
}

void Drawer::showBackgroundMenu(const QPoint& globalPos)
{
    delete m_menu.data();
    m_menu = new QMenu(this);
    auto* paste = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Paste), qtTrId("Drawer_Paste"));
    paste->setEnabled(writable() && m_services.pasteBoard && m_services.pasteBoard->CanPaste());
    connect(paste, &QAction::triggered, this, [this] { fireAndForget(m_vm->PasteIntoDrawer()); });
    m_menu->popup(globalPos);
}

bool Drawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        QGraphicsItem* item = m_view->itemAt(e->pos());
        while (item && item->parentItem())
            item = item->parentItem();
        for (const auto& tile : m_tiles)
            if (tile->background == item) {
                showTileMenu(tile->entry, e->globalPos());
                return true;
            }
        showBackgroundMenu(e->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- the platform's drag and drop of a type ---

void Drawer::dragEnterEvent(QDragEnterEvent* event)
{
    answerTypeDrag(event);
}

void Drawer::dragMoveEvent(QDragMoveEvent* event)
{
    answerTypeDrag(event);
}

void Drawer::answerTypeDrag(QDragMoveEvent* event)
{
    const DragOverAnswer answer = DragAndDropHelper::DragOverResponder(event->mimeData(), QPixmap(), 1.0);
    if (answer.action == Qt::IgnoreAction || !writable()) {
        event->ignore();
        return;
    }
    event->setDropAction(answer.action);
    event->accept();
}

void Drawer::dropEvent(QDropEvent* event)
{
    const auto type = DragAndDropHelper::SafeGetGuid(event->mimeData());
    if (!type) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (m_logger)
        m_logger->LogInformation(QStringLiteral("Dropped to drawer"));
    std::weak_ptr<bool> alive = m_alive;
    fireAndForget([](Drawer* self, std::weak_ptr<bool> alive, Guid type) -> QCoro::Task<void> {
        auto vm = self->m_vm;
        auto create = vm->CreateElementInDrawer(type);
        co_await std::move(create);
        if (alive.expired())
            co_return;
        if (auto entry = vm->EntryOf(self->m_services.selection ? self->m_services.selection->SelectedElement() : nullptr))
            self->scrollTo(entry);
    }(this, alive, *type));
}

} // namespace vanrik
