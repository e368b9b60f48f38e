#pragma once

#include "utility/ObservableObject.h"

#include <memory>

namespace vanrik {

class PlanElement;

// One row of the test data page's sensor or actuator list: the element and whether it takes part in connecting.
class ExtendedElement : public ObservableObject
{
public:
    static constexpr const char* IsSelectedProperty = "IsSelected";

    explicit ExtendedElement(std::shared_ptr<PlanElement> element) : m_element(std::move(element)) {}

    const std::shared_ptr<PlanElement>& Element() const noexcept { return m_element; }

    bool IsSelected() const noexcept { return m_isSelected; }
    void SetIsSelected(bool value)
    {
        if (m_isSelected == value)
            return;
        m_isSelected = value;
        OnPropertyChanged(IsSelectedProperty);
    }

private:
    std::shared_ptr<PlanElement> m_element;
    bool m_isSelected = false;
};

} // namespace vanrik
