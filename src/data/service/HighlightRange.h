#pragma once

namespace vanrik {

// One marked stretch of a search-hit excerpt.
struct HighlightRange
{
    int Start = 0;
    int Length = 0;

    friend bool operator==(const HighlightRange&, const HighlightRange&) = default;
};

} // namespace vanrik
