#pragma once

#include "data/viewmodel/properties/ManualZoneEntry.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <memory>

namespace vanrik {

class IProjectInfo;
class IZoneRepository;
class PlanElement;

// Every zone of the project with a check box that is on while the element lies in the zone, in the natural
// order of the zone names; editable while the element's manual override is on and the project is writable.
class ManualZonesVM : public ViewModelBase
{
public:
    static constexpr const char* TargetElementProperty = "TargetElement";

    ManualZonesVM(std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IProjectInfo> projectInfo);
    ~ManualZonesVM() override;

    ObservableCollection<std::shared_ptr<ManualZoneEntry>>& Entries() noexcept { return m_entries; }
    const std::shared_ptr<PlanElement>& TargetElement() const noexcept { return m_target; }
    // None keeps the list as it is.
    void setTargetElement(std::shared_ptr<PlanElement> value);
    void UpdateZones();
    void Dispose();

private:
    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<PlanElement> m_target;
    ObservableCollection<std::shared_ptr<ManualZoneEntry>> m_entries;
    bool m_disposed = false;
    ScopedConnection m_zoneAddedOrRemoved;
    ScopedConnection m_targetChanged;
    ScopedConnection m_targetZonesChanged;
};

} // namespace vanrik
