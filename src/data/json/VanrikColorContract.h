#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikColor.h"

#include <optional>

namespace vanrik {

// The colour object {"A":..,"R":..,"G":..,"B":..} of the default options (zones, icon metadata, settings).
class VanrikColorContract
{
public:
    static void write(JsonWriter& writer, const VanrikColor& value);
    static void writeNullable(JsonWriter& writer, const std::optional<VanrikColor>& value);
    // Starts from all channels 0; each of the four keys (exact case) sets its channel, others are skipped.
    // null, a channel outside 0..255 or not an integer: FormatError with the path.
    static VanrikColor read(const JsonElement& element);
    static std::optional<VanrikColor> readNullable(const JsonElement& element);
};

} // namespace vanrik
