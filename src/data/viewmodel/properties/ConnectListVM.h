#pragma once

#include "data/viewmodel/properties/PotentialConnectionsGroup.h"
#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/CollectionChange.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vanrik {

class ConnectionVM;
class IElementRepository;
class IMessageBoxService;
class IProjectInfo;
class ISelectable;
class IVanrikSelectionService;
class PlanElement;
class PlanElementType;
class PlanElementTypeVM;
class Sensor;
class VisualModel;

// The connection list of one open project: for the selected sensor (or actuator) every actuator (or sensor) of the
// project, grouped by element type, each with a tick that connects the pair, a search, an alarm-state selector and
// the commands copy, replace, remove and reset. Holds no connections of its own; the rows read and write the model.
class ConnectListVM : public ViewModelBase
{
public:
    static constexpr const char* GroupedPotentialConnectionsProperty = "GroupedPotentialConnections";
    static constexpr const char* SearchTextProperty = "SearchText";
    static constexpr const char* SearchBarLabelProperty = "SearchBarLabel";
    static constexpr const char* AlarmStateComboBoxSelectedItemProperty = "AlarmStateComboBoxSelectedItem";
    static constexpr const char* HasMoreThanOneAlarmStateProperty = "HasMoreThanOneAlarmState";
    static constexpr const char* ShowRestoreConnectionsProperty = "ShowRestoreConnections";
    static constexpr const char* SidebarHiddenProperty = "SidebarHidden";

    // ArgumentNullError "vm" without a visual model.
    ConnectListVM(std::shared_ptr<VisualModel> vm, std::shared_ptr<IVanrikSelectionService> selection,
                  std::shared_ptr<IMessageBoxService> messages, std::shared_ptr<IElementRepository> elements,
                  std::shared_ptr<IProjectInfo> projectInfo);
    ~ConnectListVM() override;

    const std::vector<PotentialConnectionsGroup>& GroupedPotentialConnections() const noexcept { return m_groups; }
    const QString& SearchText() const noexcept { return m_searchText; }
    void SetSearchText(const QString& value);
    QString SearchBarLabel() const;
    ObservableCollection<std::shared_ptr<PlanElement>>& SelectedAndChildren() noexcept { return m_selectedAndChildren; }
    std::shared_ptr<PlanElement> AlarmStateComboBoxSelectedItem() const;
    bool HasMoreThanOneAlarmState() const { return m_selectedAndChildren.Count() > 1; }
    bool ShowRestoreConnections() const;
    bool SidebarHidden() const;

    const std::shared_ptr<ManualRelayCommand>& CopyConnectionsCommand();
    const std::shared_ptr<ManualRelayCommand>& ReplaceConnectionsCommand();
    const std::shared_ptr<ManualRelayCommand>& DeleteConnectionsCommand();
    const std::shared_ptr<ManualRelayCommand>& RestoreConnectionsCommand();

    // What the commands run, awaitable.
    void CopyConnections();
    QCoro::Task<void> ReplaceConnections();
    QCoro::Task<void> DeleteConnections();
    QCoro::Task<void> RestoreConnections();

    // Ends the connecting mode: the sidebar comes back and the plan returns to the normal input state.
    void CloseList();
    // A pick of the alarm-state selector: a top-level element becomes the selection, a child alarm state the
    // selected sub-element.
    void SelectElement(const std::shared_ptr<PlanElement>& element);
    // A click on a group's tick: all connected → all off, none → all on (child actuators left out), else check.
    static void ChangeAllGroupRelationship(const PotentialConnectionsGroup& group, bool check);
    // ArgumentError "Must be of type ConnectionVM" / "ConnectWith is null" (parameter "o") for no row or no partner.
    bool FilterPotentialConnections(const std::shared_ptr<ConnectionVM>& item) const;

    // Recomputes the group ticks of rows that changed; runs by itself once per event-loop turn.
    void FlushRowChanges();
    // All rows of the last rebuild (and those added since), in creation order.
    const std::vector<std::shared_ptr<ConnectionVM>>& Rows() const noexcept { return m_rows; }

    // A property of one row changed: one subscription follows every row, however many there are.
    Signal<const std::shared_ptr<ConnectionVM>&, const QString&> RowPropertyChanged;

private:
    void UpdateList(const CollectionChange<std::shared_ptr<PlanElement>>* change);
    void RefreshGroupedPotentialConnections();
    void clearRows();
    void addRowsFor(const std::shared_ptr<PlanElement>& partner, const std::shared_ptr<PlanElement>& edited);
    void addRow(const std::shared_ptr<PlanElement>& partner, const std::shared_ptr<PlanElement>& edited);
    void SmartUpdateList(const std::shared_ptr<PlanElementTypeVM>& group);
    void rowChanged(const std::shared_ptr<ConnectionVM>& row);
    void UpdateCommandIsEnabled();
    void observe(const std::shared_ptr<Sensor>& sensor);
    void onSelectionChanged();
    void afterCommand();
    bool writable() const;
    std::shared_ptr<PlanElement> selectedPlanElement() const;
    std::shared_ptr<PlanElement> editedElement() const;
    bool replaceAllowed() const;

    std::shared_ptr<VisualModel> m_vm;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IProjectInfo> m_projectInfo;

    std::vector<PotentialConnectionsGroup> m_groups;
    QString m_searchText;
    ObservableCollection<std::shared_ptr<PlanElement>> m_selectedAndChildren;
    std::vector<std::shared_ptr<ConnectionVM>> m_rows;
    std::vector<ScopedConnection> m_rowConnections;
    std::unordered_map<const PlanElementType*, std::shared_ptr<PlanElementTypeVM>> m_groupMap;
    std::vector<std::shared_ptr<PlanElementTypeVM>> m_dirtyGroups;
    bool m_flushQueued = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::shared_ptr<ManualRelayCommand> m_copy, m_replace, m_delete, m_restore;
    ScopedConnection m_observedSensor;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
