#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/Sensortype.h"

#include <memory>

namespace vanrik {

// A sensor type in the JSON export: "DetectorTyp" and "IsWaterRelated", then the element-type keys.
class SensortypeContract
{
public:
    static void write(JsonWriter& writer, const Sensortype& value);
    // A new type (fresh identifier, placeable) with the keys present set; other keys are skipped.
    static std::shared_ptr<Sensortype> read(const JsonElement& element);
};

} // namespace vanrik
