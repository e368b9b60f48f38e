#pragma once

#include "data/json/AiSearchFeedbackPayload.h"
#include "data/json/AiSearchSuggestion.h"
#include "data/json/AnalyticsEvent.h"
#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"

#include <optional>

namespace vanrik {

// The usage-event body and the search feedback payload. Every key is always written; a similarity that is not a
// finite number cannot be written (ArgumentError). Reading exists for completeness: the event from "event_name"
// and "payload" (absent: null; the payload as an untyped value), the payload and each suggestion only with all of
// their keys present.
class AnalyticsEventContracts
{
public:
    static void Write(JsonWriter& w, const AnalyticsEvent& value);
    static void Write(JsonWriter& w, const std::optional<AnalyticsEvent>& value);
    static std::optional<AnalyticsEvent> ReadAnalyticsEvent(const JsonElement& e);

    static void Write(JsonWriter& w, const AiSearchFeedbackPayload& value);
    static std::optional<AiSearchFeedbackPayload> ReadAiSearchFeedbackPayload(const JsonElement& e);

    static void Write(JsonWriter& w, const AiSearchSuggestion& value);
    static std::optional<AiSearchSuggestion> ReadAiSearchSuggestion(const JsonElement& e);
};

} // namespace vanrik
