#pragma once

#include "data/model/VanrikColor.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class ISelectable;
class PlanElement;

// One tile of the drawer: a parked sensor or actuator, whether it is the selection, and whether it hides while
// the plan connects elements.
class DrawerElementVW : public ViewModelBase
{
public:
    static constexpr const char* SelectedElementProperty = "SelectedElement";
    static constexpr const char* IsHiddenProperty = "IsHidden";
    static constexpr const char* ColorForDrawerSelectedProperty = "ColorForDrawerSelected";
    static constexpr const char* ForegroundColorSmallForDrawerSelectedProperty = "ForegroundColorSmallForDrawerSelected";
    static constexpr const char* ForegroundColorLabelForDrawerSelectedProperty = "ForegroundColorLabelForDrawerSelected";

    // Anything but a sensor or an actuator leaves Element empty.
    explicit DrawerElementVW(const std::shared_ptr<PlanElement>& element);

    const std::shared_ptr<PlanElement>& Element() const noexcept { return m_element; }
    const std::shared_ptr<ISelectable>& SelectedElement() const noexcept { return m_selectedElement; }
    void setSelectedElement(std::shared_ptr<ISelectable> value);
    bool IsHidden() const noexcept { return m_isHidden; }
    void setIsHidden(bool value) { Set(m_isHidden, value, IsHiddenProperty); }

    bool IsSelected() const;
    VanrikColor ColorForDrawerSelected() const;
    VanrikColor ForegroundColorSmallForDrawerSelected() const;
    VanrikColor ForegroundColorLabelForDrawerSelected() const;

private:
    std::shared_ptr<PlanElement> m_element;
    std::shared_ptr<ISelectable> m_selectedElement;
    bool m_isHidden = false;
};

} // namespace vanrik
