#include "SQLiteTestSupport.h"

#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
const QString kCreate = QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a, b, c, d, e, f UNIQUE);");
const QString kInsert = QStringLiteral("INSERT INTO t (a, b, c, d, e, f) VALUES (@a, @b, @c, @d, @e, @f);");
const QStringList kNames{"@a", "@b", "@c", "@d", "@e", "@f"};

QStringList rows(Database& db)
{
    QStringList out;
    SQLiteReader r = db.ExecuteSelectQuery(
        QStringLiteral("SELECT quote(a), quote(b), quote(c), quote(d), quote(e), quote(f) FROM t ORDER BY id;"));
    while (r.Read()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << *r.GetString(i);
        out << cells.join(u' ');
    }
    return out;
}

// Writes the same rows through the statement, one value kind after another; @f stays unbound in the second row.
void writeRows(IPreparedStatement& s, qint64& lastId)
{
    s.Bind(1, QString());
    s.Bind(2, NText(QString()));
    s.Bind(3, QStringLiteral(u"Lüftung"));
    s.Bind(4, qint32(-7));
    s.Bind(5, true);
    s.Bind(6, std::optional<qint64>(5));
    lastId = s.Insert();
    s.Bind(1, QString(300, u'x'));
    s.Bind(2, NText());
    s.Bind(3, qint64(1) << 40);
    s.Bind(4, std::optional<qint64>());
    s.Bind(5, std::optional<DateTime>(DateTime(42)));
    lastId = s.Insert();
}
} // namespace

// Bound by position, a prepared statement writes exactly what the named parameters write, row after row, and
// keeps no value of one row for the next; the form without SQLite underneath writes the same.
TEST(PreparedStatement, WritesWhatNamedParametersWrite)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQuery(kCreate);
    db.ExecuteQuery(kInsert, {{"@a", QString()}, {"@b", NText(QString())}, {"@c", QStringLiteral(u"Lüftung")},
                              {"@d", qint32(-7)}, {"@e", true}, {"@f", std::optional<qint64>(5)}});
    db.ExecuteQuery(kInsert, {{"@a", QString(300, u'x')}, {"@b", NText()}, {"@c", qint64(1) << 40},
                              {"@d", std::optional<qint64>()}, {"@e", std::optional<DateTime>(DateTime(42))}});
    const QStringList named = rows(db);
    ASSERT_EQ(named.size(), 2);
    EXPECT_EQ(named.at(0), QStringLiteral(u"NULL '' 'Lüftung' -7 1 5"));
    EXPECT_TRUE(named.at(1).endsWith(QStringLiteral("NULL 1099511627776 NULL 42 NULL")));

    for (const bool direct : {true, false}) {
        db.ExecuteQuery(QStringLiteral("DELETE FROM t;"));
        qint64 lastId = 0;
        {
            std::unique_ptr<IPreparedStatement> s = direct ? db.Prepare(kInsert, kNames)
                                                           : std::make_unique<ParameterListStatement>(db, kInsert, kNames);
            writeRows(*s, lastId);
        }
        EXPECT_EQ(rows(db), named) << direct;
        EXPECT_EQ(lastId, db.ExecuteCountQuery(QStringLiteral("SELECT max(id) FROM t;"))) << direct;
    }
}

TEST(PreparedStatement, NamesThatDoNotMatchTheTextRaise)
{
    TempDatabase t;
    t.db->ExecuteQuery(kCreate);
    EXPECT_THROW(t.db->Prepare(kInsert, {"@a", "@b"}), ArgumentError);
    EXPECT_THROW(t.db->Prepare(kInsert, {"@a", "@b", "@c", "@d", "@f", "@e"}), ArgumentError);
}

// A row that fails is reported like any failed write and leaves the statement ready for the next row.
TEST(PreparedStatement, AFailedRowRaisesAndTheNextOneIsWritten)
{
    TempDatabase t;
    Database& db = *t.db;
    int reported = 0;
    db.setQueryErrorCallback([&](const SQLiteException&) { ++reported; });
    db.ExecuteQuery(kCreate);
    auto s = db.Prepare(kInsert, kNames);
    s->Bind(6, qint64(1));
    s->Execute();
    s->Bind(6, qint64(1));
    EXPECT_THROW(s->Execute(), SQLiteException);
    EXPECT_EQ(reported, 1);
    s->Bind(6, qint64(2));
    s->Execute();
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t;")), 2);
}
