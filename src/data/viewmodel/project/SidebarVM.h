#pragma once

#include "data/viewmodel/properties/ActortypeGroup.h"
#include "data/viewmodel/properties/SensortypeGroup.h"
#include "data/viewmodel/project/TabState.h"
#include "data/viewmodel/properties/TempSystem.h"
#include "data/viewmodel/properties/VanrikSystemVM.h"
#include "utility/ManualRelayCommand.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QStringList>
#include <QVector2D>
#include <memory>
#include <vector>

namespace vanrik {

class Actortype;
class IAppSettings;
class ICreateElementService;
class IDrawingCanvasSettings;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IFocusService;
class ILogger;
class IMessageBoxService;
class IOpenDudazaWindowService;
class IPlanFlagRepository;
class IProjectInfo;
class IStateSaver;
class IStateSaverFactory;
class ITagRepository;
class IVanrikSelectionService;
class PlanElementType;
class Sensortype;
class VisualModel;

struct SidebarVMServices
{
    std::shared_ptr<VisualModel> model;
    std::shared_ptr<IOpenDudazaWindowService> windows;
    std::shared_ptr<ITagRepository> tags;
    std::shared_ptr<IElementTypeRepository> types;
    std::shared_ptr<IVanrikSelectionService> selection;
    std::shared_ptr<IElementRepository> elements;
    std::shared_ptr<IStateSaverFactory> stateSavers;
    std::shared_ptr<ICreateElementService> create;
    std::shared_ptr<IMessageBoxService> messages;
    std::shared_ptr<IProjectInfo> projectInfo;
    std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
    std::shared_ptr<IAppSettings> settings;
    std::shared_ptr<IPlanFlagRepository> flags;
    std::shared_ptr<IFocusService> focus;
    std::shared_ptr<IFloorRepository> floors;
    std::shared_ptr<ILogger> logger;
};

// The sidebar of a project window: which element types it offers and how they are grouped, the search of the
// actuator list, the accordion of sections on the window's tab, the per-user view state, placing a type or a
// flag in the middle of the plan, and the systems section (list, new-system form, delete, merge, duplicate).
class SidebarVM : public ViewModelBase
{
public:
    static constexpr const char* SensorSelectedViewProperty = "SensorSelectedView";
    static constexpr const char* ActuatorSelectedViewProperty = "ActuatorSelectedView";
    static constexpr const char* ActuatorSearchTermProperty = "ActuatorSearchTerm";
    static constexpr const char* SensorGridIsVisibleProperty = "SensorGridIsVisible";
    static constexpr const char* SensorListIsVisibleProperty = "SensorListIsVisible";
    static constexpr const char* ActuatorGridIsVisibleProperty = "ActuatorGridIsVisible";
    static constexpr const char* ActuatorListIsVisibleProperty = "ActuatorListIsVisible";
    static constexpr const char* SearchBarPlaceholderProperty = "SearchBarPlaceholder";
    static constexpr const char* ActorCategoryNamesProperty = "ActorCategoryNames";
    static constexpr const char* ActuatorExpandedProperty = "ActuatorExpanded";
    static constexpr const char* SensorExpandedProperty = "SensorExpanded";
    static constexpr const char* SystemsExpandedProperty = "SystemsExpanded";
    static constexpr const char* LayersExpandedProperty = "LayersExpanded";
    static constexpr const char* WarningExpandedProperty = "WarningExpanded";
    static constexpr const char* DebugExpandedProperty = "DebugExpanded";
    static constexpr const char* ShowNewSystemFormProperty = "ShowNewSystemForm";
    static constexpr const char* ShowCreateNewSystemButtonProperty = "ShowCreateNewSystemButton";
    static constexpr const char* NewSystemNameInvalidProperty = "NewSystemNameInvalid";
    static constexpr const char* NewTempSystemProperty = "NewTempSystem";
    static constexpr const char* SelectedSystemVMProperty = "SelectedSystemVM";
    static constexpr const char* HasSystemsProperty = "HasSystems";

    using SensortypePtr = std::shared_ptr<Sensortype>;
    using ActortypePtr = std::shared_ptr<Actortype>;
    using SystemVMPtr = std::shared_ptr<VanrikSystemVM>;

    struct SensorLists
    {
        std::vector<SensortypePtr> flat;
        std::vector<SensortypeGroup> groups;
    };
    struct ActuatorLists
    {
        std::vector<ActortypePtr> flat;
        std::vector<ActortypeGroup> groups;
    };

    explicit SidebarVM(SidebarVMServices services);
    ~SidebarVM() override;

    // --- type lists ---
    int SensorSelectedView() const noexcept { return m_sensorSelectedView; }
    void setSensorSelectedView(int value) { Set(m_sensorSelectedView, value, SensorSelectedViewProperty); }
    int ActuatorSelectedView() const noexcept { return m_actuatorSelectedView; }
    void setActuatorSelectedView(int value) { Set(m_actuatorSelectedView, value, ActuatorSelectedViewProperty); }
    const NText& ActuatorSearchTerm() const noexcept { return m_actuatorSearchTerm; }
    void setActuatorSearchTerm(const NText& value) { Set(m_actuatorSearchTerm, value, ActuatorSearchTermProperty); }
    bool SensorGridIsVisible() const { return m_sensorSelectedView == 0; }
    bool SensorListIsVisible() const { return m_sensorSelectedView == 1; }
    bool ActuatorGridIsVisible() const { return m_actuatorSelectedView == 0; }
    bool ActuatorListIsVisible() const { return m_actuatorSelectedView == 1; }
    QString SearchBarPlaceholder() const;
    bool ShowDebugMenu() const;
    const std::shared_ptr<VisualModel>& ParentViewModel() const noexcept { return m_s.model; }
    QStringList ActorCategoryNames() const;

    bool OnlyNonHiddenElements(const PlanElementType& type) const;
    bool OnlyNonFilteredElements(const PlanElementType& type) const;
    // The actuator lists' filter: availability, then hidden, then search.
    bool OnlyNonHiddenAndFilteredActortypes(const Actortype& type) const;
    // The flat and the grouped lists, built whole from a snapshot of the repository.
    SensorLists BuildSensorLists() const;
    ActuatorLists BuildActuatorLists() const;

    // --- accordion ---
    bool ActuatorExpanded() const { return expanded(TabState::InsertActor); }
    bool SensorExpanded() const { return expanded(TabState::InsertSensor); }
    bool SystemsExpanded() const { return expanded(TabState::Systems); }
    bool LayersExpanded() const { return expanded(TabState::Layers); }
    bool WarningExpanded() const { return expanded(TabState::Review); }
    bool DebugExpanded() const { return expanded(TabState::Debug); }
    // Collapsing leaves the tab as it is.
    void SetTab(TabState tab, bool isExpanded);
    void NotifyTabStateChanged();

    // --- commands ---
    const std::shared_ptr<ManualRelayCommand>& AddZoneCommand();
    const std::shared_ptr<ManualRelayCommand>& OpenExportWindow();
    QCoro::Task<void> OpenDocumentation();
    // Kind as in DragFromSidebarArgs; a new element of the type, or a flag, in the middle of the visible plan.
    QCoro::Task<void> AddElementCentered(std::int32_t kind, std::shared_ptr<PlanElementType> type);
    QVector2D CoalesceToOnPlan(QVector2D point) const;

    void SaveState();
    void RestoreState();
    void Dispose();

    // --- systems ---
    ObservableCollection<SystemVMPtr>& Systems() noexcept { return m_systems; }
    ObservableCollection<SystemVMPtr>& SuperSystems() noexcept { return m_superSystems; }
    bool HasSystems() const { return m_systems.Count() > 0; }
    SystemVMPtr SelectedSystemVM() const;
    void setSelectedSystemVM(const SystemVMPtr& value);
    bool ShowNewSystemForm() const noexcept { return m_showNewSystemForm; }
    void setShowNewSystemForm(bool value);
    bool ShowCreateNewSystemButton() const;
    bool NewSystemNameInvalid() const noexcept { return m_newSystemNameInvalid; }
    void setNewSystemNameInvalid(bool value) { Set(m_newSystemNameInvalid, value, NewSystemNameInvalidProperty); }
    const std::shared_ptr<TempSystem>& NewTempSystem() const noexcept { return m_newTempSystem; }
    void setNewTempSystem(std::shared_ptr<TempSystem> value);
    Signal<const SystemVMPtr&> FocusOnElementNeeded;

    void GenerateGroupedSystems();
    QCoro::Task<bool> CreateSystem(std::shared_ptr<TempSystem> form);
    QCoro::Task<void> AddNewSystem();
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem> system);
    QCoro::Task<void> MergeSystems(std::shared_ptr<VanrikSystem> system);
    QCoro::Task<void> DuplicateSystem(std::shared_ptr<VanrikSystem> system);

private:
    bool expanded(TabState tab) const;
    bool inViewerMode() const;
    bool writable() const;
    bool quillet() const;
    bool availableHere(const PlanElementType& type) const;
    QString candidateName(const TempSystem& form) const;
    void validateNewSystemName();
    void onProjectInfoChanged(const QString& name);

    SidebarVMServices m_s;
    std::shared_ptr<IStateSaver> m_stateSaver;
    int m_sensorSelectedView = 0;
    int m_actuatorSelectedView = 0;
    NText m_actuatorSearchTerm;
    bool m_showNewSystemForm = false;
    bool m_newSystemNameInvalid = false;
    std::shared_ptr<TempSystem> m_newTempSystem;
    ObservableCollection<SystemVMPtr> m_systems;
    ObservableCollection<SystemVMPtr> m_superSystems;
    std::shared_ptr<ManualRelayCommand> m_addZone;
    std::shared_ptr<ManualRelayCommand> m_openExport;
    bool m_disposed = false;

    ScopedConnection m_formConnection;
    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_disposableConnections;
};

} // namespace vanrik
