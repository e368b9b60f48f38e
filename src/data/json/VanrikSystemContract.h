#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/model/VanrikSystem.h"

#include <memory>

namespace vanrik {

// A system in the JSON export: "SystemId", "CategoryId" (left out without category id), "IsSubSystem",
// "NameWithoutFirstSuperSystem" (left out when null), "NameOfSuperSystem", "BeautifulName", "Name" (left out when
// null). Nothing else of the system is written.
class VanrikSystemContract
{
public:
    static void Write(JsonWriter& w, const VanrikSystem* value);
    static void Write(JsonWriter& w, const VanrikSystem& value) { Write(w, &value); }
    // A system without on-site key whose name is "Name" when present; every other key is skipped.
    static std::shared_ptr<VanrikSystem> Read(const JsonElement& e);
};

} // namespace vanrik
