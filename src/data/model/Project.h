#pragma once

#include "utility/DateTime.h"
#include "utility/Guid.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <optional>

namespace vanrik {

// The properties of the open project as a whole: whom the control matrix is for, its version label, the final
// mark, switches of checks and exports, the region whose conventions apply and the project kind. Each property
// is stored as one key/value row of the project file (see ProjectPropertyInfo) and written through on change.
class Project : public ViewModelBase
{
public:
    static constexpr const char* ObjectNameProperty = "ObjectName";
    static constexpr const char* ObjectAddressProperty = "ObjectAddress";
    static constexpr const char* ObjectUseProperty = "ObjectUse";
    static constexpr const char* OperatorNameProperty = "OperatorName";
    static constexpr const char* OperatorAddressProperty = "OperatorAddress";
    static constexpr const char* ClientNameProperty = "ClientName";
    static constexpr const char* ClientAddressProperty = "ClientAddress";
    static constexpr const char* UserVersionProperty = "UserVersion";
    static constexpr const char* MarkedAsFinalProperty = "MarkedAsFinal";
    static constexpr const char* SystemsRuleEnabledProperty = "SystemsRuleEnabled";
    static constexpr const char* ProjectWithoutBMZProperty = "ProjectWithoutBMZ";
    static constexpr const char* ProjectIDProperty = "ProjectID";
    static constexpr const char* ShowDescriptionInPlanIndexProperty = "ShowDescriptionInPlanIndex";
    static constexpr const char* RegionProperty = "Region";
    static constexpr const char* ShowDetectorTypeForSensorsProperty = "ShowDetectorTypeForSensors";
    static constexpr const char* IsQuilletProjectProperty = "IsQuilletProject";

    // The region used while none is stored; the other region is "de-CH".
    static constexpr const char16_t* DefaultRegion = u"de-DE";

    // Name, address and use of the building the project is for.
    const NText& ObjectName() const noexcept { return m_objectName; }
    void setObjectName(NText value) { Set(m_objectName, std::move(value), ObjectNameProperty); }
    const NText& ObjectAddress() const noexcept { return m_objectAddress; }
    void setObjectAddress(NText value) { Set(m_objectAddress, std::move(value), ObjectAddressProperty); }
    const NText& ObjectUse() const noexcept { return m_objectUse; }
    void setObjectUse(NText value) { Set(m_objectUse, std::move(value), ObjectUseProperty); }

    // The building's operator and the client.
    const NText& OperatorName() const noexcept { return m_operatorName; }
    void setOperatorName(NText value) { Set(m_operatorName, std::move(value), OperatorNameProperty); }
    const NText& OperatorAddress() const noexcept { return m_operatorAddress; }
    void setOperatorAddress(NText value) { Set(m_operatorAddress, std::move(value), OperatorAddressProperty); }
    const NText& ClientName() const noexcept { return m_clientName; }
    void setClientName(NText value) { Set(m_clientName, std::move(value), ClientNameProperty); }
    const NText& ClientAddress() const noexcept { return m_clientAddress; }
    void setClientAddress(NText value) { Set(m_clientAddress, std::move(value), ClientAddressProperty); }

    // The planning's version label, entered by the user.
    const NText& UserVersion() const noexcept { return m_userVersion; }
    void setUserVersion(NText value) { Set(m_userVersion, std::move(value), UserVersionProperty); }

    // When the project was marked final; absent while it is not.
    const std::optional<DateTime>& MarkedAsFinal() const noexcept { return m_markedAsFinal; }
    void setMarkedAsFinal(std::optional<DateTime> value) { Set(m_markedAsFinal, value, MarkedAsFinalProperty); }

    // Switches the project checker's rule about systems on.
    bool SystemsRuleEnabled() const noexcept { return m_systemsRuleEnabled; }
    void setSystemsRuleEnabled(bool value) { Set(m_systemsRuleEnabled, value, SystemsRuleEnabledProperty); }

    // The project has no fire alarm control panel.
    bool ProjectWithoutBMZ() const noexcept { return m_projectWithoutBMZ; }
    void setProjectWithoutBMZ(bool value) { Set(m_projectWithoutBMZ, value, ProjectWithoutBMZProperty); }

    const Guid& ProjectID() const noexcept { return m_projectID; }
    void setProjectID(Guid value) { Set(m_projectID, value, ProjectIDProperty); }

    // Descriptions are shown in the plan index of the PDF plan exports.
    bool ShowDescriptionInPlanIndex() const noexcept { return m_showDescriptionInPlanIndex; }
    void setShowDescriptionInPlanIndex(bool value)
    {
        Set(m_showDescriptionInPlanIndex, value, ShowDescriptionInPlanIndexProperty);
    }

    // The culture name of the region; "de-DE" while none is stored. The setter compares with the stored value,
    // so assigning "de-DE" to a project without region notifies.
    QString Region() const { return m_region.value_or(QString::fromUtf16(DefaultRegion)); }
    void setRegion(NText value) { Set(m_region, std::move(value), RegionProperty); }

    // The detector type is shown for sensors in the exports.
    bool ShowDetectorTypeForSensors() const noexcept { return m_showDetectorTypeForSensors; }
    void setShowDetectorTypeForSensors(bool value)
    {
        Set(m_showDetectorTypeForSensors, value, ShowDetectorTypeForSensorsProperty);
    }

    // The project is of the reduced Quillet kind.
    bool IsQuilletProject() const noexcept { return m_isQuilletProject; }
    void setIsQuilletProject(bool value) { Set(m_isQuilletProject, value, IsQuilletProjectProperty); }

    // Takes every value of source without announcing anything: what copies of the model are made of.
    void CopyValuesFrom(const Project& source)
    {
        m_objectName = source.m_objectName;
        m_objectAddress = source.m_objectAddress;
        m_objectUse = source.m_objectUse;
        m_operatorName = source.m_operatorName;
        m_operatorAddress = source.m_operatorAddress;
        m_clientName = source.m_clientName;
        m_clientAddress = source.m_clientAddress;
        m_userVersion = source.m_userVersion;
        m_markedAsFinal = source.m_markedAsFinal;
        m_systemsRuleEnabled = source.m_systemsRuleEnabled;
        m_projectWithoutBMZ = source.m_projectWithoutBMZ;
        m_projectID = source.m_projectID;
        m_showDescriptionInPlanIndex = source.m_showDescriptionInPlanIndex;
        m_region = source.m_region;
        m_showDetectorTypeForSensors = source.m_showDetectorTypeForSensors;
        m_isQuilletProject = source.m_isQuilletProject;
    }

private:
    NText m_objectName;
    NText m_objectAddress;
    NText m_objectUse;
    NText m_operatorName;
    NText m_operatorAddress;
    NText m_clientName;
    NText m_clientAddress;
    NText m_userVersion;
    std::optional<DateTime> m_markedAsFinal;
    bool m_systemsRuleEnabled = false;
    bool m_projectWithoutBMZ = false;
    Guid m_projectID;
    bool m_showDescriptionInPlanIndex = false;
    NText m_region;
    bool m_showDetectorTypeForSensors = false;
    bool m_isQuilletProject = false;
};

} // namespace vanrik
