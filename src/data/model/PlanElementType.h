#pragma once

#include "data/model/IconMetaData.h"
#include "data/model/PlanElementTypeAvailability.h"
#include "data/model/VanrikImage.h"
#include "data/model/WiringType.h"
#include "utility/Guid.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QtGlobal>
#include <optional>
#include <variant>

namespace vanrik {

// What the views show as a type's icon: the own pictogram, else the icon path, else nothing.
using UniversalIconValue = std::variant<std::monostate, VanrikImagePtr, QString>;

// The shared part of sensor and actuator types.
class PlanElementType : public ViewModelBase
{
public:
    static constexpr const char* CanPlaceProperty = "CanPlace";
    static constexpr const char* CanPlaceAsOpacityProperty = "CanPlaceAsOpacity";
    static constexpr const char* AddedToProjectProperty = "AddedToProject";
    static constexpr const char* HiddenProperty = "Hidden";
    static constexpr const char* UniversalIconProperty = "UniversalIcon";
    static constexpr const char* IconPathProperty = "IconPath";
    static constexpr const char* IconProperty = "Icon";
    static constexpr const char* IconMetaDataProperty = "IconMetaData";
    static constexpr const char* GlobalProperty = "Global";
    static constexpr const char* DefaultAlarmStateProperty = "DefaultAlarmState";
    static constexpr const char* InfoTextProperty = "InfoText";
    static constexpr const char* AbbreviationProperty = "Abbreviation";
    static constexpr const char* NameProperty = "Name";
    static constexpr const char* DefaultConnectedByWiringTypeProperty = "DefaultConnectedByWiringType";
    static constexpr const char* ConfigurationVersionProperty = "ConfigurationVersion";

    ~PlanElementType() override = default;

    bool CanPlace() const noexcept { return m_canPlace; }
    // Raises CanPlaceAsOpacity after every assignment, also an unchanged one.
    void setCanPlace(bool value);
    double CanPlaceAsOpacity() const noexcept { return m_canPlace ? 1.0 : 0.3; }

    PlanElementTypeAvailability Availability() const noexcept { return m_availability; }
    void setAvailability(PlanElementTypeAvailability value) noexcept { m_availability = value; }

    std::optional<qint64> PlanElementTypeId() const noexcept { return m_planElementTypeId; }
    void setPlanElementTypeId(std::optional<qint64> value) noexcept { m_planElementTypeId = value; }

    bool AddedToProject() const noexcept { return m_addedToProject; }
    void setAddedToProject(bool value) { Set(m_addedToProject, value, AddedToProjectProperty); }

    bool Hidden() const noexcept { return m_hidden; }
    void setHidden(bool value) { Set(m_hidden, value, HiddenProperty); }

    UniversalIconValue UniversalIcon() const;

    const NText& IconPath() const noexcept { return m_iconPath; }
    void setIconPath(NText value);

    const VanrikImagePtr& Icon() const noexcept { return m_icon; }
    void setIcon(VanrikImagePtr value);

    const std::optional<vanrik::IconMetaData>& IconMetaData() const noexcept { return m_iconMetaData; }
    void setIconMetaData(std::optional<vanrik::IconMetaData> value)
    {
        Set(m_iconMetaData, std::move(value), IconMetaDataProperty);
    }

    bool Global() const noexcept { return m_global; }
    void setGlobal(bool value) { Set(m_global, value, GlobalProperty); }

    const NText& DefaultAlarmState() const noexcept { return m_defaultAlarmState; }
    void setDefaultAlarmState(NText value) { Set(m_defaultAlarmState, std::move(value), DefaultAlarmStateProperty); }

    const Guid& Identifier() const noexcept { return m_identifier; }
    void setIdentifier(const Guid& value) noexcept { m_identifier = value; }

    const NText& InfoText() const noexcept { return m_infoText; }
    void setInfoText(NText value) { Set(m_infoText, std::move(value), InfoTextProperty); }

    // The stored abbreviation, or Name when it is null or empty (white space counts as an abbreviation).
    NText Abbreviation() const;
    void setAbbreviation(NText value) { Set(m_abbreviation, std::move(value), AbbreviationProperty); }

    const NText& Name() const noexcept { return m_name; }
    void setName(NText value) { Set(m_name, std::move(value), NameProperty); }

    WiringType DefaultConnectedByWiringType() const noexcept { return m_defaultWiringType; }
    void setDefaultConnectedByWiringType(WiringType value)
    {
        Set(m_defaultWiringType, value, DefaultConnectedByWiringTypeProperty);
    }

    int ConfigurationVersion() const noexcept { return m_configurationVersion; }
    void setConfigurationVersion(int value) { Set(m_configurationVersion, value, ConfigurationVersionProperty); }

    // Takes every value of source, ids included, without announcing anything; an actuator type's category is a
    // link and stays as it is. What copies of the model are made of.
    virtual void CopyValuesFrom(const PlanElementType& source);

protected:
    PlanElementType() : m_identifier(Guid::newGuid()) {}
    explicit PlanElementType(const Guid& identifier) : m_identifier(identifier) {}

private:
    bool m_canPlace = true;
    PlanElementTypeAvailability m_availability = PlanElementTypeAvailability::AllProjects;
    std::optional<qint64> m_planElementTypeId;
    bool m_addedToProject = false;
    bool m_hidden = false;
    NText m_iconPath;
    VanrikImagePtr m_icon;
    std::optional<vanrik::IconMetaData> m_iconMetaData;
    bool m_global = false;
    NText m_defaultAlarmState;
    Guid m_identifier;
    NText m_infoText;
    NText m_abbreviation;
    NText m_name;
    WiringType m_defaultWiringType = WiringType::NotSpecified;
    int m_configurationVersion = 0;
};

} // namespace vanrik
