#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class PlanElement;
class Zone;

// One zone of the manual zone list: whether the element lies in it, and a check box that puts it there.
class ManualZoneEntry : public ViewModelBase
{
public:
    static constexpr const char* IsConnectedProperty = "IsConnected";
    static constexpr const char* ShouldBeEnabledProperty = "ShouldBeEnabled";
    static constexpr const char* ZoneIsOnFloorProperty = "ZoneIsOnFloor";

    ManualZoneEntry(std::shared_ptr<vanrik::Zone> zone, std::shared_ptr<PlanElement> element, bool isConnected,
                    bool projectHasMoreThanOneFloor, bool readOnly);
    ~ManualZoneEntry() override;

    const std::shared_ptr<vanrik::Zone>& Zone() const noexcept { return m_zone; }
    bool IsConnected() const noexcept { return m_isConnected; }
    // Adds the zone to the element's zones or takes it out; does not look at ShouldBeEnabled.
    void setIsConnected(bool value);
    void IsConnectedMayHaveChanged();
    bool ProjectHasMoreThanOneFloor() const noexcept { return m_projectHasMoreThanOneFloor; }
    bool ShouldBeEnabled() const;
    // The short names of the zone's floors in floor order; none for a zone on no floor.
    NText ZoneIsOnFloor() const;

private:
    std::shared_ptr<vanrik::Zone> m_zone;
    std::weak_ptr<PlanElement> m_element;
    bool m_isConnected;
    bool m_projectHasMoreThanOneFloor;
    bool m_readOnly;
    ScopedConnection m_elementChanged;
};

} // namespace vanrik
