#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/IconMetaData.h"

#include <optional>

namespace vanrik {

// The icon metadata object: twelve keys, always written, colours as colour objects and the original
// pictogram as an image object. Stored in element-type rows and in the logo creator's settings files.
class IconMetaDataContract
{
public:
    static void write(JsonWriter& writer, const IconMetaData& value);
    static void writeNullable(JsonWriter& writer, const std::optional<IconMetaData>& value);
    // Starts from the initial values; keys of exact case set their member, others are skipped.
    static IconMetaData read(const JsonElement& element);
    static std::optional<IconMetaData> readNullable(const JsonElement& element);
};

} // namespace vanrik
