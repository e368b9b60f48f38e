#pragma once

#include "utility/ViewModelBase.h"

#include <memory>
#include <optional>

namespace vanrik {

class PlanElementType;

// The header state of one element-type group of the connection list: whether none, all or some of its partners
// are connected with the edited element.
class PlanElementTypeVM : public ViewModelBase
{
public:
    static constexpr const char* AllUnSelectedProperty = "AllUnSelected";
    static constexpr const char* AllSelectedProperty = "AllSelected";

    explicit PlanElementTypeVM(std::shared_ptr<PlanElementType> type) : m_type(std::move(type)) {}

    const std::shared_ptr<PlanElementType>& Type() const noexcept { return m_type; }
    bool AllUnSelected() const noexcept { return m_allUnSelected; }
    void SetAllUnSelected(bool value) { Set(m_allUnSelected, value, AllUnSelectedProperty); }
    // True all connected, false none, no value some.
    std::optional<bool> AllSelected() const noexcept { return m_allSelected; }
    void SetAllSelected(std::optional<bool> value) { Set(m_allSelected, value, AllSelectedProperty); }

private:
    std::shared_ptr<PlanElementType> m_type;
    bool m_allUnSelected = true;
    std::optional<bool> m_allSelected = true;
};

} // namespace vanrik
