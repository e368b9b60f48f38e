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

NText PlanElementType::Abbreviation() const
{
    if (isNullOrEmpty(m_abbreviation))
        return m_name;
    return m_abbreviation;
}

} // namespace vanrik
