#include "app/logging/FileLoggingHelper.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <minizip/unzip.h>

using namespace vanrik;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

void touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QString zipEntries(const QString& path)
{
    QStringList names;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    EXPECT_NE(zip, nullptr);
    if (!zip)
        return {};
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        names << QString::fromUtf8(name);
    }
    unzClose(zip);
    names.sort();
    return names.join(u',');
}

} // namespace

TEST(FileLoggerProviderTest, WritesTheLineFormat)
{
    test::TempXdg xdg;
    const QString path = xdg.file(QStringLiteral("run.log"));
    // 13:05:09.1234567 UTC, shown at +01:00.
    auto clock = std::make_shared<ManualClock>(DateTime(2025, 12, 16, 13, 5, 9, 0, DateTimeKind::Utc).addTicks(1234567), 60);
    FileLoggerProvider provider(path, clock);
    auto logger = provider.CreateLogger(QStringLiteral("Vanrik.Dudaza.App"));

    logger->Log(LogLevel::Warning, QStringLiteral("LogSentryDiagnostic"), QStringLiteral("Opening {Path}"),
                {QStringLiteral("/tmp/a.vanrik")}, nullptr);
    logger->LogDebug(QStringLiteral("dropped below the minimum level"));
    const IOError failure(QStringLiteral("disk gone"));
    logger->LogCritical(QStringLiteral("Creating support zip failed."), {}, &failure);
    provider.SetMinimumLevel(LogLevel::Debug);
    logger->LogDebug(QStringLiteral("now written"));
    provider.Dispose();
    logger->LogCritical(QStringLiteral("after disposal"));

    EXPECT_EQ(readAll(path),
              QStringLiteral("2025-12-16T14:05:09.1234567+01:00\tWARN\t[Vanrik.Dudaza.App]\t[LogSentryDiagnostic]\t"
                             "Opening /tmp/a.vanrik\n"
                             "2025-12-16T14:05:09.1234567+01:00\tCRIT\t[Vanrik.Dudaza.App]\t[0]\t"
                             "Creating support zip failed.\ndisk gone\n"
                             "2025-12-16T14:05:09.1234567+01:00\tDBUG\t[Vanrik.Dudaza.App]\t[0]\tnow written\n"));
}

TEST(FileLoggerProviderTest, LevelNames)
{
    const DateTimeOffset t(DateTime(2024, 1, 2, 3, 4, 5).ticks(), -330);
    const std::pair<LogLevel, const char*> cases[] = {{LogLevel::Trace, "TRCE"}, {LogLevel::Debug, "DBUG"},
                                                      {LogLevel::Information, "INFO"}, {LogLevel::Warning, "WARN"},
                                                      {LogLevel::Error, "FAIL"}, {LogLevel::Critical, "CRIT"}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(FileLoggerProvider::FormatLine(t, level, QStringLiteral("C"), QString(), QStringLiteral("m"), QString()),
                  QStringLiteral("2024-01-02T03:04:05.0000000-05:30\t%1\t[C]\t[0]\tm").arg(QLatin1String(text)));
}

TEST(FileLoggingHelperTest, StartKeepsTheTwentyNewestAndAddsOne)
{
    test::TempXdg xdg;
    const QString dir = FileLoggingHelper::LogDirectory();
    for (int i = 1; i <= 25; ++i)
        touch(QStringLiteral("%1/vanrik_applog_2020-01-%2-10-00-00-abcd.log").arg(dir).arg(i, 2, 10, QLatin1Char('0')));
    touch(dir + QStringLiteral("/other.txt"));

    auto provider = FileLoggingHelper::FileLoggerFactory(std::make_shared<ManualClock>());
    provider->Dispose();

    QStringList logs = FileLoggingHelper::GetLogFiles();
    logs.sort();
    ASSERT_EQ(logs.size(), 21);
    EXPECT_EQ(logs.first(), QStringLiteral("vanrik_applog_2020-01-06-10-00-00-abcd.log"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vanrik_applog_2025-01-01-13-00-00-[A-Za-z0-9]{4}\\.log$"))
                    .match(logs.last())
                    .hasMatch())
        << logs.last().toStdString();
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/other.txt")));
}

TEST(FileLoggingHelperTest, SupportArchive)
{
    test::TempXdg xdg;
    const QString logs = FileLoggingHelper::LogDirectory();
    const QString crash = FileLoggingHelper::CrashReporterDirectory();
    touch(logs + QStringLiteral("/vanrik_applog_2025-03-04-05-06-07-Ab1z.log"), "log line\n");
    touch(logs + QStringLiteral("/vanrik_applog_broken.log"));
    const QString target = xdg.file(QStringLiteral("support.zip"));

    // Without a crash-reporter folder the archive holds the readable logs only.
    auto logger = std::make_shared<MemoryLogger>();
    test::runSync(FileLoggingHelper::CreateLogArchive(target, logger));
    EXPECT_EQ(zipEntries(target), QStringLiteral("vanrik_applog_2025-03-04-05-06-07-Ab1z.log"));

    touch(crash + QStringLiteral("/one/two/report.envelope"));
    touch(crash + QStringLiteral("/.installation"));
    touch(crash + QStringLiteral("/one/SESSION.LOCK"));
    touch(crash + QStringLiteral("/unreadable.bin"));
    QFile::setPermissions(crash + QStringLiteral("/unreadable.bin"), QFileDevice::Permissions());
    const bool canBlockReads = !QFile(crash + QStringLiteral("/unreadable.bin")).open(QIODevice::ReadOnly);

    test::runSync(FileLoggingHelper::CreateLogArchive(target, logger));
    QStringList expected{QStringLiteral("CrashReporter/.installation"), QStringLiteral("CrashReporter/one/two/report.envelope"),
                         QStringLiteral("vanrik_applog_2025-03-04-05-06-07-Ab1z.log")};
    if (!canBlockReads) // running as root: every file reads
        expected.insert(2, QStringLiteral("CrashReporter/unreadable.bin"));
    EXPECT_EQ(zipEntries(target), expected.join(u','));
    if (canBlockReads) {
        EXPECT_TRUE(logger->contains(QStringLiteral("Could not add CrashReporter/unreadable.bin to the support zip.")));
    }
}

TEST(FileLoggingHelperTest, ArchiveFailureIsLoggedAndRaised)
{
    test::TempXdg xdg;
    auto logger = std::make_shared<MemoryLogger>();
    EXPECT_THROW(test::runSync(FileLoggingHelper::CreateLogArchive(xdg.file(QStringLiteral("missing/dir/x.zip")), logger)),
                 IOError);
    ASSERT_EQ(logger->entries().size(), 1u);
    EXPECT_EQ(logger->entries()[0].level, LogLevel::Critical);
    EXPECT_EQ(logger->entries()[0].message, QStringLiteral("Creating support zip failed."));
}

TEST(FileLoggingHelperTest, LogsAndArchivesArePrivateAndAFailedArchiveKeepsTheOldOne)
{
    test::TempXdg xdg;
    auto provider = FileLoggingHelper::FileLoggerFactory(std::make_shared<ManualClock>());
    provider->Dispose();
    const QString dataFolder = QFileInfo(FileLoggingHelper::LogDirectory()).absolutePath();
    EXPECT_EQ(QFile::permissions(dataFolder) & 0x0077, QFileDevice::Permissions()); // no group or other bits
    const QStringList logs = FileLoggingHelper::GetLogFiles();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(QFile::permissions(FileLoggingHelper::LogDirectory() + u'/' + logs[0]) & 0x0077, QFileDevice::Permissions());

    const QString target = xdg.file(QStringLiteral("support.zip"));
    touch(target, "the earlier archive");
    // A log that vanished between listing and reading fails the archive.
    const QString dangling = FileLoggingHelper::LogDirectory() + QStringLiteral("/vanrik_applog_2025-03-04-05-06-07-Gone.log");
    ASSERT_TRUE(QFile::link(xdg.file(QStringLiteral("nowhere")), dangling));
    auto logger = std::make_shared<MemoryLogger>();
    EXPECT_THROW(test::runSync(FileLoggingHelper::CreateLogArchive(target, logger)), IOError);
    EXPECT_EQ(readAll(target), QStringLiteral("the earlier archive"));
    EXPECT_EQ(QDir(xdg.path()).entryList({QStringLiteral("support.zip.*")}, QDir::Files | QDir::Hidden), QStringList());

    QFile::remove(dangling);
    test::runSync(FileLoggingHelper::CreateLogArchive(target, logger));
    EXPECT_EQ(zipEntries(target), logs[0]);
    EXPECT_EQ(QFile::permissions(target) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QDir(xdg.path()).entryList({QStringLiteral("support.zip.*")}, QDir::Files | QDir::Hidden), QStringList());
}
