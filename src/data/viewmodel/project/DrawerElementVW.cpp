#include "data/viewmodel/project/DrawerElementVW.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"

namespace vanrik {

DrawerElementVW::DrawerElementVW(const std::shared_ptr<PlanElement>& element)
{
    if (std::dynamic_pointer_cast<Sensor>(element) || std::dynamic_pointer_cast<Actor>(element))
        m_element = element;
}

void DrawerElementVW::setSelectedElement(std::shared_ptr<ISelectable> value)
{
    if (value == m_selectedElement)
        return;
    m_selectedElement = std::move(value);
    OnPropertyChanged(SelectedElementProperty);
    OnPropertyChanged(ColorForDrawerSelectedProperty);
    OnPropertyChanged(ForegroundColorSmallForDrawerSelectedProperty);
    OnPropertyChanged(ForegroundColorLabelForDrawerSelectedProperty);
}

bool DrawerElementVW::IsSelected() const
{
    return m_element && m_selectedElement == std::static_pointer_cast<ISelectable>(m_element);
}

VanrikColor DrawerElementVW::ColorForDrawerSelected() const
{
    return IsSelected() ? VanrikColor(0xFF, 0xFF, 0xFF, 0xFF) : VanrikColor(0, 0, 0, 0);
}

VanrikColor DrawerElementVW::ForegroundColorSmallForDrawerSelected() const
{
    return IsSelected() ? VanrikColor(0x66, 0x66, 0x66, 0xFF) : VanrikColor(0x80, 0x80, 0x80, 0xFF);
}

VanrikColor DrawerElementVW::ForegroundColorLabelForDrawerSelected() const
{
    return IsSelected() ? VanrikColor(0, 0, 0, 0xFF) : VanrikColor(0xFF, 0xFF, 0xFF, 0xFF);
}

} // namespace vanrik
