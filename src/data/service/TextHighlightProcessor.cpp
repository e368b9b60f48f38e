#include "data/service/TextHighlightProcessor.h"

#include "data/service/SearchEngine.h"

#include <algorithm>

namespace vanrik {

namespace {

constexpr QChar kEllipsis = QChar(0x2026);
constexpr int kMinimumContext = 5;

} // namespace

TextHighlightProcessor::Result TextHighlightProcessor::ProcessSearchResult(const QString& text,
                                                                          const QString& searchTerm, int maxLength)
{
    const QStringList terms = SearchEngine::ProcessSearchQuery(searchTerm).Terms;
    QString chosen = QStringLiteral("");
    for (const QString& term : terms) {
        if (term.size() > chosen.size())
            chosen = term;
    }
    const qsizetype found = text.indexOf(chosen, 0, Qt::CaseInsensitive);
    if (found < 0)
        return {text, std::nullopt};

    const int length = int(text.size());
    const int i = int(found);
    const int m = int(chosen.size());
    const int e = i + m;
    const int c = std::max(kMinimumContext, (maxLength - m) / 2);
    int s = std::max(0, i - c);
    int t = std::min(length, e + c);
    // Context that one side cannot use goes to the other.
    if (t == length)
        s = std::max(0, s - (c - (t - e)));
    else if (s == 0)
        t = std::min(length, t + c - i);

    QString excerpt;
    excerpt.reserve(t - s + 2);
    if (s > 0)
        excerpt += kEllipsis;
    excerpt += QStringView(text).mid(s, t - s);
    if (t < length)
        excerpt += kEllipsis;

    QList<HighlightRange> ranges{HighlightRange{(s > 0 ? 1 : 0) + i - s, m}};
    if (terms.size() > 1) {
        for (const QString& term : terms) {
            if (term == chosen)
                continue;
            const qsizetype at = excerpt.indexOf(term, 0, Qt::CaseInsensitive);
            if (at >= 0)
                ranges.append(HighlightRange{int(at), int(term.size())});
        }
    }
    return {excerpt, ranges};
}

} // namespace vanrik
