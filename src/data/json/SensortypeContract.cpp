#include "data/json/SensortypeContract.h"

#include "data/json/PlanElementTypeContract.h"

namespace vanrik {

void SensortypeContract::write(JsonWriter& writer, const Sensortype& value)
{
    static const JsonKey kDetectorTyp(u"DetectorTyp");
    static const JsonKey kIsWaterRelated(u"IsWaterRelated");
    writer.writeStartObject();
    writer.writePropertyName(kDetectorTyp);
    writer.writeNumber(std::int32_t(value.DetectorTyp()));
    writer.writePropertyName(kIsWaterRelated);
    writer.writeBool(value.IsWaterRelated());
    PlanElementTypeContract::writeMembers(writer, value);
    writer.writeEndObject();
}

std::shared_ptr<Sensortype> SensortypeContract::read(const JsonElement& element)
{
    if (element.isNull())
        return nullptr;
    if (element.kind() != JsonKind::Object)
        element.failConvert(u"Sensortype");
    auto type = std::make_shared<Sensortype>();
    for (const auto& m : element.membersOf(u"Sensortype")) {
        if (m.is(u"DetectorTyp"))
            type->setDetectorTyp(m.value().getEnumNumber<DetectorType>());
        else if (m.is(u"IsWaterRelated"))
            type->setIsWaterRelated(m.value().getBool());
        else
            PlanElementTypeContract::readMember(m, *type);
    }
    return type;
}

} // namespace vanrik
