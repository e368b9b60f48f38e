#pragma once

#include "utility/ViewModelBase.h"

#include <QtGlobal>
#include <memory>

namespace vanrik {

class PlanElement;
class PropertiesTableVM;

// One row of the element table. The Bindable numbers let a combo box of integer keys edit the element's
// enumerated fields; a write that changes nothing raises nothing.
class TablePlanElementVM : public ViewModelBase
{
public:
    static constexpr const char* BindableElementPositionInRoomProperty = "BindableElementPositionInRoom";
    static constexpr const char* BindableElementConnectByProperty = "BindableElementConnectBy";
    static constexpr const char* BindableElementConnectedByWiringTypProperty = "BindableElementConnectedByWiringTyp";
    static constexpr const char* BindableElementDetectorTypeProperty = "BindableElementDetectorType";

    TablePlanElementVM(std::shared_ptr<PlanElement> element, PropertiesTableVM* tableViewModel);

    const std::shared_ptr<PlanElement>& Element() const noexcept { return m_element; }
    PropertiesTableVM* TableViewModel() const noexcept { return m_table; }

    qint32 BindableElementPositionInRoom() const;
    void setBindableElementPositionInRoom(qint32 value);
    qint32 BindableElementConnectBy() const;
    void setBindableElementConnectBy(qint32 value);
    qint32 BindableElementConnectedByWiringTyp() const;
    void setBindableElementConnectedByWiringTyp(qint32 value);
    // 0 on an actuator row, where writing changes nothing.
    qint32 BindableElementDetectorType() const;
    void setBindableElementDetectorType(qint32 value);

private:
    std::shared_ptr<PlanElement> m_element;
    PropertiesTableVM* m_table;
};

} // namespace vanrik
