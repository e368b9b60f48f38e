#include "data/viewmodel/lists/TablePlanElementVM.h"

#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"

namespace vanrik {

TablePlanElementVM::TablePlanElementVM(std::shared_ptr<PlanElement> element, PropertiesTableVM* tableViewModel)
    : m_element(std::move(element)), m_table(tableViewModel)
{
}

qint32 TablePlanElementVM::BindableElementPositionInRoom() const
{
    return m_element ? qint32(m_element->PositionInRoom()) : 0;
}

void TablePlanElementVM::setBindableElementPositionInRoom(qint32 value)
{
    if (!m_element || qint32(m_element->PositionInRoom()) == value)
        return;
    m_element->setPositionInRoom(vanrik::PositionInRoom(value));
    OnPropertyChanged(BindableElementPositionInRoomProperty);
}

qint32 TablePlanElementVM::BindableElementConnectBy() const
{
    return m_element ? qint32(m_element->ConnectedBy()) : 0;
}

void TablePlanElementVM::setBindableElementConnectBy(qint32 value)
{
    if (!m_element || qint32(m_element->ConnectedBy()) == value)
        return;
    m_element->setConnectedBy(ConnectionType(value));
    OnPropertyChanged(BindableElementConnectByProperty);
}

qint32 TablePlanElementVM::BindableElementConnectedByWiringTyp() const
{
    return m_element ? qint32(m_element->ConnectedByWiringTyp()) : 0;
}

void TablePlanElementVM::setBindableElementConnectedByWiringTyp(qint32 value)
{
    if (!m_element || qint32(m_element->ConnectedByWiringTyp()) == value)
        return;
    m_element->setConnectedByWiringTyp(WiringType(value));
    OnPropertyChanged(BindableElementConnectedByWiringTypProperty);
}

qint32 TablePlanElementVM::BindableElementDetectorType() const
{
    const auto* sensor = dynamic_cast<const Sensor*>(m_element.get());
    return sensor ? qint32(sensor->DetectorType()) : 0;
}

void TablePlanElementVM::setBindableElementDetectorType(qint32 value)
{
    auto* sensor = dynamic_cast<Sensor*>(m_element.get());
    if (!sensor || qint32(sensor->DetectorType()) == value)
        return;
    sensor->setDetectorType(DetectorType(value));
    OnPropertyChanged(BindableElementDetectorTypeProperty);
}

} // namespace vanrik
