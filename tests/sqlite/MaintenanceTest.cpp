#include "SQLiteTestSupport.h"

#include "common/HeldThreadPool.h"

#include "sqlite/SQLiteException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "sqlite/SQLiteApi.h"

using namespace vanrik;
using namespace vanrik::test;

TEST(Backup, BackupPathNames)
{
    Database db(nullptr, nullptr);
    const DateTime at(2026, 2, 1, 10, 0, 0);
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/p/Plan 2026-01-02 03-04-05 2026-01-03 03-04-05.db", "/p/Plan 2026-02-01 10-00-00.db"},
        {"/p/ Plan A .SQLITE", "/p/Plan A 2026-02-01 10-00-00.SQLITE"},
        {"/p/Plan.bak", "/p/Plan 2026-02-01 10-00-00.db"},
        {"Plan.db", "Plan 2026-02-01 10-00-00.db"},
        // Any decimal digits count as a time stamp, not only ASCII ones.
        {"/p/Plan \u0662\u0660\u0662\u0666-01-02 03-04-05.db", "/p/Plan 2026-02-01 10-00-00.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.BuildBackupPath(QString::fromUtf8(c.path), at), QString::fromUtf8(c.expected)) << c.path;

    db.setExtensions(QStringLiteral(".vanrik"), {QStringLiteral(".vanrik"), QStringLiteral(".vanrik-quillet")});
    EXPECT_EQ(db.BuildBackupPath(QStringLiteral("/p/Plant A.vanrik-quillet"), DateTime(2026, 12, 15, 23, 5, 41)),
              QStringLiteral("/p/Plant A 2026-12-15 23-05-41.vanrik-quillet"));
    EXPECT_EQ(db.BuildBackupPath(QStringLiteral("/p/Plant A.db"), at), QStringLiteral("/p/Plant A 2026-02-01 10-00-00.vanrik"));
}

TEST(Backup, CopiesEveryPageAndReplacesAnOldCopy)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    const QString target = t.dir.filePath(QStringLiteral("copy.db"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a database");
    }
    bool finished = false;
    runSync(db.BackupTo(target, [&](sqlite3* copy) {
        finished = true;
        Database::InternalExecuteQuery(copy, QStringLiteral("INSERT INTO t VALUES (@v)"), {{"@v", 3}});
    }));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(db.BackupRunning());
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t")), 2);

    Database copy(nullptr, nullptr);
    copy.Open(target, SQLiteOpenMode::ReadOnly);
    EXPECT_EQ(copy.ExecuteLongArrayQuery(QStringLiteral("SELECT x FROM t ORDER BY x")), (std::vector<qint64>{1, 2, 3}));

    // The lock is free again.
    runSync(db.ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (9)")));

    const QString unreachable = t.dir.filePath(QStringLiteral("no/such/folder/copy.db"));
    try {
        runSync(db.BackupTo(unreachable));
        ADD_FAILURE();
    } catch (const SQLiteException& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Could not open Database, ResultCode: 14")));
    }
    runSync(db.ExecuteSingle(QStringLiteral("INSERT INTO t VALUES (10)")));
}

namespace {

QCoro::Task<void> backUp(Database* db, QString target, std::function<void(sqlite3*)> finish, std::exception_ptr* failure)
{
    try {
        QCoro::Task<void> copying = db->BackupTo(std::move(target), std::move(finish));
        co_await std::move(copying);
    } catch (...) {
        *failure = std::current_exception();
    }
}

} // namespace

TEST(Backup, ClosingDuringABackupWaitsForTheCopyAndOutlivesTheDatabase)
{
    auto t = std::make_unique<TempDatabase>();
    t->db->ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    t->db->ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    const QString target = t->dir.filePath(QStringLiteral("copy.db"));
    Database* db = t->db.get();
    // The copy is still running on its worker when the user closes the project.
    std::function<void(sqlite3*)> finish = [db](sqlite3*) {
        while (!db->isDisposed())
            std::this_thread::yield();
    };
    std::exception_ptr failure;
    QCoro::Task<void> running = backUp(db, target, finish, &failure);

    QElapsedTimer closing;
    closing.start();
    t->db->Dispose();
    t->db.reset(); // the backup's continuation runs after the Database is gone
    // Not the lock's wait: it could only end through this thread's own event loop.
    EXPECT_LT(closing.elapsed(), 1500);
    runSync(std::move(running));
    EXPECT_FALSE(failure);

    Database copy(nullptr, nullptr);
    copy.Open(target, SQLiteOpenMode::ReadOnly);
    EXPECT_EQ(copy.ExecuteLongArrayQuery(QStringLiteral("SELECT x FROM t ORDER BY x")), (std::vector<qint64>{1, 2}));
}

// A backup of a large file copies it in steps: an edit made while it runs waits only for the step under way, is in
// the file before the backup ends, and is in the copy too, which holds one whole state of the file; closing the file
// meanwhile completes the copy.
namespace {
// 2000 rows of 3 KB in table t (x from 1 to 2000): a backup copies them in many steps.
void fillSomeMegabytes(Database& db)
{
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x, filler)"));
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                      "WHERE i < 2000) SELECT i, randomblob(3000) FROM n;"));
}
} // namespace

TEST(Backup, EditsAreWrittenBetweenTheStepsOfABackup)
{
    TempDatabase t;
    Database& db = *t.db;
    fillSomeMegabytes(db);
    const QString target = t.dir.filePath(QStringLiteral("copy.db"));
    std::exception_ptr failure;
    QCoro::Task<void> backing = backUp(&db, target, {}, &failure);
    ASSERT_TRUE(db.BackupRunning());
    int writtenDuringTheBackup = 0;
    std::vector<QCoro::Task<void>> edits;
    for (int i = 0; i < 3; ++i)
        edits.push_back(db.Write([&db, &writtenDuringTheBackup, i] {
            db.ExecuteQuery(QStringLiteral("UPDATE t SET x = -x WHERE x = @x;"), {{"@x", i + 1}});
            writtenDuringTheBackup += db.BackupRunning() ? 1 : 0;
        }));
    EXPECT_EQ(db.PendingWrites(), 3);
    for (auto& edit : edits)
        runSync(std::move(edit));
    EXPECT_EQ(writtenDuringTheBackup, 3);
    EXPECT_TRUE(db.BackupRunning());
    // Closing while the copy is under way does not cut it off: it is made whole first.
    db.Dispose();
    runSync(std::move(backing));
    EXPECT_FALSE(failure);
    EXPECT_FALSE(db.BackupRunning());

    Database copy(nullptr, nullptr);
    copy.Open(target, SQLiteOpenMode::ReadOnly);
    EXPECT_EQ(copy.ExecuteStringQuery(QStringLiteral("PRAGMA integrity_check;")), NText(QStringLiteral("ok")));
    EXPECT_EQ(copy.ExecuteLongArrayQuery(QStringLiteral("SELECT x FROM t WHERE x < 0 ORDER BY x")),
              (std::vector<qint64>{-3, -2, -1}));
    EXPECT_EQ(copy.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t")), 2000);
}

// A step of a backup holds the transaction lock, so it runs where long work on the global pool (a plan decoded, the
// search warmed up) cannot keep it waiting, and the edits that wait for the lock with it.
TEST(Backup, AStepNeverWaitsBehindWorkOnTheGlobalPool)
{
    TempDatabase t;
    Database& db = *t.db;
    fillSomeMegabytes(db);
    std::exception_ptr failure;
    QCoro::Task<void> backing;
    bool written = false;
    {
        // The global pool's only thread stays busy (for 30 s at most) while the backup and an edit run.
        HeldThreadPool held;
        backing = backUp(&db, t.dir.filePath(QStringLiteral("copy.db")), {}, &failure);
        QCoro::Task<void> edit = db.Write([&db, &written] {
            db.ExecuteQuery(QStringLiteral("UPDATE t SET x = -x WHERE x = 1;"));
            written = true;
        });
        QElapsedTimer waited;
        waited.start();
        while (!written && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(written);
        EXPECT_TRUE(db.BackupRunning());
        held.Release();
        runSync(std::move(edit));
    }
    runSync(std::move(backing));
    EXPECT_FALSE(failure);
}

namespace {
// The default VFS with a count of the syncs SQLite asks of files whose names contain a given text.
struct SyncCountingVfs
{
    struct File
    {
        sqlite3_file base;
        sqlite3_file* real;
        bool counted;
    };
    static inline sqlite3_vfs* s_real = nullptr;
    static inline std::atomic<int> s_syncs{0};
    static inline const char* s_part = "";
    static inline sqlite3_io_methods s_methods{};
    sqlite3_vfs vfs{};

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        file->real = static_cast<sqlite3_file*>(sqlite3_malloc(s_real->szOsFile));
        std::memset(file->real, 0, std::size_t(s_real->szOsFile));
        const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            sqlite3_free(file->real);
            file->base.pMethods = nullptr;
            return rc;
        }
        file->counted = name && std::strstr(name, s_part);
        s_methods = *file->real->pMethods;
        s_methods.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = real(f);
            const int rc = r->pMethods->xClose(r);
            sqlite3_free(r);
            return rc;
        };
        s_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
        s_methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); };
        s_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
        s_methods.xSync = [](sqlite3_file* f, int flags) {
            if (reinterpret_cast<File*>(f)->counted)
                ++s_syncs;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        s_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
        s_methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        s_methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        s_methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
        s_methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
        s_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s_methods.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        // Version 1 only: no shared memory or memory mapping, which the copy does not need.
        s_methods.iVersion = 1;
        file->base.pMethods = &s_methods;
        return rc;
    }

    explicit SyncCountingVfs(const char* part)
    {
        s_real = sqlite3_vfs_find(nullptr);
        s_part = part;
        s_syncs = 0;
        vfs = *s_real;
        vfs.iVersion = 1;
        vfs.szOsFile = int(sizeof(File));
        vfs.zName = "sync-counting";
        vfs.pAppData = nullptr;
        vfs.xOpen = &open;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~SyncCountingVfs()
    {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(s_real, 1);
    }
};
} // namespace

TEST(Backup, TheCopyIsSyncedOnlyOnceTheEditsNoLongerWaitForIt)
{
    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x, filler)"));
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                      "WHERE i < 500) SELECT i, randomblob(3000) FROM n;"));
    const QString target = t.dir.filePath(QStringLiteral("copy.db"));
    // Every sync SQLite makes of the copy or its journal happens inside a step, while the queued edits wait.
    SyncCountingVfs counting("copy.db");
    runSync(db.BackupTo(target, [](sqlite3* copy) {
        Database::InternalExecuteQuery(copy, QStringLiteral("INSERT INTO t VALUES (@v, NULL)"), {{"@v", -1}});
    }));
    EXPECT_EQ(SyncCountingVfs::s_syncs.load(), 0);

    Database copy(nullptr, nullptr);
    copy.Open(target, SQLiteOpenMode::ReadOnly);
    EXPECT_EQ(copy.ExecuteStringQuery(QStringLiteral("PRAGMA integrity_check;")), NText(QStringLiteral("ok")));
    EXPECT_EQ(copy.ExecuteCountQuery(QStringLiteral("SELECT count(*) FROM t")), 501);
}

TEST(Optimize, VacuumsOnlyAboveFourMillionFreeBytes)
{
    const struct
    {
        qint64 pages;
        qint64 pageSize;
        bool vacuum;
    } cases[] = {{1000, 4000, false}, {1000, 4001, true}, {976, 4096, false}, {977, 4096, true},
                 {600000, 65536, true} /* past 32 bits */};
    for (const auto& c : cases)
        EXPECT_EQ(Database::ShouldVacuum(c.pages, c.pageSize), c.vacuum) << c.pages << " x " << c.pageSize;

    TempDatabase t;
    Database& db = *t.db;
    db.ExecuteQueryRaw(QStringLiteral("CREATE TABLE t (x)"));
    db.ExecuteQueryRaw(QStringLiteral("INSERT INTO t VALUES (randomblob(6000000))"));
    db.ExecuteQueryRaw(QStringLiteral("DELETE FROM t"));
    ASSERT_GT(QFileInfo(t.path()).size(), 6000000);
    runSync(db.Optimize());
    EXPECT_LT(QFileInfo(t.path()).size(), 100000);
    EXPECT_EQ(db.ExecuteCountQuery(QStringLiteral("PRAGMA auto_vacuum")), 2);
    EXPECT_FALSE(db.InTransaction());
}
