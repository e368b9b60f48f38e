#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/json/UnpackagedUpdaterResponse.h"
#include "utility/Version.h"

#include <optional>

namespace vanrik {

// The UI components' own contracts (apart from the data library's): the update manifest and the version text.
class VanrikUICompJsonContext
{
public:
    static void Write(JsonWriter& w, const UnpackagedUpdaterResponse& value);
    // "CurrentVersion", "UpdatePath" and "UpdateHash" are required and admit no null; "SkipUpdatePromptFrom" may be
    // absent or null. An "UpdatePath" that is no http(s) address is refused like a null. The document null reads as
    // no manifest.
    static std::optional<UnpackagedUpdaterResponse> ReadUnpackagedUpdaterResponse(const JsonElement& e);

    // A version as a JSON string of its defined components ("1.2", "1.2.3.4").
    static void Write(JsonWriter& w, const Version& value);
    static void Write(JsonWriter& w, const std::optional<Version>& value);
    // A JSON string holding two to four non-negative integer components; anything else fails.
    static Version ReadVersion(const JsonElement& e);
};

} // namespace vanrik
