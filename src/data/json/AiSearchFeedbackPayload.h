#pragma once

#include "data/json/AiSearchSuggestion.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vanrik {

// Payload of the "ai-search-result-clicked" usage event: the clicked result among the semantic results shown.
struct AiSearchFeedbackPayload
{
    QString Query;
    std::int32_t ClickedIndex = 0;
    QString ClickedDescription;
    QString ClickedType;
    float ClickedSimilarity = 0;
    std::vector<AiSearchSuggestion> Suggestions;

    friend bool operator==(const AiSearchFeedbackPayload&, const AiSearchFeedbackPayload&) = default;
};

} // namespace vanrik
