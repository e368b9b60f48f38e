#include "app/canvas/ZoneRenderer.h"

#include "app/canvas/SelectedZoneAdorner.h"
#include "app/canvas/ZoneLabelAdorner.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/VanrikColorToSolidColorBrush.h"
#include "app/converters/VanrikColorToStripedBrush.h"
#include "app/canvas/CanvasLayers.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IPasteBoardService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "uicomponents/AsTyped.h"

#include <QCollator>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

QAction* addEntry(QMenu* menu, const char* key, const QIcon& icon = {})
{
    QAction* action = menu->addAction(icon, qtTrId(key));
    action->setObjectName(QString::fromLatin1(key));
    return action;
}

} // namespace

ZoneRenderer::ZoneRenderer(Services services)
    : m_s(std::move(services))
{
    SetViewModelHooks({});
    if (m_s.canvasSettings) {
        m_settingsConnection = m_s.canvasSettings->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IDrawingCanvasSettings::ShowZonesOnPlanProperty) && m_container)
                RepaintZones();
        });
    }
}

ZoneRenderer::~ZoneRenderer()
{
    *m_alive = false;
    if (m_container)
        ClearZones(m_container);
    flushRetired();
    delete m_currentMenu.data();
}

void ZoneRenderer::SetViewModelHooks(ViewModelHooks hooks)
{
    m_hooks = std::move(hooks);
    if (!m_hooks.SelectedZones)
        m_hooks.SelectedZones = [this]() -> std::unordered_set<std::shared_ptr<Zone>>& { return m_ownChoice; };
    if (!m_hooks.ContextMenuOpenPosition)
        m_hooks.ContextMenuOpenPosition = [] { return QVector2D(); };
}

double ZoneRenderer::ZValueFor(const ZoneArea& area)
{
    const float a = area.GetArea();
    return CanvasLayers::ZoneZ(std::isfinite(a) ? double(a) : 0.0);
}

QList<std::shared_ptr<ZoneArea>> ZoneRenderer::AllAreas(const Zone& zone)
{
    QList<std::shared_ptr<ZoneArea>> all;
    for (const auto& floor : zone.GetFloors())
        all += zone.GetZoneAreas(floor.get());
    return all;
}

void ZoneRenderer::RepaintZones()
{
    if (m_model)
        m_model->SetRepaintCounter(m_model->RepaintCounter() + 1);
    if (!m_container)
        throw InvalidOperationError(QStringLiteral("container needs to be set by SetContainer"));
    ClearZones(m_container);
    if (!m_model || (m_s.canvasSettings && !m_s.canvasSettings->ShowZonesOnPlan()))
        return;
    for (const auto& zone : m_s.zones->GetList(m_model->SelectedFloor().get()))
        PaintZone(zone, m_container);
    AdornRelatedZones(m_s.selection ? m_s.selection->SelectedPlanElement() : nullptr);
}

void ZoneRenderer::ClearZones(QGraphicsScene* container)
{
    for (auto& [area, polygon] : m_polygons)
        retire(polygon, container);
    m_polygons.clear();
    for (auto* adorner : m_selectionAdorners) {
        adorner->Dispose();
        retire(adorner, container);
    }
    m_selectionAdorners.clear();
    for (auto* adorner : m_labelAdorners) {
        adorner->Dispose();
        retire(adorner, container);
    }
    m_labelAdorners.clear();
}

void ZoneRenderer::retire(QGraphicsItem* item, QGraphicsScene* container)
{
    // A repaint may start inside an event handler of the very item it clears (a click that selects its zone):
    // the item leaves the scene now and is deleted once that handler has returned.
    if (item->scene() && (!container || item->scene() == container))
        item->scene()->removeItem(item);
    m_retired.push_back(item);
    if (m_retired.size() == 1) {
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, [this, alive] {
            if (alive.lock())
                flushRetired();
        });
    }
}

void ZoneRenderer::flushRetired()
{
    std::vector<QGraphicsItem*> items;
    items.swap(m_retired);
    for (QGraphicsItem* item : items)
        delete item;
}

void ZoneRenderer::PaintZone(const std::shared_ptr<Zone>& zone, QGraphicsScene* container)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    if (!m_model)
        throw InvalidOperationError(QStringLiteral("Model is null"));
    QGraphicsScene* target = container ? container : m_container;
    if (!target)
        throw InvalidOperationError(QStringLiteral("container needs to be set by SetContainer"));
    const std::shared_ptr<Floor> floor = m_model->SelectedFloor();
    if (!floor)
        return;
    const bool chosen = m_hooks.SelectedZones().contains(zone);
    const bool selected = m_s.selection && m_s.selection->SelectedElement() == zone;
    const bool viewer = m_s.projectInfo && m_s.projectInfo->InViewerMode();
    for (const auto& area : zone->GetZoneAreas(floor.get())) {
        // One polygon per area: a second paint of the same area replaces the first.
        if (auto it = m_polygons.find(area.get()); it != m_polygons.end()) {
            retire(it->second, nullptr);
            m_polygons.erase(it);
        }
        auto* polygon = new ZonePolygonItem({zone, area});
        QPolygonF points;
        for (const QVector2D& p : area->GetPoints())
            points << p.toPointF();
        polygon->setPolygon(points);
        polygon->Pressed.connect([this](ZonePolygonItem* sender, QGraphicsSceneMouseEvent* e) { polygonMouseDown(sender, e); });
        polygon->Released.connect([this](ZonePolygonItem* sender, QGraphicsSceneMouseEvent* e) { ZoneMouseReleased.emit(sender, e); });
        polygon->DoubleClicked.connect([this](ZonePolygonItem* sender, QGraphicsSceneMouseEvent* e) {
            if (e->button() != Qt::LeftButton || !m_s.windows || !sender->ViewModel().Zone)
                return;
            e->accept();
            fireAndForget(m_s.windows->OpenZonePropertiesPage(sender->ViewModel().Zone, std::nullopt, nullptr));
        });
        polygon->ContextRequested.connect([this](QGraphicsItem* sender, QGraphicsSceneContextMenuEvent* e) { ContextRequested(sender, e); });
        const VanrikColor color = zone->ZoneColor();
        polygon->setBrush(chosen ? VanrikColorToStripedBrush::Brush(color)
                                 : VanrikColorToSolidColorBrush::StaticConvert(QVariant::fromValue(color)));
        QPen pen(VanrikColorToSolidColorBrushNoOpacity::StaticConvert(QVariant::fromValue(color), false), kStroke);
        pen.setCosmetic(false);
        polygon->setPen(pen);
        polygon->setZValue(ZValueFor(*area));
        target->addItem(polygon);
        m_polygons[area.get()] = polygon;

        if (selected) {
            auto* adorner = new SelectedZoneAdorner(m_model, polygon, viewer);
            adorner->SetCanvasParent(target);
            adorner->SetCorners(area->GetPoints());
            adorner->ApplyScale(false);
            target->addItem(adorner);
            m_selectionAdorners.push_back(adorner);
        }
        auto* label = new ZoneLabelAdorner(polygon, zone, area, m_s.canvasSettings, m_s.selection, m_s.projectInfo, m_model);
        label->ContextRequested.connect([this](QGraphicsItem* sender, QGraphicsSceneContextMenuEvent* e) { ContextRequested(sender, e); });
        target->addItem(label);
        m_labelAdorners.push_back(label);
    }
}

void ZoneRenderer::AdornRelatedZones(const std::shared_ptr<PlanElement>& element)
{
    for (auto& [area, polygon] : m_polygons) {
        QPen pen = polygon->pen();
        if (element && element->Zones().Contains(polygon->ViewModel().Zone)) {
            pen.setWidthF(kRelatedStroke);
            pen.setDashPattern({3, 3});
        } else {
            pen.setWidthF(kStroke);
            pen.setStyle(Qt::SolidLine);
        }
        polygon->setPen(pen);
    }
}

void ZoneRenderer::UpdateSelection(const std::shared_ptr<ISelectable>& oldSelection,
                                   const std::shared_ptr<ISelectable>& newSelection)
{
    auto element = std::dynamic_pointer_cast<PlanElement>(newSelection);
    AdornRelatedZones(element);
    if (std::dynamic_pointer_cast<Zone>(oldSelection) || std::dynamic_pointer_cast<Zone>(newSelection))
        RepaintZones();
    selectedElementChanged(element);
}

void ZoneRenderer::selectedElementChanged(const std::shared_ptr<PlanElement>& element)
{
    m_elementConnections.clear();
    m_watchedElement = element;
    if (!element)
        return;
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<PlanElement> weak = element;
    m_elementConnections.emplace_back(element->PropertyChanged.connect([this, alive, weak](const QString& name) {
        if (name != QLatin1String(PlanElement::PositionsProperty))
            return;
        // The element may move on another thread.
        auto run = [this, alive, weak] {
            if (alive.lock() && *alive.lock())
                AdornRelatedZones(weak.lock());
        };
        if (m_s.context)
            m_s.context->Invoke(run);
        else
            run();
    }));
    m_elementConnections.emplace_back(element->Zones().CollectionChanged.connect([this](const auto&) {
        AdornRelatedZones(m_s.selection ? m_s.selection->SelectedPlanElement() : nullptr);
    }));
}

QList<std::shared_ptr<PlanElementType>> ZoneRenderer::GetTypesInZone(const std::shared_ptr<Zone>& zone) const
{
    QList<std::shared_ptr<PlanElementType>> types;
    for (const auto& element : m_s.elements->GetElementsInZone(zone.get())) {
        const auto& type = element->ElementType();
        if (type && !types.contains(type))
            types.append(type);
    }
    return types;
}

void ZoneRenderer::polygonMouseDown(ZonePolygonItem* sender, QGraphicsSceneMouseEvent* event)
{
    if (!m_model)
        throw InvalidOperationError(QStringLiteral("Model is null"));
    if (event->button() != Qt::LeftButton || m_model->InputState() != ViewInputState::CombiningZones) {
        ZoneMousePressed.emit(sender, event);
        return;
    }
    const auto& zone = sender->ViewModel().Zone;
    if (m_s.selection && m_s.selection->SelectedElement() != zone) {
        auto& chosen = m_hooks.SelectedZones();
        if (!chosen.erase(zone))
            chosen.insert(zone);
    }
    event->accept();
}

std::shared_ptr<Zone> ZoneRenderer::owningZone(const ZoneArea* area) const
{
    for (const auto& zone : m_s.zones->GetList(nullptr)) {
        for (const auto& a : AllAreas(*zone)) {
            if (a.get() == area)
                return zone;
        }
    }
    return nullptr;
}

void ZoneRenderer::ContextRequested(QGraphicsItem* sender, QGraphicsSceneContextMenuEvent* event)
{
    if (!sender)
        return;
    std::shared_ptr<Zone> zone;
    std::shared_ptr<ZoneArea> area;
    const std::shared_ptr<Zone> selectedZone = m_s.selection ? m_s.selection->SelectedZone() : nullptr;
    // A right click anywhere over the selected zone opens its menu, even where another zone lies above it.
    if (selectedZone && sender->scene()) {
        for (QGraphicsItem* item : sender->scene()->items(event->scenePos())) {
            if (item->type() == ZonePolygonItem::Type) {
                const auto& vm = static_cast<ZonePolygonItem*>(item)->ViewModel();
                if (vm.Zone == selectedZone) {
                    zone = vm.Zone;
                    area = vm.ZoneArea;
                }
            } else if (auto* label = dynamic_cast<ZoneLabelAdorner*>(item)) {
                if (owningZone(label->Area().get()) == selectedZone) {
                    zone = selectedZone;
                    area = label->Area();
                }
            }
        }
    }
    if (!area) {
        if (sender->type() == ZonePolygonItem::Type) {
            const auto& vm = static_cast<ZonePolygonItem*>(sender)->ViewModel();
            zone = vm.Zone;
            area = vm.ZoneArea;
        } else if (auto* label = dynamic_cast<ZoneLabelAdorner*>(sender)) {
            area = label->Area();
            zone = owningZone(area.get());
        }
    }
    if (!zone)
        return;
    QMenu* menu = CreateZoneContextMenu(zone, area);
    if (menu)
        menu->popup(event->screenPos());
    event->accept();
}

QMenu* ZoneRenderer::CreateZoneContextMenu(const std::shared_ptr<Zone>& zone, const std::shared_ptr<ZoneArea>& area)
{
    delete m_currentMenu.data();
    auto* menu = new QMenu();
    menu->setObjectName(QStringLiteral("ZoneContextMenu"));
    try {
        buildMenu(menu, zone, area);
    } catch (...) {
        // A menu that cannot be built is not shown; the failure is reported, the plan goes on.
        if (m_s.telemetry)
            m_s.telemetry->TrackException(std::current_exception());
        delete menu;
        return nullptr;
    }
    m_currentMenu = menu;
    return menu;
}

void ZoneRenderer::buildMenu(QMenu* menu, const std::shared_ptr<Zone>& zone, const std::shared_ptr<ZoneArea>& area)
{
    const bool viewer = m_s.projectInfo && m_s.projectInfo->InViewerMode();
    const bool quillet = m_s.projectInfo && m_s.projectInfo->InQuilletMode();
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<Zone> weakZone = zone;
    const QList<std::shared_ptr<ZoneArea>> allAreas = AllAreas(*zone);

    if (!viewer) {
        QObject::connect(addEntry(menu, "ZoneRenderer_Cut", VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cut)),
                         &QAction::triggered, menu, [this, zone] { fireAndForget(CutZone(zone)); });
        QObject::connect(addEntry(menu, "ZoneRenderer_Copy", VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Copy)),
                         &QAction::triggered, menu, [this, zone] { fireAndForget(m_s.pasteBoard->Copy(zone)); });
        QAction* paste = addEntry(menu, "ZoneRenderer_Paste", VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Paste));
        paste->setEnabled(m_s.pasteBoard && m_s.pasteBoard->CanPaste());
        QObject::connect(paste, &QAction::triggered, menu, [this] { fireAndForget(ZonePasteClick()); });
        menu->addSeparator();
        QAction* flag = addEntry(menu, "ZoneRenderer_PlaceFlag", VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Announcement));
        QObject::connect(flag, &QAction::triggered, menu, [this] {
            if (m_hooks.PlaceFlag)
                fireAndForget(m_hooks.PlaceFlag());
        });
    }
    menu->addSeparator();
    if (!viewer && allAreas.size() >= 5) {
        const bool allHidden = std::all_of(allAreas.begin(), allAreas.end(), [](const auto& a) { return a->LabelAlwaysHidden(); });
        QAction* labels = addEntry(menu, allHidden ? "ZoneRenderer_ShowAllAreaLabels" : "ZoneRenderer_HideAllAreaLabels");
        QObject::connect(labels, &QAction::triggered, menu, [this, zone] { ToggleAllLabels(zone); });
    }
    if (!viewer) {
        QAction* automatic = addEntry(menu, "ZoneRenderer_Position_automatically");
        automatic->setEnabled(area && area->ManualZonePosition().has_value());
        QObject::connect(automatic, &QAction::triggered, menu, [area] {
            if (area)
                area->SetManualZonePosition(std::nullopt);
        });
        QAction* hide = addEntry(menu, "ZoneRenderer_Hide_Label");
        hide->setCheckable(true);
        hide->setChecked(area && area->LabelAlwaysHidden());
        QObject::connect(hide, &QAction::toggled, menu, [area](bool checked) {
            if (area)
                area->SetLabelAlwaysHidden(checked);
        });
        menu->addSeparator();
    }
    if (!viewer && !quillet) {
        QAction* combine = addEntry(menu, "ZoneRenderer_Combine", VanrikFontIcon::CreateBitmapIcon(QStringLiteral("CombineZones")));
        combine->setEnabled(m_s.selection && m_s.selection->IsZoneSelected() && m_model
                            && m_model->InputState() == ViewInputState::Normal);
        QObject::connect(combine, &QAction::triggered, menu, [this, zone] { StartCombining(zone); });

        QMenu* system = menu->addMenu(VanrikFontIcon::CreateBitmapIcon(QStringLiteral("AddManySystems")),
                                      qtTrId("ZoneRenderer_AddElementToSystem"));
        system->setObjectName(QStringLiteral("ZoneRenderer_AddElementToSystem"));
        system->menuAction()->setObjectName(QStringLiteral("ZoneRenderer_AddElementToSystem"));
        QObject::connect(addEntry(system, "ZoneRenderer_All"), &QAction::triggered, menu,
                         [this, zone] { AssignToSystem(zone, nullptr); });
        system->addSeparator();
        QList<std::shared_ptr<PlanElementType>> types = GetTypesInZone(zone);
        QCollator collator;
        std::stable_sort(types.begin(), types.end(), [&](const auto& a, const auto& b) {
            return collator.compare(a->Name().value_or(QString()), b->Name().value_or(QString())) < 0;
        });
        for (const auto& type : types) {
            QAction* entry = system->addAction(AsTyped::Caption(type->Name().value_or(QString())));
            QObject::connect(entry, &QAction::triggered, menu, [this, zone, type] { AssignToSystem(zone, type); });
        }
        system->menuAction()->setEnabled(!m_s.elements->GetElementsInZone(zone.get()).empty() && m_s.selection
                                         && m_s.selection->IsSystemSelected() && m_model);

        if (!m_model)
            throw InvalidOperationError(QStringLiteral("Model is null"));
        QAction* deletePart = addEntry(menu, "ZoneRenderer_DeleteZonePart", QIcon(QStringLiteral(":/Images/ZoneDelete.png")));
        deletePart->setEnabled(allAreas.size() > 1);
        QObject::connect(deletePart, &QAction::triggered, menu, [this, zone, area] { DeleteZoneArea(zone, area); });
    }
    if (!viewer) {
        QAction* remove = addEntry(menu, "ZoneRenderer_DeleteZone", VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete));
        QObject::connect(remove, &QAction::triggered, menu, [this, zone] {
            if (m_model && !(m_s.projectInfo && m_s.projectInfo->InViewerMode()))
                m_model->DeleteZoneCommand()->Execute(VisualModel::CommandParameter(zone));
        });
        menu->addSeparator();
    }
    QAction* comments = addEntry(menu, "ZoneRenderer_Comments", VanrikFontIcon::CreateBitmapIcon(QStringLiteral("Comments")));
    // The comments are a tab of the zone's properties window.
    const bool windowAvailable = AuxWindowInstanceManager::CanOpen(WindowKind::ZoneProperties);
    comments->setEnabled(windowAvailable && m_model &&
                         m_model->OpenCommentProperties()->CanExecute(VisualModel::CommandParameter(zone)));
    QObject::connect(comments, &QAction::triggered, menu, [this, zone] {
        if (m_model)
            m_model->OpenCommentProperties()->Execute(VisualModel::CommandParameter(zone));
    });
    QAction* properties = addEntry(menu, "ZoneRenderer_Properties", VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties));
    properties->setEnabled(windowAvailable);
    QObject::connect(properties, &QAction::triggered, menu, [this, zone] {
        if (m_s.windows)
            fireAndForget(m_s.windows->OpenZonePropertiesPage(zone, std::nullopt, nullptr));
    });
}

QCoro::Task<void> ZoneRenderer::CutZone(std::shared_ptr<Zone> zone)
{
    if (!zone || !m_model)
        co_return;
    if (m_s.analytics && m_s.telemetry && !m_s.telemetry->TelemetryDisabled())
        m_s.analytics->TrackEvent(QStringLiteral("DeleteZone"));
    co_await m_s.pasteBoard->Cut(zone);
    if (!(m_s.projectInfo && m_s.projectInfo->InViewerMode()))
        co_await m_s.zones->Remove(zone);
    if (m_s.selection && m_s.selection->SelectedElement() == zone)
        m_s.selection->SetSelectedElement(nullptr);
}

QCoro::Task<void> ZoneRenderer::ZonePasteClick()
{
    if (!m_model || !m_model->SelectedFloor() || !m_s.pasteBoard)
        co_return;
    std::shared_ptr<ISelectable> item =
        co_await m_s.pasteBoard->PasteAtPosition(m_model->SelectedFloor(), m_hooks.ContextMenuOpenPosition(), true);
    if (m_s.selection)
        m_s.selection->SetSelectedElement(item);
}

void ZoneRenderer::ToggleAllLabels(const std::shared_ptr<Zone>& zone)
{
    const auto areas = AllAreas(*zone);
    const bool allHidden = std::all_of(areas.begin(), areas.end(), [](const auto& a) { return a->LabelAlwaysHidden(); });
    for (const auto& a : areas)
        a->SetLabelAlwaysHidden(!allHidden);
}

void ZoneRenderer::StartCombining(const std::shared_ptr<Zone>& zone)
{
    if (!m_model)
        return;
    m_model->SetInputState(ViewInputState::CombiningZones);
    m_hooks.SelectedZones().insert(zone);
    if (m_container)
        RepaintZones();
}

void ZoneRenderer::AssignToSystem(const std::shared_ptr<Zone>& zone, const std::shared_ptr<PlanElementType>& type)
{
    const std::shared_ptr<VanrikSystem> system = m_s.selection ? m_s.selection->SelectedSystem() : nullptr;
    if (!system || !zone)
        return;
    std::vector<std::shared_ptr<PlanElement>> matching;
    for (const auto& element : m_s.elements->GetElementsInZone(zone.get())) {
        if (!type || element->ElementType() == type)
            matching.push_back(element);
    }
    const bool anyOutside = std::any_of(matching.begin(), matching.end(),
                                        [&](const auto& e) { return e->MainSystem() != system; });
    for (const auto& element : matching) {
        if (anyOutside) {
            if (element->MainSystem() != system)
                element->setMainSystem(system);
        } else {
            element->setMainSystem(nullptr);
        }
    }
}

void ZoneRenderer::DeleteZoneArea(const std::shared_ptr<Zone>& zone, const std::shared_ptr<ZoneArea>& area)
{
    if (!m_model)
        throw InvalidOperationError(QStringLiteral("Model is null"));
    if (!m_model->SelectedFloor())
        throw InvalidOperationError(QStringLiteral("No Floor selected"));
    zone->DeleteZoneArea(m_model->SelectedFloor().get(), area);
    if (m_container)
        RepaintZones();
}

} // namespace vanrik
