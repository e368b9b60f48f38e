#pragma once

#include "data/json/JsonWriter.h"
#include "data/model/ActorCategory.h"

namespace vanrik {

// An actuator category in the private JSON export. Categories are never read from JSON.
class ActorCategoryContract
{
public:
    static void write(JsonWriter& writer, const ActorCategory& value);
};

} // namespace vanrik
