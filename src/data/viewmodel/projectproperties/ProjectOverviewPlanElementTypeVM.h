#pragma once

#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class PlanElementType;

// One row of the element overview: a type in use and how many top-level elements have it.
class ProjectOverviewPlanElementTypeVM : public ViewModelBase
{
public:
    static constexpr const char* NumberProperty = "Number";

    ProjectOverviewPlanElementTypeVM(std::shared_ptr<PlanElementType> type, int number)
        : m_type(std::move(type)), m_number(number)
    {
    }

    const std::shared_ptr<PlanElementType>& ElementType() const noexcept { return m_type; }
    int Number() const noexcept { return m_number; }
    void SetNumber(int value) { Set(m_number, value, NumberProperty); }

private:
    std::shared_ptr<PlanElementType> m_type;
    int m_number = 0;
};

} // namespace vanrik
