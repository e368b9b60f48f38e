#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vanrik {

// The plain text search of the filter boxes: every term of the query must occur in one of the texts.
class SearchEngine
{
public:
    // The text upper-cased in the current locale, split at white space, empty parts dropped.
    static QStringList ProcessSearchQuery(const QString& text);
    // True when every term is contained (ordinally) in at least one of the upper-cased texts; null texts are
    // skipped and a query without terms matches everything.
    static bool MatchesQuery(const QStringList& query, const std::vector<std::optional<QString>>& texts);
};

} // namespace vanrik
