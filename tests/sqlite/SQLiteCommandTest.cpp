#include "SQLiteTestSupport.h"

#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {
QString bound(Database& db, const SQLiteParameter& p)
{
    SQLiteReader r = db.ExecuteSelectQuery(QStringLiteral("SELECT typeof(@v) || ':' || quote(@v)"), {p});
    EXPECT_TRUE(r.Read());
    return *r.GetString(0);
}
} // namespace

TEST(SQLiteParameter, EachKindBindsAsStored)
{
    TempDatabase t;
    Database& db = *t.db;
    SQLiteParameter blob(QStringLiteral("@v"), SQLiteValueKind::Blob, 2);
    blob.Value = QByteArray("\x01\x02\x03", 3);
    SQLiteParameter nullBlob(QStringLiteral("@v"), SQLiteValueKind::Blob, 0);
    const struct
    {
        SQLiteParameter parameter;
        const char* expected;
    } cases[] = {
        {{"@v", QStringLiteral("Grüße")}, "text:'Grüße'"},
        {{"@v", QString()}, "null:NULL"},
        {{"@v", NText(QString())}, "text:''"},
        {{"@v", NText()}, "null:NULL"},
        {{"@v", qint32(-7)}, "integer:-7"},
        {{"@v", qint64(1) << 40}, "integer:1099511627776"},
        {{"@v", std::optional<qint64>()}, "null:NULL"},
        {{"@v", true}, "integer:1"},
        {{"@v", 0.5}, "real:0.5"},
        {{"@v", DateTime(2026, 12, 15, 23, 5, 41, 0, DateTimeKind::Local)}, "integer:639329727410000000"},
        {{"@v", std::optional<DateTime>()}, "null:NULL"},
        {blob, "blob:X'0102'"},
        {nullBlob, "null:NULL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bound(db, c.parameter), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(SQLiteParameter, UnknownNamesAreSkippedAndBadBlobSizesFail)
{
    TempDatabase t;
    EXPECT_EQ(t.db->ExecuteCountQuery(QStringLiteral("SELECT @a + 1"), {{"@a", 41}, {"@missing", 5}}), 42);

    SQLiteParameter blob(QStringLiteral("@v"), SQLiteValueKind::Blob, 4);
    blob.Value = QByteArray("ab");
    EXPECT_THROW(t.db->ExecuteSelectQuery(QStringLiteral("SELECT @v"), {blob}), ArgumentOutOfRangeError);

    SQLiteParameter odd(QStringLiteral("@v"), SQLiteValueKind(2), 0);
    odd.Value = qint32(1);
    EXPECT_THROW(t.db->ExecuteSelectQuery(QStringLiteral("SELECT @v"), {odd}), NotSupportedError);
}

TEST(SQLiteReader, ReadsColumnsAndRaisesOnAFailingStep)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, data BLOB, x REAL)"));
    SQLiteParameter data(QStringLiteral("@d"), SQLiteValueKind::Blob, 3);
    data.Value = QByteArray("xyz");
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (5000000000, @n, @d, 1.25), (2, NULL, NULL, NULL)"),
                       {{"@n", QStringLiteral("a")}, data});

    SQLiteReader r = db.ExecuteSelectQuery(QStringLiteral("SELECT id, name, data, x FROM t ORDER BY id DESC"));
    ASSERT_TRUE(r.Read());
    EXPECT_EQ(r.GetInt64(0), 5000000000LL);
    EXPECT_EQ(r.GetString(1), NText(QStringLiteral("a")));
    EXPECT_EQ(r.GetBlob(2), QByteArray("xyz"));
    char buffer[3];
    EXPECT_EQ(r.GetBytes(2, buffer, 3), 3);
    char shortBuffer[2];
    EXPECT_THROW(r.GetBytes(2, shortBuffer, 2), ArgumentError);
    EXPECT_DOUBLE_EQ(r.GetDouble(3), 1.25);
    ASSERT_TRUE(r.Read());
    EXPECT_TRUE(r.IsDBNull(1));
    EXPECT_EQ(r.GetString(1), std::nullopt);
    EXPECT_EQ(r.GetBytes(2, buffer, 3), 0);
    EXPECT_FALSE(r.Read());
    EXPECT_FALSE(r.Read());

    // The second row overflows; the rows must not simply end there.
    SQLiteReader failing = db.ExecuteSelectQuery(
        QStringLiteral("SELECT CASE WHEN id = 2 THEN abs(-9223372036854775807 - 1) ELSE id END FROM t ORDER BY id DESC"));
    ASSERT_TRUE(failing.Read());
    EXPECT_THROW(failing.Read(), SQLiteException);
}

TEST(SQLiteReader, TextOfEveryStorageClass)
{
    TempDatabase t;
    SQLiteReader r = t.db->ExecuteSelectQuery(QStringLiteral("SELECT '', x'', x'6162', 42, 1.5, NULL, 'Größe'"));
    ASSERT_TRUE(r.Read());
    struct Case { int column; NText expected; };
    const Case cases[] = {
        {0, QString(QLatin1String(""))}, {1, QString(QLatin1String(""))}, {2, QStringLiteral("ab")},
        {3, QStringLiteral("42")}, {4, QStringLiteral("1.5")}, {5, std::nullopt}, {6, QStringLiteral("Größe")},
    };
    for (const auto& k : cases)
        EXPECT_EQ(r.GetString(k.column), k.expected) << k.column;
}

TEST(Database, ScalarQueries)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (id INTEGER, name TEXT)"));
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("SELECT id FROM t")), 0);
    EXPECT_EQ(db.ExecuteStringQuery(QStringLiteral("SELECT name FROM t")), std::nullopt);
    EXPECT_TRUE(db.ExecuteLongArrayQuery(QStringLiteral("SELECT id FROM t")).empty());

    EXPECT_EQ(db.InsertQuery(QStringLiteral("INSERT INTO t VALUES (@id, 'x')"), {{"@id", qint64(1) << 33}}), 1);
    EXPECT_EQ(db.InsertQuery(QStringLiteral("INSERT INTO t VALUES (3, 'y')")), 2);
    EXPECT_EQ(db.ExecuteLongArrayQuery(QStringLiteral("SELECT id FROM t ORDER BY rowid")),
              (std::vector<qint64>{qint64(1) << 33, 3}));
    EXPECT_EQ(db.ExecuteStringQuery(QStringLiteral("SELECT name FROM t WHERE id = 3")), NText(QStringLiteral("y")));
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t")), 2);
}

TEST(Database, ErrorTextsComeFromTheLibrary)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (k TEXT UNIQUE NOT NULL)"));
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES ('a')"));

    struct Case
    {
        const char* sql;
        int code;
        SQLiteExceptionSubType subType;
        const char* message;
    };
    const Case cases[] = {
        {"INSERT INTO t VALUES ('a')", 19, SQLiteExceptionSubType::SQLITE_CONSTRAINT,
         "Error: Database constrained violation. Msg: UNIQUE constraint failed: t.k ExtendedError: 2067"},
        {"INSERT INTO t VALUES (NULL)", 19, SQLiteExceptionSubType::SQLITE_CONSTRAINT,
         "Error: Database constrained violation. Msg: NOT NULL constraint failed: t.k ExtendedError: 1299"},
        {"SELECT k FROM t", 100, SQLiteExceptionSubType::SQLITE_GENERAL,
         "Error during database step, ResultCode: 100 Msg: another row available ExtendedError: 100"},
        {"INSERT INTO nowhere VALUES (1)", 1, SQLiteExceptionSubType::SQLITE_GENERAL,
         "Error during statement preparation, ResultCode: 1 Msg: no such table: nowhere ExtendedError: 1"},
    };
    for (const Case& c : cases) {
        try {
            db.ExecuteQuery(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const SQLiteException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.SqlLiteErrorCode(), c.code);
            EXPECT_EQ(e.SubType(), c.subType);
            EXPECT_EQ(e.Sql(), QString::fromUtf8(c.sql));
        }
    }
    try {
        db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES ('a')"));
    } catch (const SQLiteException& e) {
        EXPECT_TRUE(e.toString().endsWith(QStringLiteral("ExtendedError: 2067(SubType: SQLITE_CONSTRAINT)")));
    }
}

TEST(Database, ErrorLogReachesTheNewestDatabase)
{
    TempDatabase t;
    QStringList events;
    t.db->setTelemetry([&](const QString& name, const QMap<QString, QString>& data) {
        events << name + u':' + data.value(QStringLiteral("ErrorCode"));
    });
    EXPECT_THROW(t.db->ExecuteQuery(QStringLiteral("SELEC 1")), SQLiteException);
    EXPECT_TRUE(t.logger->contains(QStringLiteral("SQLite Error: 1 near \"SELEC\": syntax error")));
    EXPECT_TRUE(events.contains(QStringLiteral("SQLiteNativeError:1")));
}

TEST(Database, StatementsAfterDispose)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    db.Dispose();
    EXPECT_FALSE(db.IsOpen());
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (1)")); // skipped
    try {
        db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t"));
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("conn not set up"));
    }
    EXPECT_THROW(db.ExecuteSelectQuery(QStringLiteral("SELECT 1")), InvalidOperationError);
    EXPECT_FALSE(db.InTransaction());
    db.Dispose();
}

TEST(Database, WriteOnAReadOnlyFileCallsTheCallbackOnce)
{
    TempDatabase t;
    t.db->ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    t.db->Dispose();

    Database ro(nullptr, nullptr);
    ro.Open(t.path(), SQLiteOpenMode::ReadOnly);
    int calls = 0;
    ro.setReadOnlyErrorCallback([&] { ++calls; });
    try {
        ro.ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (1)"));
        ADD_FAILURE();
    } catch (const SQLiteException& e) {
        EXPECT_EQ(e.SqlLiteErrorCode(), 8);
    }
    EXPECT_EQ(calls, 1);
}

TEST(Database, OtherFailuresLeaveTheReadOnlyCallbackAlone)
{
    TempDatabase t;
    t.db->ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x UNIQUE)"));
    t.db->ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (1)"));
    int calls = 0;
    t.db->setReadOnlyErrorCallback([&] { ++calls; });
    for (const char* sql : {"INSERT INTO t VALUES (1)", "INSERT INTO missing VALUES (1)"}) {
        try {
            t.db->ExecuteQueryRaw(QString::fromLatin1(sql));
            ADD_FAILURE() << sql;
        } catch (const SQLiteException& e) {
            // The caller gets SQLite's own cause.
            EXPECT_FALSE(e.message().isEmpty()) << sql;
        }
    }
    EXPECT_EQ(calls, 0);
}

TEST(Database, OpeningAMissingFileWithoutCreateFails)
{
    QTemporaryDir dir;
    Database db(nullptr, nullptr);
    try {
        db.Open(dir.filePath(QStringLiteral("missing.db")), SQLiteOpenMode::ReadWrite);
        ADD_FAILURE();
    } catch (const SQLiteException& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Could not open Database, ResultCode: 14 Msg: ")));
        EXPECT_EQ(e.SqlLiteErrorCode(), 0);
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

// A full disk refuses every write until room is made: the user is told once per such episode, and every refusal is
// marked as told, so nobody tells it again.
TEST(Database, OneEpisodeOfRefusedWritesIsToldOnce)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    int told = 0;
    db.setQueryErrorCallback([&](const SQLiteException&) { ++told; });
    const auto fill = [&db] {
        try {
            runSync(db.ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (randomblob(20000))")));
            return QStringLiteral("written");
        } catch (const SQLiteException& e) {
            return e.Reported() ? QStringLiteral("refused, told") : QStringLiteral("refused, not told");
        }
    };
    const int pages = db.ExecuteCountQuery(QStringLiteral("PRAGMA page_count;"));
    db.ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = %1;").arg(pages));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fill(), QStringLiteral("refused, told"));
    EXPECT_EQ(told, 1);

    db.ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = 1073741823;"));
    EXPECT_EQ(fill(), QStringLiteral("written"));
    db.ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = %1;").arg(db.ExecuteCountQuery(QStringLiteral("PRAGMA page_count;"))));
    EXPECT_EQ(fill(), QStringLiteral("refused, told"));
    EXPECT_EQ(told, 2);
}
