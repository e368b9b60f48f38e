#pragma once

#include "data/export/EqualElementsHolder.h"
#include "data/viewmodel/project/DragFromDrawerArgs.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/project/InputStateAboutToChangeEventArgs.h"
#include "data/viewmodel/project/ViewInputState.h"
#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QVector2D>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QObject;

namespace vanrik {

class Floor;
class IAlarmStateChooser;
class ICreateElementService;
class IDrawingCanvasSettings;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class ILogger;
class IMessageBoxService;
class IOpenDudazaWindowService;
class IPasteBoardService;
class IPlanFlagRepository;
class IProjectInfo;
class IProjectRepository;
class ISelectable;
class ITagRepository;
class IVanrikAnalytics;
class IVanrikSelectionService;
class IZoneRepository;
class PlanElement;
class PlanFlag;
class Project;
class Sensor;
class VisualModel;
class Zone;

// Everything of the project scope the canvas view model works with. Analytics and logger may be none.
struct DrawingCanvasVMServices
{
    std::shared_ptr<IZoneRepository> zones;
    std::shared_ptr<IElementRepository> elements;
    std::shared_ptr<IElementTypeRepository> types;
    std::shared_ptr<IFloorRepository> floors;
    std::shared_ptr<ITagRepository> tags;
    std::shared_ptr<IPlanFlagRepository> flags;
    std::shared_ptr<IProjectRepository> project;
    std::shared_ptr<IVanrikSelectionService> selection;
    std::shared_ptr<IMessageBoxService> messages;
    std::shared_ptr<IOpenDudazaWindowService> windows;
    std::shared_ptr<ICreateElementService> create;
    std::shared_ptr<IPasteBoardService> pasteBoard;
    std::shared_ptr<IAlarmStateChooser> alarmStates;
    std::shared_ptr<IProjectInfo> projectInfo;
    std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
    std::shared_ptr<IVanrikAnalytics> analytics;
    std::shared_ptr<ILogger> logger;
};

// The logic behind the plan canvas of one project window: the zones of the shown floor, the elements dimmed
// while connecting, the zones chosen for combining, the veto on leaving an unfinished zone, the reactions to
// mode changes, the drops of types, drawer elements and the flag tool, and the "wired alike" test.
class DrawingCanvasVM : public ViewModelBase, public std::enable_shared_from_this<DrawingCanvasVM>
{
public:
    using ElementPtr = std::shared_ptr<PlanElement>;
    using ZonePtr = std::shared_ptr<Zone>;

    static constexpr const char* ModelProperty = "Model";
    static constexpr const char* ZonesProperty = "Zones";
    static constexpr const char* NoZonesProperty = "NoZones";
    static constexpr const char* NotInViewerModeProperty = "NotInViewerMode";
    static constexpr const char* IsFileWriteableProperty = "IsFileWriteable";
    static constexpr const char* ShowInsertPlanButtonProperty = "ShowInsertPlanButton";
    static constexpr const char* ProjectProperty = "Project";
    static constexpr const char* LastFocusedBoxDescriptionProperty = "LastFocusedBoxDescription";
    static constexpr const char* CreateLocationBasedCommentLabelProperty = "CreateLocationBasedCommentLabel";

    explicit DrawingCanvasVM(DrawingCanvasVMServices services);
    ~DrawingCanvasVM() override;

    // --- state ---
    const std::shared_ptr<VisualModel>& Model() const noexcept { return m_model; }
    void SetModel(std::shared_ptr<VisualModel> value);

    std::unordered_set<ElementPtr>& HiddenPlanElements() noexcept { return m_hidden; }
    const std::unordered_set<ElementPtr>& HiddenPlanElements() const noexcept { return m_hidden; }
    std::unordered_set<ZonePtr>& SelectedZones() noexcept { return m_selectedZones; }
    const ObservableCollection<ZonePtr>& Zones() const noexcept { return m_zones; }
    bool NoZones() const noexcept { return m_zones.Count() == 0; }
    bool NotInViewerMode() const;
    bool IsFileWriteable() const;
    bool ShowInsertPlanButton() const;
    const std::shared_ptr<IPasteBoardService>& Pasteboard() const noexcept { return m_s.pasteBoard; }
    std::shared_ptr<vanrik::Project> Project() const;

    QVector2D ContextMenuOpenPosition() const noexcept { return m_contextMenuOpenPosition; }
    void SetContextMenuOpenPosition(const QVector2D& value) { m_contextMenuOpenPosition = value; }
    const QString& LastFocusedBoxDescription() const noexcept { return m_lastFocusedBoxDescription; }
    void SetLastFocusedBoxDescription(const QString& value)
    {
        Set(m_lastFocusedBoxDescription, value, LastFocusedBoxDescriptionProperty);
    }
    QString CreateLocationBasedCommentLabel() const;

    // The drop of an in-app drag over the canvas. Parameter: a DragFromDrawerArgs or DragFromSidebarArgs whose
    // Position is in canvas units. Runs on its own; failures go to the unhandled-failure handler.
    const std::shared_ptr<ManualRelayCommand>& DrawingCanvasDrop();

    // --- operations ---
    void UpdateZones();
    void StartSelectingZones(const ZonePtr& zone);
    void AddAllButSelectedToHiddenList(const ElementPtr& element);

    // Called from the editor's InputStateAboutToChange. Decides at once, before the first suspension: sets
    // Cancel of the arguments when leaving the corner mode with an unfinished zone, then asks what to do.
    // While that question is open every further request to leave is vetoed without asking again.
    QCoro::Task<bool> StateTransitionIsAllowed(ViewInputState oldState, ViewInputState newState,
                                               InputStateAboutToChangeEventArgs& args);
    // Called from the editor's InputStateChanged with the current selection; the anchor is the widget or item
    // that asked for the change when the caller knows it. Answers whether elements were hidden before.
    QCoro::Task<bool> ProcessInputStateChanged(ViewInputState oldState, ViewInputState newState,
                                               std::shared_ptr<ISelectable> selected, QObject* anchor = nullptr);

    // The system drop: an element out of the drawer, or a new element of the type.
    QCoro::Task<void> DropElement(ElementPtr element, QVector2D position, std::optional<Guid> typeId);
    QCoro::Task<void> DrawingCanvasDropAsync(QVariant payload);
    QCoro::Task<void> PlaceFlag();

    // "Wired alike": of the same kind with the same connections, child alarm states included. The rule needs no
    // canvas: the drawer asks it for its tiles as the plan does for its symbols.
    static bool ShouldSetIsSameProperty(const ElementPtr& element, const ElementPtr& selected,
                                        const std::vector<std::shared_ptr<Sensor>>& allSensors);

    // The selection's side of the test, built once for a pass over many elements.
    struct EqualityProbe
    {
        ElementPtr selected;
        bool selectedIsSensor = false;
        std::vector<std::shared_ptr<Sensor>> sensorsAndChildren; // only filled for an actuator
        // For an actuator: the sensor alarm states that trigger each actuator, in the order of sensorsAndChildren,
        // so comparing an actuator costs its own connections rather than a pass over every sensor.
        std::unordered_map<const PlanElement*, std::vector<ElementPtr>> triggeredBy;
        EqualElementsHolder key;
    };
    static EqualityProbe MakeEqualityProbe(const ElementPtr& selected,
                                           const std::vector<std::shared_ptr<Sensor>>& allSensors);
    static bool ShouldSetIsSameProperty(const ElementPtr& element, const EqualityProbe& probe);

    void Dispose();

private:
    void onOwnPropertyChanged(const QString& name);
    bool refusesEdits() const;
    void selectAndReveal(const ElementPtr& element);
    QCoro::Task<bool> askAboutUnfinishedZone(ZonePtr zone);

    DrawingCanvasVMServices m_s;
    std::shared_ptr<VisualModel> m_model;
    std::unordered_set<ElementPtr> m_hidden;
    std::unordered_set<ZonePtr> m_selectedZones;
    ObservableCollection<ZonePtr> m_zones;
    QVector2D m_contextMenuOpenPosition;
    QString m_lastFocusedBoxDescription;
    std::shared_ptr<ManualRelayCommand> m_drop;
    bool m_askingAboutZone = false;
    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_modelConnections;
    // Off once the canvas is gone: what is placed while the project closes touches nothing of it afterwards.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
