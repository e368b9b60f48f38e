// Another process holding the settings or cache file, and resets racing each other. Registered as a ctest
// entry of its own so it can be repeated alone.
#include "data/settings/AppSettingsResetException.h"
#include "data/settings/BlobCache.h"
#include "data/settings/SettingsTestSupport.h"
#include "data/settings/SqliteStoreException.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <future>
#include <memory>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The sqlite3 command line holding a lock on a file until released.
class LockHolder
{
public:
    LockHolder(const QString& file, const char* begin)
    {
        m_process.start(QStringLiteral("sqlite3"), {file});
        EXPECT_TRUE(m_process.waitForStarted(30000));
        // The marker comes back only once BEGIN has taken the lock.
        m_process.write(QByteArray(begin) + "\nSELECT 'held';\n");
        QByteArray out;
        while (!out.contains("held") && m_process.waitForReadyRead(30000))
            out += m_process.readAllStandardOutput();
        EXPECT_TRUE(out.contains("held")) << m_process.readAllStandardError().toStdString();
    }
    ~LockHolder() { release(); }

    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("ROLLBACK;\n.quit\n");
        m_process.closeWriteChannel();
        EXPECT_TRUE(m_process.waitForFinished(30000));
    }

private:
    QProcess m_process;
};

std::shared_ptr<AppSettings> loadedSettings(SettingsFixture& fx)
{
    auto settings = fx.make();
    settings->InitializationTask().get();
    return settings;
}

// The stand-in for "well within a few seconds" of the 3000 ms budget: far below the old minute.
constexpr qint64 kMaxWaitMs = 8000;

QStringList brokenFiles(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + QStringLiteral(".broken-*")}, QDir::Files);
}

// A clock that runs a hook the first time the local time is read.
class HookedClock final : public IClock
{
public:
    mutable std::function<void()> hook;
    DateTime utcNow() const override { return m_clock.utcNow(); }
    DateTime now() const override
    {
        if (auto h = std::exchange(hook, nullptr))
            h();
        return m_clock.now();
    }
    DateTimeOffset offsetNow() const override { return m_clock.offsetNow(); }

private:
    ManualClock m_clock;
};

void writeGarbage(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("this is not a settings database\n").repeated(200));
}

} // namespace

TEST(SettingsContentionTest, LoadingALockedFileWaitsBrieflyAndKeepsSettingsInMemory)
{
    for (const char* begin : {"BEGIN EXCLUSIVE;", "BEGIN IMMEDIATE;"}) {
        TempXdg xdg(diskTempFolder());
        SettingsFixture fx;
        {
            auto first = loadedSettings(fx);
            first->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Kept")));
            first->Save();
            first->WaitForWrites();
            first->Dispose();
        }
        LockHolder holder(settingsFile(), begin);

        QElapsedTimer timer;
        timer.start();
        auto settings = fx.make();
        EXPECT_NO_THROW(settings->InitializationTask().get()) << begin;
        EXPECT_LT(timer.elapsed(), kMaxWaitMs) << begin;
        holder.release();

        if (QByteArray(begin) == "BEGIN EXCLUSIVE;") {
            // Not even readable: settings are kept in memory, and the file is left as it was.
            EXPECT_TRUE(fx.log->contains(QStringLiteral("settings are kept in memory until it can be")));
        } else {
            // A writer does not keep readers out.
            EXPECT_EQ(settings->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Kept")));
        }
        EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Kept"));
        EXPECT_TRUE(brokenFiles(settingsFile()).isEmpty());
    }
}

TEST(SettingsContentionTest, SavingIntoALockedFileFailsBrieflyAndKeepsTheChanges)
{
    for (const char* begin : {"BEGIN EXCLUSIVE;", "BEGIN IMMEDIATE;"}) {
        TempXdg xdg(diskTempFolder());
        SettingsFixture fx;
        auto settings = loadedSettings(fx);
        settings->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Anna")));
        {
            LockHolder holder(settingsFile(), begin);
            QElapsedTimer timer;
            timer.start();
            // Held past the wait by another program: no failure reaches the caller, the change waits.
            EXPECT_NO_THROW(settings->Save()) << begin;
            settings->WaitForWrites();
            EXPECT_LT(timer.elapsed(), kMaxWaitMs) << begin;
            EXPECT_GE(timer.elapsed(), 2500) << begin;
            EXPECT_TRUE(fx.log->contains(QStringLiteral("the changed settings are kept in memory"))) << begin;
            // The recent-project list is read and written directly: the same bounded wait, and words the user can
            // act on in place of SQLite's.
            timer.restart();
            try {
                settings->AddRecentProject(QStringLiteral("/plans/a.vanrik"));
                ADD_FAILURE() << "the recent project was written into a locked file";
            } catch (const SqliteStoreException& e) {
                EXPECT_EQ(e.message(), QStringLiteral("The settings database is in use by another process."));
                EXPECT_EQ(e.ResultCode(), 5);
            }
            EXPECT_LT(timer.elapsed(), kMaxWaitMs) << begin;
        }
        EXPECT_NE(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Anna"));
        // The held-back save kept the change for the next one.
        EXPECT_EQ(settings->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Anna")));
        settings->Save();
        settings->WaitForWrites();
        EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Anna"));
        EXPECT_TRUE(fx.log->contains(QStringLiteral("kept in memory were written")));
        for (const auto& e : fx.log->entries())
            EXPECT_FALSE(e.message.contains(QStringLiteral("database is locked"))) << e.message.toStdString();
    }
}

// The thread that saves does not wait for the file: a save made while another program holds it returns, and its
// write gets through once the holder lets go; saves follow each other in their order.
TEST(SettingsContentionTest, ASaveLeavesItsWriteToAWorkerThatWaitsOutTheHolder)
{
    TempXdg xdg(diskTempFolder());
    SettingsFixture fx;
    auto settings = loadedSettings(fx);
    {
        LockHolder holder(settingsFile(), "BEGIN IMMEDIATE;");
        settings->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Anna")));
        settings->Save();
        settings->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Berta")));
        settings->Set(QStringLiteral("EnhancedLogging"), true);
        settings->Save();
        EXPECT_EQ(settings->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Berta")));
        // A reload while the saves wait keeps what this process changed.
        EXPECT_FALSE(settings->ReloadFromStoreIfChanged());
        EXPECT_EQ(settings->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Berta")));
    }
    settings->WaitForWrites();
    EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Berta"));
    EXPECT_EQ(storedSetting(QStringLiteral("EnhancedLogging")), QStringLiteral("true"));
    EXPECT_FALSE(fx.log->contains(QStringLiteral("kept in memory")));
}

TEST(SettingsContentionTest, ChangesMadeWhileTheFileCouldNotBeOpenedAreWrittenOnceItCan)
{
    TempXdg xdg(diskTempFolder());
    SettingsFixture fx;
    {
        auto first = loadedSettings(fx);
        first->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Kept")));
        first->Save();
        first->WaitForWrites();
        first->Dispose();
    }
    auto holder = std::make_unique<LockHolder>(settingsFile(), "BEGIN EXCLUSIVE;");
    auto settings = loadedSettings(fx);
    settings->Set(QStringLiteral("EnhancedLogging"), true);
    // Still held: the save tries to open the file again, gives up within the wait and keeps the change.
    EXPECT_NO_THROW(settings->Save());
    settings->WaitForWrites();
    EXPECT_TRUE(settings->Get(QStringLiteral("EnhancedLogging"), false));
    holder.reset();
    EXPECT_EQ(storedSetting(QStringLiteral("EnhancedLogging")), QString());

    int changed = 0;
    ScopedConnection counting = settings->PropertyChanged().connect([&](const QString& key) {
        if (key == u"CreatorName")
            ++changed;
    });
    settings->Save();
    settings->WaitForWrites();
    EXPECT_EQ(storedSetting(QStringLiteral("EnhancedLogging")), QStringLiteral("true"));
    // The file's own values come with it.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(settings->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Kept")));
    EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Kept"));

    // One warning for the whole time the file could not be reached.
    int warnings = 0;
    for (const auto& e : fx.log->entries())
        warnings += e.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(fx.log->contains(QStringLiteral("kept in memory were written")));

    // From here on saves go straight to the file.
    settings->Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Later")));
    settings->Save();
    settings->WaitForWrites();
    EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Later"));
}

TEST(SettingsContentionTest, TheCacheGivesUpOnALockedFileWithinTheBudget)
{
    TempXdg xdg(diskTempFolder());
    auto env = std::make_shared<UnpackagedAppSettingsEnvironment>();
    BlobCache cache(env, std::make_shared<ManualClock>());
    cache.Set(QStringLiteral("avatar"), QStringLiteral("current"), QByteArray("a"), std::nullopt, std::nullopt, 0);

    LockHolder holder(env->GetCacheDatabasePath(), "BEGIN EXCLUSIVE;");
    QElapsedTimer timer;
    timer.start();
    cache.Set(QStringLiteral("avatar"), QStringLiteral("current"), QByteArray("b"), std::nullopt, std::nullopt, 0);
    EXPECT_FALSE(cache.Get(QStringLiteral("avatar"), QStringLiteral("current")));
    EXPECT_LT(timer.elapsed(), 2 * kMaxWaitMs);
    holder.release();
    ASSERT_TRUE(cache.Get(QStringLiteral("avatar"), QStringLiteral("current")));
    EXPECT_EQ(cache.Get(QStringLiteral("avatar"), QStringLiteral("current"))->Data, QByteArray("a"));
}

TEST(SettingsContentionTest, AFileAnotherProcessResetMeanwhileIsReadNotReset)
{
    TempXdg xdg(diskTempFolder());
    const QString path = settingsFile();
    writeGarbage(path);
    // The healthy file another process makes while this one is between its failed check and the rename.
    const QString healthy = xdg.file(QStringLiteral("healthy.db"));
    sqliteCli(healthy, QStringLiteral("CREATE TABLE Settings (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL); "
                                      "CREATE TABLE RecentProjects (NormalizedPath TEXT PRIMARY KEY NOT NULL, Path TEXT "
                                      "NOT NULL, Opened INTEGER NOT NULL, WasOpen INTEGER NOT NULL); "
                                      "INSERT INTO Settings VALUES ('CreatorName', 'Theirs'); PRAGMA user_version=2;"));
    auto clock = std::make_shared<HookedClock>();
    clock->hook = [&] {
        ASSERT_TRUE(QFile::rename(path, xdg.file(QStringLiteral("theirs.broken"))));
        ASSERT_TRUE(QFile::rename(healthy, path));
    };
    SettingsFixture fx;
    AppSettingsOptions options;
    options.logger = fx.log;
    options.clock = clock;
    AppSettings settings(nullptr, std::make_shared<UnpackagedAppSettingsEnvironment>(), options);

    EXPECT_NO_THROW(settings.InitializationTask().get());
    EXPECT_EQ(settings.Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Theirs")));
    EXPECT_TRUE(brokenFiles(path).isEmpty());
    EXPECT_EQ(sqliteCli(path, QStringLiteral("SELECT Value FROM Settings WHERE Key='CreatorName';")), QStringLiteral("Theirs"));
}

TEST(SettingsContentionTest, TwoInstancesResettingAtOnceMoveTheDamagedFileOnce)
{
    TempXdg xdg(diskTempFolder());
    const QString path = settingsFile();
    writeGarbage(path);

    SettingsFixture second;
    std::future<std::shared_ptr<AppSettings>> secondLoaded;
    auto clock = std::make_shared<HookedClock>();
    // The second instance starts while the first holds the reset lock: it waits, then finds the new file.
    clock->hook = [&] {
        secondLoaded = std::async(std::launch::async, [&] { return loadedSettings(second); });
    };
    SettingsFixture fx;
    AppSettingsOptions options;
    options.logger = fx.log;
    options.clock = clock;
    AppSettings first(nullptr, std::make_shared<UnpackagedAppSettingsEnvironment>(), options);
    EXPECT_THROW(first.InitializationTask().get(), AppSettingsResetException);

    ASSERT_TRUE(secondLoaded.valid());
    std::shared_ptr<AppSettings> other;
    ASSERT_NO_THROW(other = secondLoaded.get());
    EXPECT_EQ(brokenFiles(path).size(), 1);

    first.Set(QStringLiteral("CreatorName"), NText(QStringLiteral("Shared")));
    first.Save();
    first.WaitForWrites();
    EXPECT_TRUE(other->ReloadFromStoreIfChanged());
    EXPECT_EQ(other->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("Shared")));
}
