#include "SQLiteTestSupport.h"

#include "sqlite/SQLiteException.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
const QString kInsertPair = QStringLiteral("INSERT INTO t (a, b) VALUES (@a, @b);");
const QString kSelect = QStringLiteral("SELECT a, quote(b) FROM t ORDER BY a;");

QStringList pairRows(Database& db)
{
    QStringList out;
    SQLiteReader r = db.ExecuteSelectQuery(kSelect);
    while (r.Read())
        out << QStringLiteral("%1:%2").arg(r.GetInt64(0)).arg(*r.GetString(1));
    return out;
}
} // namespace

// A statement run again starts from a clean slate: no value of an earlier run, no row or error left over.
TEST(StatementCache, ReusedStatementsKeepNothingOfTheirLastRun)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQuery(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"));
    db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(1)}, {QStringLiteral("@b"), QStringLiteral("x")}});
    // @b not given this time: it binds NULL, not the "x" of the run before.
    db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(2)}});
    EXPECT_THROW(db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(2)}}), SQLiteException);
    db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(3)}, {QStringLiteral("@b"), QStringLiteral("z")}});
    EXPECT_EQ(pairRows(db), (QStringList{"1:'x'", "2:NULL", "3:'z'"}));
    // A reader stopped after its first row gives its statement back reset.
    {
        SQLiteReader r = db.ExecuteSelectQuery(kSelect);
        ASSERT_TRUE(r.Read());
    }
    EXPECT_EQ(pairRows(db), (QStringList{"1:'x'", "2:NULL", "3:'z'"}));
}

// The same text used again while a reader of it is still open gets a statement of its own.
TEST(StatementCache, NestedUseOfOneTextAndSchemaChangesWork)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQuery(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"));
    db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(1)}, {QStringLiteral("@b"), QStringLiteral("x")}});
    db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(2)}, {QStringLiteral("@b"), QStringLiteral("y")}});
    SQLiteReader outer = db.ExecuteSelectQuery(kSelect);
    ASSERT_TRUE(outer.Read());
    EXPECT_EQ(pairRows(db), (QStringList{"1:'x'", "2:'y'"}));
    ASSERT_TRUE(outer.Read());
    EXPECT_EQ(outer.GetInt64(0), 2);
    EXPECT_FALSE(outer.Read());
    outer.Dispose();

    db.ExecuteQuery(QStringLiteral("DROP TABLE t;"));
    db.ExecuteQuery(QStringLiteral("CREATE TABLE t (b TEXT, a INTEGER PRIMARY KEY);"));
    db.ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(5)}, {QStringLiteral("@b"), QStringLiteral("v")}});
    EXPECT_EQ(pairRows(db), (QStringList{"5:'v'"}));
}

// A reader that outlives the connection still ends cleanly, and closing does not wait for it.
TEST(StatementCache, ReaderOutlivingTheDatabaseEndsCleanly)
{
    TempDatabase t;
    t.db->ExecuteQuery(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"));
    t.db->ExecuteQuery(kInsertPair, {{QStringLiteral("@a"), qint64(1)}});
    SQLiteReader reader = t.db->ExecuteSelectQuery(kSelect);
    ASSERT_TRUE(reader.Read());
    EXPECT_NO_THROW(t.db->Dispose());
    t.db.reset();
    reader.Dispose();
}
