#pragma once

#include "app/canvas/ZonePolygonItem.h"
#include "data/viewmodel/canvas/DrawingCanvasZoneVM.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <QVector2D>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class QGraphicsScene;
class QGraphicsSceneContextMenuEvent;
#include <QMenu>

namespace vanrik {

class IContext;
class IDrawingCanvasSettings;
class IElementRepository;
class IOpenDudazaWindowService;
class IPasteBoardService;
class IProjectInfo;
class ISelectable;
class IVanrikAnalytics;
class IVanrikSelectionService;
class IVanrikTelemetry;
class IZoneRepository;
class PlanElement;
class PlanElementType;
class SelectedZoneAdorner;
class VisualModel;
class Zone;
class ZoneArea;
class ZoneLabelAdorner;

// Paints the zones of the shown floor on the plan scene: one polygon per area, the editing adorner on the
// selected zone's areas and a label on every area. It outlines the zones of the selected element, toggles zones
// while zones are combined, and offers the zone menu.
class ZoneRenderer
{
public:
    struct Services
    {
        std::shared_ptr<IContext> context;
        std::shared_ptr<IPasteBoardService> pasteBoard;
        std::shared_ptr<IVanrikSelectionService> selection;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
        std::shared_ptr<IOpenDudazaWindowService> windows;
        std::shared_ptr<IVanrikTelemetry> telemetry;
        std::shared_ptr<IVanrikAnalytics> analytics;
    };

    // What the renderer asks of the canvas view model.
    struct ViewModelHooks
    {
        // The zones chosen while zones are combined.
        std::function<std::unordered_set<std::shared_ptr<Zone>>&()> SelectedZones;
        // Where the last context menu was opened, canvas units.
        std::function<QVector2D()> ContextMenuOpenPosition;
        std::function<QCoro::Task<void>()> PlaceFlag;
    };

    // The stroke of a polygon: wide and dashed while it holds the selected element.
    static constexpr double kRelatedStroke = 4.5;
    static constexpr double kStroke = 2.0;

    explicit ZoneRenderer(Services services);
    ~ZoneRenderer();

    std::shared_ptr<VisualModel> Model() const { return m_model; }
    void SetModel(std::shared_ptr<VisualModel> model) { m_model = std::move(model); }
    void SetContainer(QGraphicsScene* container) { m_container = container; }
    QGraphicsScene* Container() const { return m_container; }
    void SetViewModelHooks(ViewModelHooks hooks);

    void RepaintZones();
    void PaintZone(const std::shared_ptr<Zone>& zone, QGraphicsScene* container = nullptr);
    void ClearZones(QGraphicsScene* container);
    void UpdateSelection(const std::shared_ptr<ISelectable>& oldSelection, const std::shared_ptr<ISelectable>& newSelection);
    void AdornRelatedZones(const std::shared_ptr<PlanElement>& element);
    QList<std::shared_ptr<PlanElementType>> GetTypesInZone(const std::shared_ptr<Zone>& zone) const;

    // Null when building failed; the failure then went to crash reporting as a handled one.
    QMenu* CreateZoneContextMenu(const std::shared_ptr<Zone>& zone, const std::shared_ptr<ZoneArea>& area);
    QCoro::Task<void> ZonePasteClick();
    // The zone menu for a context request at a scene point on `sender` (a polygon or a label).
    void ContextRequested(QGraphicsItem* sender, QGraphicsSceneContextMenuEvent* event);
    QMenu* CurrentMenu() const { return m_currentMenu; }

    // The polygons painted last, by area.
    const std::map<const ZoneArea*, ZonePolygonItem*>& Polygons() const noexcept { return m_polygons; }
    const std::vector<SelectedZoneAdorner*>& SelectionAdorners() const noexcept { return m_selectionAdorners; }
    const std::vector<ZoneLabelAdorner*>& LabelAdorners() const noexcept { return m_labelAdorners; }

    // A press on a polygon that the renderer did not consume; every release on a polygon.
    Signal<ZonePolygonItem*, QGraphicsSceneMouseEvent*> ZoneMousePressed;
    Signal<ZonePolygonItem*, QGraphicsSceneMouseEvent*> ZoneMouseReleased;

    // Menu actions.
    QCoro::Task<void> CutZone(std::shared_ptr<Zone> zone);
    void ToggleAllLabels(const std::shared_ptr<Zone>& zone);
    void StartCombining(const std::shared_ptr<Zone>& zone);
    void AssignToSystem(const std::shared_ptr<Zone>& zone, const std::shared_ptr<PlanElementType>& type);
    void DeleteZoneArea(const std::shared_ptr<Zone>& zone, const std::shared_ptr<ZoneArea>& area);

    // Every area of the zone on all floors.
    static QList<std::shared_ptr<ZoneArea>> AllAreas(const Zone& zone);
    // The z-value of an area's polygon: smaller zones above larger ones.
    static double ZValueFor(const ZoneArea& area);

private:
    void polygonMouseDown(ZonePolygonItem* sender, QGraphicsSceneMouseEvent* event);
    std::shared_ptr<Zone> owningZone(const ZoneArea* area) const;
    void selectedElementChanged(const std::shared_ptr<PlanElement>& element);
    void retire(QGraphicsItem* item, QGraphicsScene* container);
    void flushRetired();
    void buildMenu(QMenu* menu, const std::shared_ptr<Zone>& zone, const std::shared_ptr<ZoneArea>& area);

    Services m_s;
    ViewModelHooks m_hooks;
    std::unordered_set<std::shared_ptr<Zone>> m_ownChoice;
    std::shared_ptr<VisualModel> m_model;
    QGraphicsScene* m_container = nullptr;
    std::map<const ZoneArea*, ZonePolygonItem*> m_polygons;
    std::vector<SelectedZoneAdorner*> m_selectionAdorners;
    std::vector<ZoneLabelAdorner*> m_labelAdorners;
    std::vector<QGraphicsItem*> m_retired;
    QPointer<QMenu> m_currentMenu;
    std::shared_ptr<PlanElement> m_watchedElement;
    std::vector<ScopedConnection> m_elementConnections;
    ScopedConnection m_settingsConnection;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
