#include "OdsTestSupport.h"

#include "opendocument/Row.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>
#include <bit>
#include <random>

using namespace vanrik;
using namespace vanrik::opendocument;

namespace {

// Every member of a cell as text, so that rows are compared without the cells' own equality.
QString describe(const OpenDocumentCell& c)
{
    const auto text = [](const NText& t) {
        return !t ? QStringLiteral("none") : t->isNull() ? QStringLiteral("null") : u'"' + *t + u'"';
    };
    return QStringLiteral("%1|%2|%3|%4|%5|%6x%7x%8|%9")
        .arg(c.Style ? c.Style->Name.value_or(QString()) : QStringLiteral("-"), text(c.Text), text(c.Formula))
        .arg(c.FloatValue ? QString::number(std::bit_cast<quint64>(*c.FloatValue), 16) : QStringLiteral("-"))
        .arg(c.Covered ? 1 : 0)
        .arg(c.ColumnsRepeated)
        .arg(c.ColumnsSpanned)
        .arg(c.RowsSpanned)
        .arg(c.Link.toString());
}

QStringList describe(const Row& row)
{
    QStringList out;
    for (const OpenDocumentCell& c : row)
        out << describe(c);
    return out;
}

QStringList describe(const std::vector<OpenDocumentCell>& cells)
{
    QStringList out;
    for (const OpenDocumentCell& c : cells)
        out << describe(c);
    return out;
}

// Runs follow each other without gaps, none is empty, and neighbours differ.
void expectCompact(const Row& row)
{
    qsizetype start = 0;
    for (std::size_t i = 0; i < row.Runs().size(); ++i) {
        const Row::Run& run = row.Runs()[i];
        EXPECT_EQ(run.Start, start);
        EXPECT_GT(run.Count, 0);
        if (i > 0) {
            EXPECT_FALSE(row.Runs()[i - 1].Cell() == run.Cell()) << "equal neighbours at run " << i;
        }
        start += run.Count;
    }
    EXPECT_EQ(start, row.Count());
}

} // namespace

// Random changes made to a row and to a plain list of cells leave both with the same cells; cells that differ
// only in what is written the same (a null and an empty text, 0 and -0) stay apart.
TEST(RowTest, ChangesMatchAPlainListOfCells)
{
    const auto a = std::make_shared<OpenDocumentStyle>(QStringLiteral("A"), StyleFamily::TableCell);
    const auto b = std::make_shared<OpenDocumentStyle>(QStringLiteral("B"), StyleFamily::TableCell);
    std::vector<OpenDocumentCell> kinds(8);
    kinds[1].Style = a;
    kinds[2].Style = a;
    kinds[2].Text = QString();
    kinds[3].Style = a;
    kinds[3].Text = QStringLiteral("");
    kinds[4].Text = QStringLiteral("X");
    kinds[5].FloatValue = 0.0;
    kinds[6].FloatValue = -0.0;
    kinds[7].Covered = true;
    kinds[7].Style = b;

    std::mt19937 random(7);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 20; ++round) {
        Row row;
        std::vector<OpenDocumentCell> plain;
        for (int step = 0; step < 60; ++step) {
            const OpenDocumentCell& cell = kinds[std::size_t(pick(int(kinds.size())))];
            const int size = int(plain.size());
            switch (size == 0 ? 0 : pick(6)) {
            case 0: {
                const int n = 1 + pick(4);
                row.Append(cell, n);
                plain.insert(plain.end(), std::size_t(n), cell);
                break;
            }
            case 1: {
                const int at = pick(size + 1);
                row.Insert(at, cell);
                plain.insert(plain.begin() + at, cell);
                break;
            }
            case 2: {
                const int at = pick(size);
                row.RemoveAt(at);
                plain.erase(plain.begin() + at);
                break;
            }
            case 3: {
                const int from = pick(size);
                const int count = 1 + pick(size - from);
                row.Update(from, count, [&](OpenDocumentCell& c) { c.Style = b; });
                for (int i = from; i < from + count; ++i)
                    plain[std::size_t(i)].Style = b;
                break;
            }
            case 4: {
                const int at = pick(size);
                row.Set(at, cell);
                plain[std::size_t(at)] = cell;
                break;
            }
            default:
                row.Resize(size + pick(3));
                plain.resize(std::size_t(row.Count()));
                break;
            }
            ASSERT_EQ(row.Count(), qsizetype(plain.size()));
            ASSERT_EQ(describe(row), describe(plain)) << "round " << round << ", step " << step;
            for (std::size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(describe(std::as_const(row)[qsizetype(i)]), describe(plain[i]));
            expectCompact(row);
        }
    }
}

TEST(RowTest, EqualCellsInARowAreStoredOnce)
{
    const auto style = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_X"), StyleFamily::TableCell);
    OpenDocumentCell empty;
    empty.Text = QString();
    empty.Style = style;
    Row row;
    for (int i = 0; i < 5000; ++i)
        row.InsertCell(empty);
    EXPECT_EQ(row.Count(), 5000);
    EXPECT_EQ(row.StoredCells(), 1);
    // A mark in the middle and a span at the end.
    OpenDocumentCell mark = empty;
    mark.Text = QStringLiteral("X");
    row.Set(2500, mark);
    OpenDocumentCell wide;
    wide.ColumnsSpanned = 3;
    row.InsertCell(wide);
    EXPECT_EQ(row.Count(), 5003);
    EXPECT_EQ(row.StoredCells(), 5);
    EXPECT_TRUE(std::as_const(row)[5002].Covered);
    row.Set(2500, empty);
    EXPECT_EQ(row.StoredCells(), 3);
}

TEST(RowTest, ACellChangedOnItsOwnIsSplitOff)
{
    Row row;
    row.Resize(10);
    row[4].Text = QStringLiteral("x");
    EXPECT_EQ(row.StoredCells(), 3);
    EXPECT_EQ(row[4].Text, u"x");
    EXPECT_FALSE(row[3].Text);
    EXPECT_FALSE(row[5].Text);
    // A copy shares the cells until one of them changes.
    const Row copy = row;
    row[4].Text = QStringLiteral("y");
    row[0].Text = QStringLiteral("z");
    EXPECT_EQ(copy[4].Text, u"x");
    EXPECT_FALSE(copy[0].Text);
    EXPECT_FALSE(copy[1].Text);
    EXPECT_THROW(row[10], std::out_of_range);
    EXPECT_THROW(std::as_const(row)[-1], std::out_of_range);
    EXPECT_THROW(row.Insert(11, OpenDocumentCell()), ArgumentOutOfRangeError);
    EXPECT_THROW(row.RemoveAt(10), ArgumentOutOfRangeError);
    EXPECT_THROW(row.Update(8, 3, [](OpenDocumentCell&) {}), std::out_of_range);
}
