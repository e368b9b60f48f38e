#pragma once

#include "data/service/HighlightRange.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace vanrik {

// Cuts a short excerpt of a long text around its best-matching search term and names the stretches to mark.
class TextHighlightProcessor
{
public:
    // The excerpt, and the ranges to mark in it; no ranges when the longest term does not occur in the text
    // (the text is then given whole). The excerpt keeps at most maxLength characters plus an ellipsis at each
    // cut end, and at least 5 characters of context each side of the match.
    using Result = std::pair<QString, std::optional<QList<HighlightRange>>>;
    static Result ProcessSearchResult(const QString& text, const QString& searchTerm, int maxLength);
};

} // namespace vanrik
