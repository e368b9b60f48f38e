#pragma once

#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QByteArray>
#include <QMargins>
#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class ActorCategory;
class IElementRepository;
class IElementTypeRepository;
class IProjectInfo;
class ISelectable;
class ITagRepository;
class IVanrikSelectionService;
class PlanElement;
class Sensor;
class VanrikSystem;
class VisualModel;

// One system as the sidebar's rows and the system properties window show it: counts, connections with the
// selection, the two system commands and the in-place editor of its name, parent and category.
class VanrikSystemVM : public ViewModelBase
{
public:
    static constexpr const char* SelectedElementProperty = "SelectedElement";
    static constexpr const char* InEditingModeProperty = "InEditingMode";
    static constexpr const char* IsSubSystemCheckedProperty = "IsSubSystemChecked";
    static constexpr const char* EditingSelectedParentSystemProperty = "EditingSelectedParentSystem";
    static constexpr const char* ConnectedElementsWithSelectionProperty = "ConnectedElementsWithSelection";
    static constexpr const char* CategoryProperty = "Category";
    static constexpr const char* IsSelectedProperty = "IsSelected";
    static constexpr const char* IsEditableSelectedProperty = "IsEditableSelected";
    static constexpr const char* SelectionIsPartOfSystemProperty = "SelectionIsPartOfSystem";
    static constexpr const char* ShowNumberOfElementsInSystemProperty = "ShowNumberOfElementsInSystem";
    static constexpr const char* ShowConnectedElementsNumberProperty = "ShowConnectedElementsNumber";
    static constexpr const char* AllConnectedProperty = "AllConnected";
    static constexpr const char* ConnectingElementsProperty = "ConnectingElements";
    static constexpr const char* AllParentsSystemListProperty = "AllParentsSystemList";
    static constexpr const char* NumberOfSensorsProperty = "NumberOfSensors";
    static constexpr const char* NumberOfActuatorsProperty = "NumberOfActuators";
    static constexpr const char* NumberOfTriggerPatternsProperty = "NumberOfTriggerPatterns";

    VanrikSystemVM(std::shared_ptr<VanrikSystem> system, std::shared_ptr<IElementRepository> elements,
                   std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<IVanrikSelectionService> selection,
                   std::shared_ptr<VisualModel> visualModel, std::shared_ptr<ITagRepository> tags,
                   std::shared_ptr<IProjectInfo> projectInfo);
    ~VanrikSystemVM() override;

    const std::shared_ptr<VanrikSystem>& TheSystem() const noexcept { return m_system; }

    const std::shared_ptr<ISelectable>& SelectedElement() const noexcept { return m_selectedElement; }
    void setSelectedElement(std::shared_ptr<ISelectable> value);

    // Cleared by the owner before it drops the row, so that a list tearing down cannot write into the system.
    bool IsActive = true;

    bool InEditingMode() const noexcept { return m_inEditingMode; }
    // Leaving edit mode saves or reverts the edit.
    void setInEditingMode(bool value);
    bool IsSubSystemChecked() const noexcept { return m_isSubSystemChecked; }
    void setIsSubSystemChecked(bool value);
    const std::shared_ptr<VanrikSystem>& EditingSelectedParentSystem() const noexcept { return m_editingParent; }
    void setEditingSelectedParentSystem(std::shared_ptr<VanrikSystem> value);

    int ConnectedElementsWithSelection() const noexcept { return m_connected; }
    ObservableCollection<std::shared_ptr<ActorCategory>>& AllActorCategories() noexcept { return m_categories; }

    // Raised after the system's name changed and the editing state was taken from it again.
    Signal<> EditingStateResetByBackend;

    std::shared_ptr<ActorCategory> Category() const;
    void setCategory(std::shared_ptr<ActorCategory> value);
    bool IsSelected() const;
    bool IsEditableSelected() const;
    bool SelectionIsPartOfSystem() const;
    bool ShowNumberOfElementsInSystem() const { return SelectionIsPartOfSystem() && !m_inEditingMode; }
    bool ShowConnectedElementsNumber() const { return m_connected > 0; }
    bool AllConnected() const;
    bool WouldRemoveConnections() const;
    bool InEditableViewerMode() const;
    bool ConnectingElements() const;
    void setConnectingElements(bool value);
    QMargins SubSystemMargin() const;
    std::vector<std::shared_ptr<VanrikSystem>> AllParentsSystemList() const;
    QString NumberOfSensors() const;
    QString NumberOfActuators() const;
    QString NumberOfTriggerPatterns() const;

    const std::shared_ptr<ManualRelayCommand>& AssignSystemToSelection();
    const std::shared_ptr<ManualRelayCommand>& ConnectToSystemAll();

    void TriggerRecountOfInfo();
    // Distinct sets of the system's actuators that the sensors trigger; -1 when the system has no actuator.
    static int CalculateNumTriggerPatterns(const std::vector<std::shared_ptr<Sensor>>& sensors,
                                           const VanrikSystem& system);
    void RefreshFilteredCategories();
    void SaveOrRevertEditingState();
    void Dispose();

private:
    bool writable() const;
    std::shared_ptr<PlanElement> selectedPlanElement() const;
    void resetEditingStateFromName();
    void recountConnected();
    void listenToSelectedSensor();
    void refreshCommands();
    std::vector<std::shared_ptr<PlanElement>> systemElements() const;

    std::shared_ptr<VanrikSystem> m_system;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<VisualModel> m_model;
    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IProjectInfo> m_projectInfo;

    std::shared_ptr<ISelectable> m_selectedElement;
    bool m_inEditingMode = false;
    bool m_isSubSystemChecked = false;
    std::shared_ptr<VanrikSystem> m_editingParent;
    int m_connected = 0;
    ObservableCollection<std::shared_ptr<ActorCategory>> m_categories;
    std::shared_ptr<ManualRelayCommand> m_assign;
    std::shared_ptr<ManualRelayCommand> m_connectAll;
    bool m_disposed = false;

    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_selectedTags;
    std::vector<ScopedConnection> m_selectedSensorConnections;
};

} // namespace vanrik
