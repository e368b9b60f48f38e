#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikCommentsExportElement.h"

#include <optional>

namespace vanrik {

// The connection details of one plan element in a comments exchange body: twelve keys, always written,
// enumerations as their numbers. Read from an empty record key by key; an enumeration number that names no
// member fails the read.
class VanrikCommentsExportElementContract
{
public:
    static void write(JsonWriter& writer, const VanrikCommentsExportElement& value);
    static void writeNullable(JsonWriter& writer, const std::optional<VanrikCommentsExportElement>& value);
    static VanrikCommentsExportElement read(const JsonElement& element);
    static std::optional<VanrikCommentsExportElement> readNullable(const JsonElement& element);
};

} // namespace vanrik
