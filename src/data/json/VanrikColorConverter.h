#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikColor.h"

namespace vanrik {

// The catalogue file's colour text: "#AARRGGBB", alpha first (unlike VanrikColor::ToString).
class VanrikColorConverter
{
public:
    static void write(JsonWriter& writer, const VanrikColor& value);
    // JSON null: ArgumentNullError("reader"); not a string: FormatError; length other than 9 or 7:
    // ArgumentError "Not a color String."; no "#" and eight hex digits: InvalidOperationError "not a color string".
    static VanrikColor read(const JsonElement& element);
};

} // namespace vanrik
