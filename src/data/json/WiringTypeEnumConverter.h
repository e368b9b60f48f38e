#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/WiringType.h"

namespace vanrik {

// A wiring type as its member text ("UEW1"); the catalogue file's form.
class WiringTypeEnumConverter
{
public:
    // A number that names no member is written as "".
    static void write(JsonWriter& writer, WiringType value);
    // JSON null: ArgumentNullError("reader"); not a string: FormatError; an unknown text: NotSpecified.
    static WiringType read(const JsonElement& element);
};

} // namespace vanrik
