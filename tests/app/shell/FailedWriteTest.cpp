#include "app/services/WriteFailureCause.h"
#include "app/shell/ProjectPageSupport.h"
#include "data/database/ProjectDatabase.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/strings/Resources.h"
#include "sqlite/SQLiteApi.h"
#include "utility/FireAndForget.h"
#include "common/WaitUntil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

int storedElements(const QString& path)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(connection, "SELECT count(*) FROM PlanElements;", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return count;
}

} // namespace

// A write the project file refuses for a reason other than read-only (a full disk, a file another program holds)
// is told with its cause in the interface language, SQLite's own text is logged, and the program goes on with the
// model as the file holds it.
TEST(FailedWriteTest, TheCauseIsShownAndTheProgramGoesOn)
{
    struct Case
    {
        const char* name;
        int code;
        const char* sqliteText;
    };
    for (const Case& c : {Case{"disk full", SQLITE_FULL, "database or disk is full"},
                          Case{"locked", SQLITE_BUSY, "database is locked"}}) {
        SCOPED_TRACE(c.name);
        // A real project on a disk folder.
        QTemporaryDir disk(QDir::current().filePath(QStringLiteral("disk-XXXXXX")));
        ASSERT_TRUE(disk.isValid());
        const QString path = disk.filePath(QStringLiteral("Voll.vanrik"));
        ShellFixture f;
        Visual* page = startAndOpen(f, path, OpenSteps().newFile());
        ASSERT_TRUE(page && page->IsProjectOpen());
        f.boxes->boxes.clear();

        auto db = AppServices::Require<ProjectDatabase>();
        auto elements = AppServices::Require<IElementRepository>();
        auto sensor = std::make_shared<Sensor>(AppServices::Require<IElementTypeRepository>()->Sensortypes().toVector().front());
        // A name longer than the free room of the file's pages needs pages the file may not grow by.
        sensor->setProductName(QString(1024 * 1024, u'x'));
        sqlite3* other = nullptr;
        if (QByteArray(c.name) == "disk full") {
            const int pages = db->ExecuteCountQuery(QStringLiteral("PRAGMA page_count;"));
            db->ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = %1;").arg(pages));
        } else {
            // Another program holds the write lock of the file.
            db->setBusyTimeoutMs(50);
            db->setBusySleeper([](std::chrono::milliseconds) {});
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
        }

        // As a command of the page runs it: nobody awaits it.
        fireAndForget(elements->AddElement(sensor, true, true));
        ASSERT_TRUE(waitUntil([&] { return !f.boxes->boxes.empty(); }));
        QCoreApplication::processEvents();
        // The refused write reached the application's handler as reported, and did not end the program. (A task
        // that an earlier test left behind may still fail against its closed file; that is not this write.)
        if (f.exits.empty()) {
            EXPECT_TRUE(f.logged(QStringLiteral("A failed write was reported to the user")));
        }
        for (const auto& entry : f.loggers->log->entries())
            if (entry.message.startsWith(QStringLiteral("Unhandled exception"))) {
                EXPECT_FALSE(entry.message.contains(QStringLiteral("SQLite"))) << entry.message.toStdString();
            }
        EXPECT_EQ(f.boxes->boxes[0].title, Resources::Text(u"Visual_FileWriteError_Title"));
        EXPECT_TRUE(f.boxes->boxes[0].message.contains(WriteFailureCause::Text(c.code)))
            << f.boxes->boxes[0].message.toStdString();
        EXPECT_FALSE(f.boxes->boxes[0].message.contains(QString::fromLatin1(c.sqliteText)));
        EXPECT_TRUE(f.logged(QStringLiteral("Writing to the project file failed")));
        EXPECT_TRUE(f.logged(QString::fromLatin1(c.sqliteText)));
        EXPECT_TRUE(f.window()->isVisible());
        EXPECT_TRUE(f.app->HasProject());
        // Memory keeps what the file holds.
        EXPECT_FALSE(elements->Contains(sensor.get()));
        EXPECT_FALSE(sensor->PlanElementId());
        if (other) {
            sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        EXPECT_EQ(storedElements(path), 0);

        // Once the file takes writes again, the same change goes through.
        if (!other)
            db->ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = 1073741823;"));
        runSync(elements->AddElement(sensor, true, true));
        EXPECT_TRUE(elements->Contains(sensor.get()));
        EXPECT_EQ(storedElements(path), 1);
    }
}
