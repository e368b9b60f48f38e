#include "utility/Levenshtein.h"

#include <algorithm>
#include <vector>

namespace vanrik {

int Levenshtein::EditDistance(const QString& a, const QString& b)
{
    if (a == b)
        return 0;
    const int n = int(a.size());
    const int m = int(b.size());
    if (n == 0)
        return m;
    if (m == 0)
        return n;

    std::vector<int> d(std::size_t(n + 1) * std::size_t(m + 1));
    auto at = [&](int i, int j) -> int& { return d[std::size_t(i) * std::size_t(m + 1) + std::size_t(j)]; };
    for (int i = 0; i <= n; ++i)
        at(i, 0) = i;
    for (int j = 0; j <= m; ++j)
        at(0, j) = j;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + cost);
        }
    }
    return at(n, m);
}

} // namespace vanrik
