#include "data/config/ConfigSensorType.h"

#include "data/config/ConfigEntryNames.h"
#include "data/model/Sensortype.h"

namespace vanrik {

bool ConfigSensorType::operator==(const ConfigSensorType& o) const
{
    return ConfigPlanElementType::operator==(o) && DetectorTyp == o.DetectorTyp && IsWaterRelated == o.IsWaterRelated;
}

QString ConfigSensorType::toString() const
{
    return QStringLiteral("ConfigSensorType { %1, DetectorTyp = %2, IsWaterRelated = %3 }")
        .arg(memberText(), JsonTextEnum::nameOf(DetectorTyp, ConfigEntryNames::kDetector),
             IsWaterRelated ? QStringLiteral("True") : QStringLiteral("False"));
}

std::shared_ptr<Sensortype> ConfigSensorType::ToSensorType() const
{
    auto s = std::make_shared<Sensortype>(Identifier);
    fillBase(*s);
    s->setDetectorTyp(DetectorTyp);
    s->setIsWaterRelated(IsWaterRelated);
    fillAvailability(*s);
    return s;
}

} // namespace vanrik
