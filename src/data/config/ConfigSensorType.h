#pragma once

#include "data/config/ConfigPlanElementType.h"
#include "data/model/DetectorType.h"

#include <memory>

namespace vanrik {

class Sensortype;

class ConfigSensorType : public ConfigPlanElementType
{
public:
    DetectorType DetectorTyp = DetectorType::AM;
    bool IsWaterRelated = false;

    bool operator==(const ConfigSensorType& other) const;
    QString toString() const;
    std::shared_ptr<Sensortype> ToSensorType() const;
};

} // namespace vanrik
