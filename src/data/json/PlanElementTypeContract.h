#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/PlanElementType.h"

namespace vanrik {

// The ten keys every element type writes (JSON export, the type inside a plan element record). Icons, icon
// metadata, row ids and availability never appear in these documents. A PlanElementType cannot be read.
class PlanElementTypeContract
{
public:
    // The object of the base contract: what a plan element record holds as its "ElementType".
    static void write(JsonWriter& writer, const PlanElementType& value);
    // The ten keys alone, inside an object the caller has opened (the sensor and actuator contracts).
    static void writeMembers(JsonWriter& writer, const PlanElementType& value);
    // Sets the member of one of the ten keys; false when the key is none of them.
    static bool readMember(const JsonElement::Member& member, PlanElementType& target);
};

} // namespace vanrik
