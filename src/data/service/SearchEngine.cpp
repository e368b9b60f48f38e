#include "data/service/SearchEngine.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace vanrik {

QStringList SearchEngine::ProcessSearchQuery(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return QLocale().toUpper(text).split(blanks, Qt::SkipEmptyParts);
}

bool SearchEngine::MatchesQuery(const QStringList& query, const std::vector<std::optional<QString>>& texts)
{
    if (query.isEmpty())
        return true;
    QStringList upper;
    for (const auto& text : texts) {
        if (text)
            upper.append(QLocale().toUpper(*text));
    }
    for (const QString& term : query) {
        const bool found = std::any_of(upper.cbegin(), upper.cend(),
                                       [&](const QString& t) { return t.contains(term, Qt::CaseSensitive); });
        if (!found)
            return false;
    }
    return true;
}

} // namespace vanrik
