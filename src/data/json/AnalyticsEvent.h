#pragma once

#include "data/json/AiSearchFeedbackPayload.h"
#include "data/json/JsonElement.h"
#include "utility/NText.h"

#include <variant>

namespace vanrik {

// Body of a usage event. The payload is null (monostate), a payload of a known kind, or an untyped JSON value
// (as read back, written as it was read).
struct AnalyticsEvent
{
    using PayloadValue = std::variant<std::monostate, AiSearchFeedbackPayload, JsonElement>;

    NText EventName;
    PayloadValue Payload;
};

} // namespace vanrik
