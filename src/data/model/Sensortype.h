#pragma once

#include "data/model/DetectorType.h"
#include "data/model/PlanElementType.h"

namespace vanrik {

// A type of alarm source.
class Sensortype : public PlanElementType
{
public:
    static constexpr const char* DetectorTypProperty = "DetectorTyp";
    static constexpr const char* IsWaterRelatedProperty = "IsWaterRelated";

    Sensortype() = default;
    explicit Sensortype(const Guid& identifier) : PlanElementType(identifier) {}

    std::optional<qint64> SensorTypeId() const noexcept { return m_sensorTypeId; }
    void setSensorTypeId(std::optional<qint64> value) noexcept { m_sensorTypeId = value; }

    DetectorType DetectorTyp() const noexcept { return m_detectorTyp; }
    void setDetectorTyp(DetectorType value) { Set(m_detectorTyp, value, DetectorTypProperty); }

    bool IsWaterRelated() const noexcept { return m_isWaterRelated; }
    void setIsWaterRelated(bool value) { Set(m_isWaterRelated, value, IsWaterRelatedProperty); }

    // "Special" sources for global types, "normal" ones otherwise, in the user-interface language.
    QString Category() const;

    void CopyValuesFrom(const PlanElementType& source) override;

private:
    std::optional<qint64> m_sensorTypeId;
    DetectorType m_detectorTyp = DetectorType::AM;
    bool m_isWaterRelated = false;
};

} // namespace vanrik
