#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/DetectorType.h"

namespace vanrik {

// A detector type as its member text ("NAM"); the catalogue file's form.
class DetectorTypeEnumConverter
{
public:
    // A number that names no member is written as "".
    static void write(JsonWriter& writer, DetectorType value);
    // JSON null: ArgumentNullError("reader"); not a string: FormatError; an unknown text: AM.
    static DetectorType read(const JsonElement& element);
};

} // namespace vanrik
