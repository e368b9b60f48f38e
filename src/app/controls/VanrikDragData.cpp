#include "app/controls/VanrikDragData.h"

namespace vanrik {

void VanrikDragData::SetPlanElementGuid(const Guid& type)
{
    setData(kPlanElementGuid, type.toString().toUtf8());
}

void VanrikDragData::SetPlanElement(std::any element)
{
    m_object = std::move(element);
    setData(kPlanElement, QByteArray());
}

void VanrikDragData::SetGetPlanLocationOperation()
{
    setData(kGetPlanLocationOperation, QByteArray());
}

} // namespace vanrik
