#include "datagrid/IndexToValueTable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vanrik;

namespace {

using Table = IndexToValueTable<char>;
using Runs = std::vector<std::tuple<int, int, char>>;

Runs runs(const Table& table)
{
    Runs result;
    for (const auto& r : table.Ranges())
        result.emplace_back(r.LowerIndex, r.UpperIndex, r.Value);
    return result;
}

Table make(const Runs& content)
{
    Table table;
    for (const auto& [lo, hi, v] : content)
        table.AddValues(lo, hi - lo + 1, v);
    return table;
}

} // namespace

TEST(IndexToValueTableTest, EmptyTableAnswersWithoutRanges)
{
    Table table;
    EXPECT_EQ(table.FindRangeIndex(3), -1);
    EXPECT_EQ(table.GetNextGap(3), 4);
    EXPECT_EQ(table.GetPreviousGap(3), 2);
    EXPECT_EQ(table.GetNextIndex(3), -1);
    EXPECT_EQ(table.GetPreviousIndex(3), -1);
    EXPECT_EQ(table.GetIndexCount(0, 10), 0);
    EXPECT_EQ(table.GetIndexCountBeforeGap(0, 2), 0);
    EXPECT_EQ(table.GetNthIndex(0), -1);
    EXPECT_EQ(table.IndexOf(5), 0);
    EXPECT_EQ(table.IndexCount(), 0);
}

TEST(IndexToValueTableTest, AddingValuesSplitsAndMergesRuns)
{
    Table split = make({{0, 9, 'B'}});
    split.AddValues(3, 3, 'A');
    EXPECT_EQ(runs(split), (Runs{{0, 2, 'B'}, {3, 5, 'A'}, {6, 9, 'B'}}));

    Table merged = make({{0, 4, 'A'}});
    merged.AddValues(5, 5, 'A');
    EXPECT_EQ(runs(merged), (Runs{{0, 9, 'A'}}));

    // Touching runs of equal value may stay apart; every query reads them as one stretch.
    Table touching = make({{0, 4, 'A'}, {5, 9, 'B'}});
    touching.AddValues(5, 5, 'A');
    EXPECT_TRUE(touching.ContainsAll(0, 9));
    EXPECT_EQ(touching.GetNextGap(2), 10);
    EXPECT_EQ(touching.GetPreviousGap(7), -1);
    EXPECT_EQ(touching.GetIndexCount(0, 20, 'A'), 10);
}

TEST(IndexToValueTableTest, RemovingValuesLeavesIndexesRemovingIndexesShifts)
{
    Table values = make({{0, 9, 'A'}});
    values.RemoveValues(2, 3);
    EXPECT_EQ(runs(values), (Runs{{0, 1, 'A'}, {5, 9, 'A'}}));
    EXPECT_EQ(values.IndexCount(), 7);

    Table indexes = make({{0, 9, 'A'}});
    indexes.RemoveIndexes(2, 3);
    EXPECT_EQ(runs(indexes), (Runs{{0, 6, 'A'}}));

    Table inner = make({{0, 1, 'A'}, {3, 4, 'B'}, {8, 9, 'A'}});
    inner.RemoveIndexes(2, 2);
    EXPECT_EQ(runs(inner), (Runs{{0, 1, 'A'}, {2, 2, 'B'}, {6, 7, 'A'}}));
    inner.RemoveIndexes(1, 3);
    EXPECT_EQ(runs(inner), (Runs{{0, 0, 'A'}, {3, 4, 'A'}}));
}

TEST(IndexToValueTableTest, InsertingAPositionInsideARunCarriesItsValue)
{
    Table inside = make({{0, 5, 'A'}});
    inside.InsertIndex(3);
    EXPECT_TRUE(inside.Contains(3));
    EXPECT_EQ(inside.IndexCount(), 7);
    EXPECT_EQ(inside.GetPreviousGap(7), -1);

    Table atStart = make({{0, 5, 'A'}});
    atStart.InsertIndex(0);
    EXPECT_EQ(runs(atStart), (Runs{{1, 6, 'A'}}));

    Table withValue = make({{0, 2, 'A'}, {3, 5, 'B'}});
    withValue.InsertIndexAndValue(3, 'C');
    EXPECT_EQ(runs(withValue), (Runs{{0, 2, 'A'}, {3, 3, 'C'}, {4, 6, 'B'}}));
    withValue.InsertIndexAndValue(1, 'C');
    EXPECT_EQ(withValue.GetValueAt(1), 'C');
    EXPECT_EQ(withValue.GetValueAt(0), 'A');
    EXPECT_EQ(withValue.GetValueAt(2), 'A');
    EXPECT_EQ(withValue.IndexCount(), 8);
}

TEST(IndexToValueTableTest, GapsNeighboursAndCounts)
{
    Table table = make({{0, 4, 'A'}, {5, 7, 'B'}});
    EXPECT_EQ(table.GetNextGap(2), 8);
    EXPECT_EQ(table.GetPreviousGap(6), -1);
    EXPECT_TRUE(table.ContainsAll(1, 7));
    EXPECT_FALSE(table.ContainsAll(1, 8));

    Table sparse = make({{2, 3, 'x'}, {6, 6, 'x'}});
    EXPECT_EQ(sparse.GetNthIndex(2), 6);
    EXPECT_EQ(sparse.GetNthIndex(3), -1);
    EXPECT_EQ(sparse.IndexOf(6), 2);
    EXPECT_EQ(sparse.GetIndexCountBeforeGap(0, 2), 2);
    EXPECT_EQ(sparse.GetIndexCount(3, 6), 2);
    EXPECT_EQ(sparse.GetIndexes(3), (std::vector<int>{3, 6}));
    EXPECT_EQ(sparse.GetNextIndex(3), 6);
    EXPECT_EQ(sparse.GetPreviousIndex(6), 3);
    EXPECT_EQ(sparse.GetPreviousIndex(2), -1);

    Table visible = make({{0, 9, 'V'}});
    EXPECT_EQ(visible.GetIndexCount(2, 5, 'V'), 4);
    EXPECT_EQ(visible.GetIndexCount(2, 5, 'C'), 0);
}

TEST(IndexToValueTableTest, CopyIsIndependent)
{
    Table table = make({{0, 3, 'A'}});
    Table copy = table.Copy();
    table.RemoveValues(0, 4);
    EXPECT_EQ(copy.IndexCount(), 4);
    EXPECT_EQ(table.IndexCount(), 0);
}
