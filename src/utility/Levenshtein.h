#pragma once

#include <QString>

namespace vanrik {

class Levenshtein
{
public:
    // The optimal-string-alignment distance over UTF-16 code units, case-sensitive: insertions,
    // deletions, substitutions and swaps of two neighbours each cost 1, and no part is edited twice.
    static int EditDistance(const QString& a, const QString& b);
};

} // namespace vanrik
