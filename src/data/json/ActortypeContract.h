#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/Actortype.h"

#include <memory>

namespace vanrik {

// An actuator type in the JSON export: "CategoryId" (left out when null), then the element-type keys.
class ActortypeContract
{
public:
    static void write(JsonWriter& writer, const Actortype& value);
    // A new type with the keys present set; "CategoryId" and unknown keys are skipped.
    static std::shared_ptr<Actortype> read(const JsonElement& element);
};

} // namespace vanrik
