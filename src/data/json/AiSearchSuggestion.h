#pragma once

#include <QString>
#include <cstdint>

namespace vanrik {

// One semantic-search result as reported with a search feedback event.
struct AiSearchSuggestion
{
    std::int32_t Rank = 0;
    QString Description;
    QString Type;
    float Similarity = 0;

    friend bool operator==(const AiSearchSuggestion&, const AiSearchSuggestion&) = default;
};

} // namespace vanrik
