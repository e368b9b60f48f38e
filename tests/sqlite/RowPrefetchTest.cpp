#include "SQLiteTestSupport.h"

#include "sqlite/RowPrefetch.h"
#include "sqlite/SQLiteException.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using Column = RowPrefetch::Column;

// Rows enough for several batches, with NULLs, empty texts and numbers stored as text.
void fillTable(Database& db, int rows)
{
    db.ExecuteQuery(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c, d TEXT);"));
    db.ExecuteQuery(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO t SELECT i, CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'Zähler ' || i END, "
        "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN i * 1000000007 ELSE CAST(i AS TEXT) END, 'x' FROM n;")
                        .arg(rows));
}

const QString kSelectAll = QStringLiteral("SELECT a, b, c, d FROM t ORDER BY a;");
const QString kSelectFew = QStringLiteral("SELECT a FROM t WHERE a <= 3 ORDER BY a;");

// What a column reads as: its null flag, and the number or text it was declared for.
QStringList rowsOf(auto& r)
{
    QStringList out;
    while (r.Read()) {
        out << QStringLiteral("%1|%2:%3|%4:%5:%6")
                   .arg(r.GetInt64(0))
                   .arg(r.IsDBNull(1))
                   .arg(r.GetString(1).value_or(QStringLiteral("<null>")))
                   .arg(r.IsDBNull(2))
                   .arg(r.GetInt64(2))
                   .arg(r.GetString(2).value_or(QStringLiteral("<null>")));
    }
    return out;
}

RowPrefetch::Query queryOf(Database& db, const QString& sql, std::vector<Column> columns)
{
    return {db.ExecuteSelectQuery(sql), std::move(columns), nullptr};
}

} // namespace

// Every reader's rows come over as the reader gives them, one reader after the other, each ending with false.
TEST(RowPrefetch, HandsOverTheRowsOfEachReaderAsTheReaderGivesThem)
{
    TempDatabase t;
    Database& db = *t.db;
    fillTable(db, 1500);
    SQLiteReader direct = db.ExecuteSelectQuery(kSelectAll);
    const QStringList expected = rowsOf(direct);
    direct.Dispose();
    ASSERT_EQ(expected.size(), 1500);

    std::vector<RowPrefetch::Query> queries;
    queries.push_back(queryOf(db, kSelectAll, {Column::Number, Column::Text, Column::NumberAndText, Column::Skipped}));
    queries.push_back(queryOf(db, QStringLiteral("SELECT a FROM t WHERE a < 0;"), {Column::Number}));
    queries.push_back(queryOf(db, kSelectFew, {Column::Number}));
    RowPrefetch r(std::move(queries));
    runSync(r.NextQuery());
    EXPECT_EQ(rowsOf(r), expected);
    runSync(r.NextQuery());
    EXPECT_FALSE(r.Read()) << "the empty reader";
    runSync(r.NextQuery());
    QList<qint64> few;
    while (r.Read())
        few << r.GetInt64(0);
    EXPECT_EQ(few, (QList<qint64>{1, 2, 3}));
    runSync(r.NextQuery());
    EXPECT_FALSE(r.Read()) << "nothing after the last reader";
}

// The caller builds from rows read whole: once a reader's rows are handed over, no statement of the connection
// is left open (nor while the caller has not asked for the next reader yet, whose rows are read meanwhile).
TEST(RowPrefetch, NoStatementStaysOpenWhileTheCallerBuildsFromTheRows)
{
    TempDatabase t;
    Database& db = *t.db;
    fillTable(db, 20000);
    const auto openStatements = [&db] {
        int busy = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db.connectionHandle(), nullptr); s;
             s = sqlite3_next_stmt(db.connectionHandle(), s))
            busy += sqlite3_stmt_busy(s) ? 1 : 0;
        return busy;
    };
    std::vector<RowPrefetch::Query> queries;
    queries.push_back(queryOf(db, kSelectAll, {Column::Number, Column::Text, Column::Text, Column::Text}));
    RowPrefetch r(std::move(queries));
    runSync(r.NextQuery());
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(openStatements(), 0);
    int rows = 1;
    while (r.Read())
        ++rows;
    EXPECT_EQ(rows, 20000);
}

// A column is read only as it was declared: anything else is a mistake of the caller, not an unreadable row.
TEST(RowPrefetch, AColumnIsReadOnlyAsDeclared)
{
    TempDatabase t;
    Database& db = *t.db;
    fillTable(db, 3);
    std::vector<RowPrefetch::Query> queries;
    queries.push_back(queryOf(db, kSelectAll, {Column::Number, Column::Text, Column::Skipped, Column::Text}));
    RowPrefetch r(std::move(queries));
    runSync(r.NextQuery());
    EXPECT_THROW(r.GetInt64(0), std::logic_error) << "before the first row";
    ASSERT_TRUE(r.Read());
    EXPECT_THROW(r.GetString(0), std::logic_error);
    EXPECT_THROW(r.GetInt64(1), std::logic_error);
    EXPECT_THROW(r.IsDBNull(2), std::logic_error);
    EXPECT_THROW(r.GetInt64(4), std::logic_error);
    EXPECT_EQ(r.GetString(3), NText(QStringLiteral("x")));
}

// A step that fails ends its reader after the rows before it, and nothing after it is read; so does a reader
// that could not be prepared.
TEST(RowPrefetch, AFailureEndsTheReadWhereItHappened)
{
    TempDatabase t;
    Database& db = *t.db;
    fillTable(db, 2000);
    {
        std::vector<RowPrefetch::Query> queries;
        // abs() of the smallest integer overflows at that row.
        queries.push_back(queryOf(
            db, QStringLiteral("SELECT CASE WHEN a = 700 THEN abs(-9223372036854775807 - 1) ELSE a END FROM t ORDER BY a;"),
            {Column::Number}));
        queries.push_back(queryOf(db, kSelectFew, {Column::Number}));
        RowPrefetch r(std::move(queries));
        runSync(r.NextQuery());
        qint64 read = 0;
        EXPECT_THROW(
            {
                while (r.Read())
                    EXPECT_EQ(r.GetInt64(0), ++read);
            },
            SQLiteException);
        EXPECT_EQ(read, 699);
        EXPECT_FALSE(r.Read());
        runSync(r.NextQuery());
        EXPECT_FALSE(r.Read()) << "nothing after the failed reader";
    }
    {
        std::vector<RowPrefetch::Query> queries;
        queries.push_back(queryOf(db, kSelectFew, {Column::Number}));
        RowPrefetch::Query missing;
        missing.columns = {Column::Number};
        try {
            missing.reader = db.ExecuteSelectQuery(QStringLiteral("SELECT a FROM nowhere;"));
        } catch (...) {
            missing.failure = std::current_exception();
        }
        ASSERT_TRUE(missing.failure);
        queries.push_back(std::move(missing));
        queries.push_back(queryOf(db, kSelectFew, {Column::Number}));
        RowPrefetch r(std::move(queries));
        runSync(r.NextQuery());
        int first = 0;
        while (r.Read())
            ++first;
        EXPECT_EQ(first, 3);
        runSync(r.NextQuery());
        EXPECT_THROW(r.Read(), SQLiteException);
        EXPECT_FALSE(r.Read());
        runSync(r.NextQuery());
        EXPECT_FALSE(r.Read()) << "nothing after the unprepared reader";
    }
}

// A caller that stops early (its own failure, or before it took the rows) does not wait for the rest of the rows,
// and the statements go back to the connection's cache usable.
TEST(RowPrefetch, StoppingEarlyLeavesTheStatementsUsable)
{
    TempDatabase t;
    Database& db = *t.db;
    fillTable(db, 20000);
    {
        std::vector<RowPrefetch::Query> queries;
        queries.push_back(queryOf(db, kSelectAll, {Column::Number, Column::Text, Column::Text, Column::Text}));
        RowPrefetch r(std::move(queries));
        runSync(r.NextQuery());
        ASSERT_TRUE(r.Read());
        EXPECT_EQ(r.GetInt64(0), 1);
    }
    {
        // Gone while its first reader is still being read.
        std::vector<RowPrefetch::Query> queries;
        queries.push_back(queryOf(db, kSelectAll, {Column::Number, Column::Text, Column::Text, Column::Text}));
        RowPrefetch r(std::move(queries));
    }
    SQLiteReader again = db.ExecuteSelectQuery(kSelectAll);
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.GetInt64(0), 1);
}
