#include "data/model/PlanElementType.h"

namespace vanrik {

void PlanElementType::setCanPlace(bool value)
{
    Set(m_canPlace, value, CanPlaceProperty);
    OnPropertyChanged(CanPlaceAsOpacityProperty);
}

UniversalIconValue PlanElementType::UniversalIcon() const
{
    if (m_icon)
        return m_icon;
    if (m_iconPath)
        return *m_iconPath;
    return std::monostate{};
}

void PlanElementType::setIconPath(NText value)
{
    if (propertyEquals(m_iconPath, value))
        return;
    Set(m_iconPath, std::move(value), IconPathProperty);
    OnPropertyChanged(UniversalIconProperty);
}

void PlanElementType::setIcon(VanrikImagePtr value)
{
    if (m_icon == value)
        return;
    Set(m_icon, std::move(value), IconProperty);
    OnPropertyChanged(UniversalIconProperty);
}

void PlanElementType::CopyValuesFrom(const PlanElementType& source)
{
    m_canPlace = source.m_canPlace;
    m_availability = source.m_availability;
    m_planElementTypeId = source.m_planElementTypeId;
    m_addedToProject = source.m_addedToProject;
    m_hidden = source.m_hidden;
    m_iconPath = source.m_iconPath;
    m_icon = source.m_icon;
    m_iconMetaData = source.m_iconMetaData;
    m_global = source.m_global;
    m_defaultAlarmState = source.m_defaultAlarmState;
    m_identifier = source.m_identifier;
    m_infoText = source.m_infoText;
    m_abbreviation = source.m_abbreviation;
    m_name = source.m_name;
    m_defaultWiringType = source.m_defaultWiringType;
    m_configurationVersion = source.m_configurationVersion;
}

NText PlanElementType::Abbreviation() const
{
    if (isNullOrEmpty(m_abbreviation))
        return m_name;
    return m_abbreviation;
}

} // namespace vanrik
