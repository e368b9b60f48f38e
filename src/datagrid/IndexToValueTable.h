#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace vanrik {

// A sparse, ordered map from int indexes to values, stored as sorted runs of consecutive indexes that
// share one value. The grid keeps per-slot and per-row facts (collapsed slots, selection, details,
// group headers) in it so that memory grows with the number of runs, not of rows.
template <typename T>
class IndexToValueTable
{
public:
    struct Range
    {
        int LowerIndex = 0;
        int UpperIndex = 0;
        T Value{};

        int Count() const { return UpperIndex - LowerIndex + 1; }
        bool ContainsIndex(int index) const { return LowerIndex <= index && index <= UpperIndex; }
    };

    // Number of indexes in the table.
    int IndexCount() const
    {
        int count = 0;
        for (const Range& range : m_ranges)
            count += range.Count();
        return count;
    }
    bool IsEmpty() const { return m_ranges.empty(); }
    int RangeCount() const { return int(m_ranges.size()); }
    const std::vector<Range>& Ranges() const { return m_ranges; }

    bool Contains(int index) const
    {
        const int k = FindRangeIndex(index);
        return k >= 0 && m_ranges[std::size_t(k)].ContainsIndex(index);
    }

    // Every index from startIndex to endIndex lies in a range (touching ranges count as one stretch).
    bool ContainsAll(int startIndex, int endIndex) const
    {
        int previousUpper = -1;
        bool first = true;
        for (const Range& range : m_ranges) {
            if (first) {
                if (range.UpperIndex < startIndex)
                    continue;
                if (range.LowerIndex > startIndex)
                    return false;
                first = false;
            } else if (range.LowerIndex > previousUpper + 1) {
                return false;
            }
            previousUpper = range.UpperIndex;
            if (range.UpperIndex >= endIndex)
                return true;
        }
        return false;
    }

    // Binary search: the range holding index, else the last range ending before it, else -1.
    int FindRangeIndex(int index) const
    {
        if (m_ranges.empty())
            return -1;
        int lo = 0;
        int hi = int(m_ranges.size()) - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const Range& range = m_ranges[std::size_t(mid)];
            if (range.UpperIndex < index)
                lo = mid + 1;
            else if (range.LowerIndex <= index)
                return mid;
            else
                hi = mid - 1;
        }
        if (lo == hi) {
            const Range& range = m_ranges[std::size_t(hi)];
            if (range.ContainsIndex(index))
                return hi;
            if (range.UpperIndex >= index)
                return hi - 1;
            return hi;
        }
        return hi;
    }

    T GetValueAt(int index, bool* found = nullptr) const
    {
        const int k = FindRangeIndex(index);
        if (k >= 0 && m_ranges[std::size_t(k)].ContainsIndex(index)) {
            if (found)
                *found = true;
            return m_ranges[std::size_t(k)].Value;
        }
        if (found)
            *found = false;
        return T{};
    }

    int GetNextIndex(int index) const
    {
        const int i = index + 1;
        const int k = FindRangeIndex(i);
        if (k >= 0 && m_ranges[std::size_t(k)].ContainsIndex(i))
            return i;
        const int next = k + 1;
        return next < int(m_ranges.size()) ? m_ranges[std::size_t(next)].LowerIndex : -1;
    }

    int GetPreviousIndex(int index) const
    {
        const int i = index - 1;
        const int k = FindRangeIndex(i);
        if (k < 0)
            return -1;
        if (m_ranges[std::size_t(k)].ContainsIndex(i))
            return i;
        return m_ranges[std::size_t(k)].UpperIndex;
    }

    int GetNextGap(int index) const
    {
        const int i = index + 1;
        int k = FindRangeIndex(i);
        if (k < 0 || !m_ranges[std::size_t(k)].ContainsIndex(i))
            return i;
        while (k + 1 < int(m_ranges.size())
               && m_ranges[std::size_t(k + 1)].LowerIndex == m_ranges[std::size_t(k)].UpperIndex + 1)
            ++k;
        return m_ranges[std::size_t(k)].UpperIndex + 1;
    }

    int GetPreviousGap(int index) const
    {
        const int i = index - 1;
        int k = FindRangeIndex(i);
        if (k < 0 || !m_ranges[std::size_t(k)].ContainsIndex(i))
            return i;
        while (k > 0 && m_ranges[std::size_t(k - 1)].UpperIndex == m_ranges[std::size_t(k)].LowerIndex - 1)
            --k;
        return m_ranges[std::size_t(k)].LowerIndex - 1;
    }

    int GetIndexCount(int lowerBound, int upperBound) const
    {
        if (upperBound < lowerBound || m_ranges.empty())
            return 0;
        int count = 0;
        int k = std::max(FindRangeIndex(lowerBound), 0);
        for (; k < int(m_ranges.size()); ++k) {
            const Range& range = m_ranges[std::size_t(k)];
            if (range.LowerIndex > upperBound)
                break;
            const int lo = std::max(range.LowerIndex, lowerBound);
            const int hi = std::min(range.UpperIndex, upperBound);
            if (hi >= lo)
                count += hi - lo + 1;
        }
        return count;
    }

    int GetIndexCount(int lowerBound, int upperBound, const T& value) const
    {
        if (upperBound < lowerBound || m_ranges.empty())
            return 0;
        int count = 0;
        int k = std::max(FindRangeIndex(lowerBound), 0);
        for (; k < int(m_ranges.size()); ++k) {
            const Range& range = m_ranges[std::size_t(k)];
            if (range.LowerIndex > upperBound)
                break;
            if (!(range.Value == value))
                continue;
            const int lo = std::max(range.LowerIndex, lowerBound);
            const int hi = std::min(range.UpperIndex, upperBound);
            if (hi >= lo)
                count += hi - lo + 1;
        }
        return count;
    }

    // Number of table indexes lying before gap number gapNumber (0-based) when walking up from startingIndex;
    // with startingIndex 0 this turns a row index into the number of header slots before the row.
    int GetIndexCountBeforeGap(int startingIndex, int gapNumber) const
    {
        if (m_ranges.empty())
            return 0;
        int lower = startingIndex;
        int gaps = 0;
        int result = 0;
        for (const Range& range : m_ranges) {
            if (range.UpperIndex < startingIndex)
                continue;
            gaps += std::max(range.LowerIndex, startingIndex) - lower;
            if (gaps > gapNumber)
                break;
            result += range.UpperIndex - std::max(range.LowerIndex, startingIndex) + 1;
            lower = range.UpperIndex + 1;
        }
        return result;
    }

    int GetNthIndex(int n) const
    {
        int c = 0;
        for (const Range& range : m_ranges) {
            if (n < c + range.Count())
                return range.LowerIndex + (n - c);
            c += range.Count();
        }
        return -1;
    }

    int IndexOf(int index) const
    {
        int s = 0;
        for (const Range& range : m_ranges) {
            if (range.UpperIndex >= index)
                return s + (index - range.LowerIndex);
            s += range.Count();
        }
        return s;
    }

    // Table indexes at or after startIndex, ascending. Calls f(index) for each; f returning false stops the walk.
    template <typename F>
    void ForEachIndex(int startIndex, F&& f) const
    {
        int k = std::max(FindRangeIndex(startIndex), 0);
        for (; k < int(m_ranges.size()); ++k) {
            const Range& range = m_ranges[std::size_t(k)];
            for (int i = std::max(range.LowerIndex, startIndex); i <= range.UpperIndex; ++i) {
                if (!f(i))
                    return;
            }
        }
    }

    std::vector<int> GetIndexes(int startIndex = std::numeric_limits<int>::min()) const
    {
        std::vector<int> result;
        ForEachIndex(startIndex, [&](int i) {
            result.push_back(i);
            return true;
        });
        return result;
    }

    void AddValue(int index, const T& value) { AddValues(index, 1, value); }
    void AddValues(int startIndex, int count, const T& value) { AddValuesPrivate(startIndex, count, value, -2); }

    // Opens one position at index; with a value the new position carries it.
    void InsertIndex(int index) { InsertIndexes(index, 1); }
    void InsertIndexes(int startIndex, int count) { InsertIndexesPrivate(startIndex, count, FindRangeIndex(startIndex)); }
    void InsertIndexAndValue(int index, const T& value)
    {
        int k = FindRangeIndex(index);
        InsertIndexesPrivate(index, 1, k);
        if (k >= 0 && m_ranges[std::size_t(k)].LowerIndex > index)
            --k;
        AddValuesPrivate(index, 1, value, k);
    }

    void RemoveIndex(int index) { RemoveIndexes(index, 1); }

    void RemoveIndexes(int startIndex, int count)
    {
        const int p = std::max(FindRangeIndex(startIndex), 0);
        const int end = startIndex + count;
        for (int k = p; k < int(m_ranges.size()); ++k) {
            Range& range = m_ranges[std::size_t(k)];
            if (range.UpperIndex < startIndex)
                continue;
            if (range.LowerIndex >= end) {
                range.LowerIndex -= count;
                range.UpperIndex -= count;
            } else if (range.LowerIndex > startIndex) {
                range.LowerIndex = startIndex;
                range.UpperIndex -= count;
                if (RemoveRangeIfInvalid(k))
                    --k;
            } else {
                if (range.UpperIndex >= end) {
                    Range tail{startIndex, range.UpperIndex - count, range.Value};
                    m_ranges.insert(m_ranges.begin() + k + 1, tail);
                    Range& head = m_ranges[std::size_t(k)];
                    head.UpperIndex = startIndex - 1;
                    if (RemoveRangeIfInvalid(k))
                        continue; // the tail now sits at k and is already shifted
                    ++k;          // skip the tail
                } else {
                    range.UpperIndex = startIndex - 1;
                    if (RemoveRangeIfInvalid(k))
                        --k;
                }
            }
        }
        if (!Merge(p))
            Merge(p + 1);
    }

    void RemoveValue(int index) { RemoveValues(index, 1); }

    void RemoveValues(int startIndex, int count)
    {
        int i = std::max(FindRangeIndex(startIndex), 0);
        while (i < int(m_ranges.size()) && m_ranges[std::size_t(i)].UpperIndex < startIndex)
            ++i;
        if (i >= int(m_ranges.size()))
            return;
        const int end = startIndex + count;
        if (m_ranges[std::size_t(i)].LowerIndex > end - 1)
            return;
        if (m_ranges[std::size_t(i)].LowerIndex < startIndex) {
            Range head{m_ranges[std::size_t(i)].LowerIndex, startIndex - 1, m_ranges[std::size_t(i)].Value};
            m_ranges.insert(m_ranges.begin() + i, head);
            ++i;
        }
        m_ranges[std::size_t(i)].LowerIndex = end;
        if (!RemoveRangeIfInvalid(i))
            ++i;
        while (i < int(m_ranges.size()) && m_ranges[std::size_t(i)].UpperIndex < end)
            m_ranges.erase(m_ranges.begin() + i);
        if (i < int(m_ranges.size()) && m_ranges[std::size_t(i)].UpperIndex >= end
            && m_ranges[std::size_t(i)].LowerIndex < end) {
            m_ranges[std::size_t(i)].LowerIndex = end;
            RemoveRangeIfInvalid(i);
        }
    }

    void Clear() { m_ranges.clear(); }
    IndexToValueTable Copy() const { return *this; }

private:
    bool Merge(int k)
    {
        if (k < 0 || k + 1 >= int(m_ranges.size()))
            return false;
        Range& a = m_ranges[std::size_t(k)];
        const Range& b = m_ranges[std::size_t(k + 1)];
        if (a.UpperIndex + 1 < b.LowerIndex || !(a.Value == b.Value))
            return false;
        a.UpperIndex = std::max(a.UpperIndex, b.UpperIndex);
        m_ranges.erase(m_ranges.begin() + k + 1);
        return true;
    }

    bool RemoveRangeIfInvalid(int k)
    {
        if (m_ranges[std::size_t(k)].UpperIndex < m_ranges[std::size_t(k)].LowerIndex) {
            m_ranges.erase(m_ranges.begin() + k);
            return true;
        }
        return false;
    }

    // hint -2 means none; otherwise the list position found for startIndex (may be -1).
    void AddValuesPrivate(int startIndex, int count, const T& value, int hint)
    {
        const int end = startIndex + count - 1;
        Range added{startIndex, end, value};
        if (m_ranges.empty()) {
            m_ranges.push_back(added);
            return;
        }
        int k = hint != -2 ? hint : FindRangeIndex(startIndex);
        if (k < 0) {
            m_ranges.insert(m_ranges.begin(), added);
            k = 0;
        } else {
            Range& l = m_ranges[std::size_t(k)];
            if (l.Value == value || l.UpperIndex < startIndex) {
                m_ranges.insert(m_ranges.begin() + k + 1, added);
                if (!Merge(k))
                    ++k;
            } else {
                if (l.UpperIndex > end) {
                    Range tail{end + 1, l.UpperIndex, l.Value};
                    m_ranges.insert(m_ranges.begin() + k + 1, tail);
                }
                m_ranges[std::size_t(k)].UpperIndex = startIndex - 1;
                if (!RemoveRangeIfInvalid(k))
                    ++k;
                m_ranges.insert(m_ranges.begin() + k, added);
            }
        }
        const int u = k + 1;
        while (u < int(m_ranges.size()) && m_ranges[std::size_t(u)].UpperIndex < end)
            m_ranges.erase(m_ranges.begin() + u);
        if (u >= int(m_ranges.size()))
            return;
        if (m_ranges[std::size_t(u)].LowerIndex <= end) {
            m_ranges[std::size_t(u)].LowerIndex = end + 1;
            RemoveRangeIfInvalid(u);
        }
        Merge(k);
    }

    void InsertIndexesPrivate(int startIndex, int count, int hint)
    {
        for (int k = std::max(hint, 0); k < int(m_ranges.size()); ++k) {
            Range& range = m_ranges[std::size_t(k)];
            if (range.LowerIndex >= startIndex) {
                range.LowerIndex += count;
                range.UpperIndex += count;
            } else if (startIndex <= range.UpperIndex) {
                Range tail{startIndex, range.UpperIndex + count, range.Value};
                m_ranges[std::size_t(k)].UpperIndex = startIndex - 1;
                m_ranges.insert(m_ranges.begin() + k + 1, tail);
                ++k;
            }
        }
    }

    std::vector<Range> m_ranges;
};

} // namespace vanrik
