#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikTextToken.h"

#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

// A comment's text token: "id", "displayText", "floorId", "storageCoordinate" ("X;Y" text or null), "start",
// "end", always in this order. Read through the token's constructor: "id", "displayText" and "floorId" are
// required, the other three default to absent.
class VanrikTextTokenContract
{
public:
    static void write(JsonWriter& writer, const VanrikTextToken& value);
    static VanrikTextToken read(const JsonElement& element);

    // ListVanrikTextToken: the token column of comments and the "tokens" of a comment. An absent list is null.
    static void writeList(JsonWriter& writer, const std::optional<std::vector<VanrikTextToken>>& value);
    static std::optional<std::vector<VanrikTextToken>> readList(const JsonElement& element);

    // DictionaryGuidVanrikTextToken: identifier keys in the 36-character form, token objects as values.
    static void writeDictionary(JsonWriter& writer, const std::vector<std::pair<Guid, VanrikTextToken>>& value);
    static std::vector<std::pair<Guid, VanrikTextToken>> readDictionary(const JsonElement& element);
};

} // namespace vanrik
