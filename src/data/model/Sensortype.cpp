#include "data/model/Sensortype.h"

#include "data/strings/Resources.h"

namespace vanrik {

void Sensortype::CopyValuesFrom(const PlanElementType& source)
{
    PlanElementType::CopyValuesFrom(source);
    if (const auto* sensorType = dynamic_cast<const Sensortype*>(&source)) {
        m_sensorTypeId = sensorType->m_sensorTypeId;
        m_detectorTyp = sensorType->m_detectorTyp;
        m_isWaterRelated = sensorType->m_isWaterRelated;
    }
}

QString Sensortype::Category() const
{
    return Resources::Text(Global() ? u"Sensortype_CategorySpecial" : u"Sensortype_CategoryNormal");
}

} // namespace vanrik
