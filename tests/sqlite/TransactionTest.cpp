#include "SQLiteTestSupport.h"

#include "sqlite/DatabaseErrors.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"
#include "utility/ManualDelay.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <future>
#include <thread>

#include "sqlite/SQLiteApi.h"

using namespace vanrik;
using namespace vanrik::test;

namespace {
QCoro::Task<void> startThen(Database& db, QStringList& log, QString name)
{
    try {
        co_await db.StartTransaction(true);
        log << name;
    } catch (const TimeoutError& e) {
        log << name + QStringLiteral(" timed out: ") + e.message();
    }
}

int rowCount(Database& db)
{
    return db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t"));
}
} // namespace

TEST(TransactionLock, WaitersAreServedInOrderAndTimeOut)
{
    auto delay = std::make_shared<ManualDelay>();
    TempDatabase t(delay);
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));

    QStringList log;
    auto first = startThen(db, log, QStringLiteral("first"));
    auto second = startThen(db, log, QStringLiteral("second"));
    auto third = startThen(db, log, QStringLiteral("third"));
    pumpEvents();
    EXPECT_EQ(log, QStringList{QStringLiteral("first")});
    EXPECT_TRUE(db.InTransaction());

    db.CommitTransaction();
    pumpEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));

    delay->advance(std::chrono::milliseconds(49999));
    pumpEvents();
    EXPECT_EQ(log.size(), 2);
    delay->advance(std::chrono::milliseconds(1));
    pumpEvents();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[2], QStringLiteral("third timed out: Could not acquire transaction lock in a reasonable time."));

    db.CommitTransaction();
    runSync(db.StartTransaction(true)); // the lock is free again
    db.CommitTransaction();
}

TEST(Transaction, AFailedStatementRollsTheUnitBackAndFreesTheLock)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x UNIQUE)"));

    EXPECT_THROW(runSync(db.ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (1), (1)"))), SQLiteException);
    EXPECT_FALSE(db.InTransaction());
    runSync(db.ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (2)"))); // would wait forever if the lock leaked
    EXPECT_EQ(rowCount(db), 1);

    runSync(db.StartTransaction(true));
    db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (3)"));
    EXPECT_THROW(db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (3)")), SQLiteException);
    db.RollbackTransaction();
    EXPECT_EQ(rowCount(db), 1);
    runSync(db.ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (4)")));
    EXPECT_EQ(rowCount(db), 2);
}

TEST(Transaction, DisposeRollsBackWhatATransactionHolds)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    t.db->ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    runSync(t.db->StartTransaction(true));
    t.db->ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (1)"));
    t.db->Dispose();

    Database again(nullptr, nullptr);
    again.Open(t.path(), SQLiteOpenMode::ReadWrite);
    EXPECT_EQ(rowCount(again), 0);
}

TEST(Transaction, BusyDatabase)
{
    TempDatabase a;
    a.db->ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    a.db->ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    a.db->setBusyTimeoutMs(0);
    int pauses = 0;
    std::unique_ptr<SQLiteReader> readerOfB;
    a.db->setBusySleeper([&](std::chrono::milliseconds pause) {
        EXPECT_EQ(pause.count(), 150);
        if (++pauses == 3)
            readerOfB.reset(); // the other connection lets go
    });

    Database b(nullptr, nullptr);
    b.Open(a.path(), SQLiteOpenMode::ReadWrite);
    b.setBusyTimeoutMs(0);
    int pausesOfB = 0;
    b.setBusySleeper([&](std::chrono::milliseconds) { ++pausesOfB; });

    runSync(a.db->StartTransaction(true));
    a.db->ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (3)"));
    // An ordinary statement meeting the busy file is stepped once.
    try {
        b.ExecuteQueryRaw(QStringLiteral("UPDATE t SET x = 0"));
        ADD_FAILURE();
    } catch (const SQLiteException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error during database step, ResultCode: 5 Msg: database is locked ExtendedError: 5"));
    }
    EXPECT_EQ(pausesOfB, 0);

    // COMMIT is retried while a reader of the other connection holds the file.
    readerOfB = std::make_unique<SQLiteReader>(b.ExecuteSelectQuery(QStringLiteral("SELECT x FROM t")));
    ASSERT_TRUE(readerOfB->Read());
    a.db->CommitTransaction();
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(b.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t")), 3);

    // Still busy after 17 attempts: the failure passes on, the unit is undone and the lock freed.
    pauses = 100;
    runSync(a.db->StartTransaction(true));
    a.db->ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (4)"));
    readerOfB = std::make_unique<SQLiteReader>(b.ExecuteSelectQuery(QStringLiteral("SELECT x FROM t")));
    ASSERT_TRUE(readerOfB->Read());
    EXPECT_THROW(a.db->CommitTransaction(), SQLiteException);
    EXPECT_EQ(pauses, 116);
    EXPECT_FALSE(a.db->InTransaction());
    readerOfB.reset();
    EXPECT_EQ(b.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t")), 3);
    runSync(a.db->ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (5)")));
}

TEST(Migration, AppliesInOneTransactionAndUndoesAFailure)
{
    TempDatabase t;
    Database& db = *t.db;
    db.setForeignKeys(true);
    db.ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
    runSync(db.ApplyMigration(DBMigration(1, {QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY)"),
                                              QStringLiteral("  "),
                                              QStringLiteral("CREATE TABLE c (p INTEGER REFERENCES p(id))")})));
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("PRAGMA user_version")), 1);

    // Leaves an orphan behind while enforcement is off: refused, undone, enforcement back on.
    EXPECT_THROW(runSync(db.ApplyMigration(DBMigration(2, {QStringLiteral("INSERT INTO c VALUES (7)")}, true))),
                 ForeignKeyConstraintViolationException);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("PRAGMA user_version")), 1);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM c")), 0);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("PRAGMA foreign_keys")), 1);

    EXPECT_THROW(runSync(db.ApplyMigration(DBMigration(
                     2, {QStringLiteral("CREATE TABLE d (x)"), QStringLiteral("broken sql")}, true))),
                 SQLiteException);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("PRAGMA user_version")), 1);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'd'")), 0);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("PRAGMA foreign_keys")), 1);
    EXPECT_FALSE(db.InTransaction());
}

namespace {
// What another program reading the file sees.
int rowsInFile(const QString& path)
{
    Database reader(nullptr, nullptr);
    reader.Open(path, SQLiteOpenMode::ReadOnly);
    return reader.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t"));
}

QCoro::Task<void> writeThen(Database& db, QStringList& log, QString name, QString sql)
{
    try {
        co_await db.Write([&db, sql] { db.ExecuteQuery(sql); });
        log << name;
    } catch (const SQLiteException&) {
        log << name + QStringLiteral(" failed");
    }
}
} // namespace

// A unit asked for while another holds the lock is written the moment that one lets go, before the transactions
// that waited for the lock, in the order asked; one that fails is undone alone. A free lock writes it at once.
TEST(Write, UnitsWaitingForTheLockAreWrittenWhenItIsReleasedBeforeAnyWaiter)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x UNIQUE)"));

    runSync(db.Write([&db] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (1)")); }));
    EXPECT_EQ(rowsInFile(t.path()), 1);

    QStringList log;
    runSync(db.StartTransaction(true));
    db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (2)"));
    auto waiter = startThen(db, log, QStringLiteral("waiter"));
    bool putBack = false;
    auto first = writeThen(db, log, QStringLiteral("first"), QStringLiteral("INSERT INTO t VALUES (3)"));
    auto refused = db.Write([&db] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (1)")); }, [&] { putBack = true; });
    auto second = writeThen(db, log, QStringLiteral("second"), QStringLiteral("INSERT INTO t VALUES (4)"));
    pumpEvents();
    EXPECT_EQ(db.PendingWrites(), 3);
    EXPECT_EQ(rowsInFile(t.path()), 1);

    db.CommitTransaction();
    // Their statements ran at once; the commit waits for the disk on the write queue's thread.
    EXPECT_EQ(db.PendingWrites(), 0);
    runSync(db.WhenWritten());
    // In the file before the waiter had the lock, the refused one undone.
    EXPECT_EQ(rowsInFile(t.path()), 4);
    EXPECT_TRUE(putBack);
    pumpEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("waiter")}));
    EXPECT_THROW(runSync(std::move(refused)), SQLiteException);
    db.CommitTransaction();
    runSync(db.WhenWritten());
}

// A burst of edits that waited for the lock reaches the file in one commit (one sync of the disk), not one each;
// each edit stays whole on its own, a refused one undone alone.
TEST(Write, UnitsThatWaitedShareOneCommit)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x UNIQUE)"));
    runSync(db.Write([&db] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (0)")); }));
    int commits = 0;
    sqlite3_commit_hook(
        db.connectionHandle(), [](void* count) { ++*static_cast<int*>(count); return 0; }, &commits);

    runSync(db.StartTransaction(true));
    std::vector<QCoro::Task<void>> edits;
    int putBack = 0;
    for (int i = 1; i <= 20; ++i) {
        // The tenth repeats a value the table holds: refused.
        const int value = i == 10 ? 0 : i;
        edits.push_back(db.Write([&db, value] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (@v)"), {{"@v", value}}); },
                                 [&putBack] { ++putBack; }));
    }
    EXPECT_EQ(db.PendingWrites(), 20);
    db.CommitTransaction();
    runSync(db.WhenWritten());
    EXPECT_EQ(commits, 2); // the transaction that held the lock, then the twenty
    EXPECT_EQ(db.PendingWrites(), 0);
    EXPECT_EQ(rowsInFile(t.path()), 20);
    EXPECT_EQ(putBack, 1);
    for (int i = 0; i < 20; ++i) {
        if (i == 9)
            EXPECT_THROW(runSync(std::move(edits[std::size_t(i)])), SQLiteException);
        else
            EXPECT_NO_THROW(runSync(std::move(edits[std::size_t(i)])));
    }
    sqlite3_commit_hook(db.connectionHandle(), nullptr, nullptr);
}

namespace {
// Holds the commits that run off the test's thread until opened, and counts where commits ran. A commit the hook
// refuses fails as SQLite's own commits fail.
struct CommitGate
{
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    std::atomic<int> offCaller{0};
    std::atomic<bool> refuse{false};
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();

    explicit CommitGate(Database& db) : m_db(db)
    {
        sqlite3_commit_hook(
            db.connectionHandle(),
            [](void* data) {
                auto* g = static_cast<CommitGate*>(data);
                if (std::this_thread::get_id() == g->caller) {
                    ++g->onCaller; // never block the test's own thread
                    return 0;
                }
                if (g->offCaller++ == 0)
                    g->opened.wait(); // the disk is slow
                return g->refuse ? 1 : 0;
            },
            this);
    }
    ~CommitGate()
    {
        if (m_db.connectionHandle())
            sqlite3_commit_hook(m_db.connectionHandle(), nullptr, nullptr);
    }
    Database& m_db;
};
} // namespace

// An edit asked for while the file is free runs its statements at once and its commit on the write queue's thread:
// the caller's thread goes on while the disk syncs, the edit is told written only once its commit is done, and the
// edits asked for meanwhile queue behind it, in order. So do the edits that waited for a transaction.
TEST(Write, EditsWaitForTheDiskOffTheCallersThread)
{
    for (const bool heldByATransaction : {false, true}) {
        SCOPED_TRACE(heldByATransaction);
        TempDatabase t(std::make_shared<ManualDelay>());
        Database& db = *t.db;
        db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
        CommitGate gate(db);

        if (heldByATransaction)
            runSync(db.StartTransaction(true));
        QStringList log;
        auto first = writeThen(db, log, QStringLiteral("first"), QStringLiteral("INSERT INTO t VALUES (1)"));
        if (heldByATransaction)
            db.CommitTransaction();
        auto second = writeThen(db, log, QStringLiteral("second"), QStringLiteral("INSERT INTO t VALUES (2)"));
        auto third = writeThen(db, log, QStringLiteral("third"), QStringLiteral("INSERT INTO t VALUES (3)"));
        auto allWritten = db.WhenWritten();
        bool timerRan = false;
        QTimer::singleShot(0, [&timerRan] { timerRan = true; });
        pumpEvents();
        EXPECT_TRUE(timerRan);
        EXPECT_TRUE(log.isEmpty());
        EXPECT_FALSE(allWritten.isReady());
        EXPECT_EQ(db.PendingWrites(), 2);

        gate.open.set_value();
        runSync(std::move(allWritten));
        EXPECT_EQ(rowsInFile(t.path()), 3);
        runSync(std::move(first));
        runSync(std::move(second));
        runSync(std::move(third));
        EXPECT_EQ(log, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
        EXPECT_EQ(gate.onCaller, heldByATransaction ? 1 : 0);
        EXPECT_EQ(gate.offCaller, 2);
    }
}

// A commit that fails off the caller's thread undoes the edit, puts it back, tells the failure once and frees the
// lock for the next edit.
TEST(Write, AnEditWhoseCommitFailsIsPutBackAndTold)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    int told = 0;
    db.setQueryErrorCallback([&told](const SQLiteException&) { ++told; });
    CommitGate gate(db);
    gate.refuse = true;
    gate.open.set_value();

    bool putBack = false;
    auto refused = db.Write([&db] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (1)")); }, [&] { putBack = true; });
    EXPECT_THROW(runSync(std::move(refused)), SQLiteException);
    EXPECT_TRUE(putBack);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(db.InTransaction());

    gate.refuse = false;
    runSync(db.Write([&db] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (2)")); }));
    EXPECT_EQ(db.ExecuteLongArrayQuery(QStringLiteral("SELECT x FROM t")), std::vector<qint64>{2});
    EXPECT_EQ(rowsInFile(t.path()), 1);
}

// Closing waits for a commit under way; the edit's task, resumed after the Database is gone, completes with the edit
// in the file and touches nothing of it.
TEST(Write, DisposeWaitsForTheCommitOfAnEditUnderWay)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    auto gate = std::make_unique<CommitGate>(db);
    QStringList log;
    auto first = writeThen(db, log, QStringLiteral("first"), QStringLiteral("INSERT INTO t VALUES (1)"));
    auto second = writeThen(db, log, QStringLiteral("second"), QStringLiteral("INSERT INTO t VALUES (2)"));
    gate->open.set_value();
    db.Dispose();
    gate.reset();
    t.db.reset();
    runSync(std::move(first));
    runSync(std::move(second));
    EXPECT_EQ(log, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(rowsInFile(t.path()), 2);
}

// A full disk in the middle of a shared commit: every edit told written is in the file, every other one is not
// and was put back.
TEST(Write, AFullDiskDuringASharedCommitFailsExactlyTheEditsNotInTheFile)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x, filler)"));
    const qint64 pages = db.ExecuteCountQuery(QStringLiteral("PRAGMA page_count"));
    db.ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 12));
    runSync(db.StartTransaction(true));
    std::vector<QCoro::Task<void>> edits;
    std::vector<int> putBack;
    for (int i = 1; i <= 12; ++i)
        edits.push_back(db.Write(
            [&db, i] { db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (@v, randomblob(6000))"), {{"@v", i}}); },
            [&putBack, i] { putBack.push_back(i); }));
    db.CommitTransaction();
    std::vector<qint64> told;
    for (int i = 0; i < 12; ++i) {
        try {
            runSync(std::move(edits[std::size_t(i)]));
            told.push_back(i + 1);
        } catch (const SQLiteException&) {
        }
    }
    EXPECT_LT(told.size(), 12u);
    Database file(nullptr, nullptr);
    file.Open(t.path(), SQLiteOpenMode::ReadOnly);
    EXPECT_EQ(file.ExecuteLongArrayQuery(QStringLiteral("SELECT x FROM t ORDER BY x")), told);
    EXPECT_EQ(putBack.size() + told.size(), 12u);
}

// Closing the file writes what still waits for the lock; the transaction that held it is undone.
TEST(Write, DisposeWritesTheUnitsThatWait)
{
    TempDatabase t(std::make_shared<ManualDelay>());
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    runSync(db.StartTransaction(true));
    db.ExecuteQuery(QStringLiteral("INSERT INTO t VALUES (1)"));
    QStringList log;
    auto waiting = writeThen(db, log, QStringLiteral("written"), QStringLiteral("INSERT INTO t VALUES (2)"));
    auto allWritten = db.WhenWritten();
    db.Dispose();
    runSync(std::move(allWritten));
    runSync(std::move(waiting));
    EXPECT_EQ(log, QStringList{QStringLiteral("written")});
    Database again(nullptr, nullptr);
    again.Open(t.path(), SQLiteOpenMode::ReadOnly);
    EXPECT_EQ(again.ExecuteLongArrayQuery(QStringLiteral("SELECT x FROM t")), std::vector<qint64>{2});
}

// The writes of a unit's owner join it; a writer from elsewhere waits in the queue for its end, however long that
// takes, and is written outside it; the whole commits or goes.
TEST(Transaction, AUnitCommitsOrUndoesAllItsPartsAndOthersWaitForIt)
{
    auto delay = std::make_shared<ManualDelay>();
    TempDatabase t(delay);
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x UNIQUE)"));
    QStringList log;
    for (const bool commit : {false, true}) {
        runSync(db.BeginUnit());
        EXPECT_TRUE(db.UnitOpen());
        auto other = writeThen(db, log, QStringLiteral("other"), QStringLiteral("INSERT INTO t VALUES (99)"));
        {
            IDatabase::UnitJoin join(db);
            runSync(writeThen(db, log, QStringLiteral("one"), QStringLiteral("INSERT INTO t VALUES (1)")));
            // A failing part is undone alone; the unit goes on.
            runSync(writeThen(db, log, QStringLiteral("again"), QStringLiteral("INSERT INTO t VALUES (1)")));
            runSync(writeThen(db, log, QStringLiteral("two"), QStringLiteral("INSERT INTO t VALUES (2)")));
            EXPECT_THROW(runSync(db.StartTransaction(true)), InvalidOperationError);
        }
        // Longer than any wait for the lock may last.
        delay->advance(Database::kTransactionTimeout * 2);
        pumpEvents();
        EXPECT_EQ(log, (QStringList{u"one"_qs, u"again failed"_qs, u"two"_qs}));
        EXPECT_EQ(rowCount(db), 2);
        EXPECT_EQ(rowsInFile(t.path()), 0);
        // A second unit waits for this one like any writer, behind the writer that came first.
        bool secondBegun = false;
        auto second = [](Database& d, bool& begun) -> QCoro::Task<void> {
            auto begin = d.BeginUnit();
            co_await std::move(begin);
            begun = true;
        }(db, secondBegun);
        pumpEvents();
        EXPECT_FALSE(secondBegun);
        EXPECT_EQ(db.PendingWrites(), 2);
        if (commit)
            db.CommitUnit();
        else
            db.RollbackUnit();
        // The writer from elsewhere is written once the unit ends (its commit off this thread), before the second
        // unit begins.
        runSync(std::move(second));
        EXPECT_TRUE(secondBegun);
        EXPECT_EQ(rowsInFile(t.path()), commit ? 3 : 1) << commit;
        db.RollbackUnit();
        EXPECT_FALSE(db.UnitOpen());
        runSync(std::move(other));
        EXPECT_EQ(log.last(), u"other"_qs);
        EXPECT_EQ(rowCount(db), commit ? 3 : 1) << commit;
        db.ExecuteQueryRaw(QStringLiteral("DELETE FROM t"));
        log.clear();
    }
}
