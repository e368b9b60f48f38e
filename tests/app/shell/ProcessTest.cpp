#include "app/AppInstanceHelper.h"
#include "app/LoginRedirect.h"
#include "app/ProgramPaths.h"
#include "app/RunningMutex.h"
#include "app/shell/ShellFixture.h"
#include "utility/MemoryLogger.h"

#include <QDirIterator>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kStartTimeoutMs = 60000;

// The real program with the test's XDG folders.
struct Program
{
    QProcess process;

    explicit Program(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QString::fromLatin1(name), QString::fromUtf8(qgetenv(name)));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(vanrik::test::programPath(), arguments);
        EXPECT_TRUE(process.waitForStarted());
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Already finished counts (waitForFinished answers false then).
    bool finished(int timeoutMs = kStartTimeoutMs)
    {
        return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
    }
};

QString markerFile()
{
    return RunningMutex::DefaultLockFile();
}

// The program is up once it holds the running marker.
bool waitUntilMarkerHeldBy(qint64 pid)
{
    return QTest::qWaitFor(
        [&] {
            QFile file(markerFile());
            return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().toLongLong() == pid;
        },
        kStartTimeoutMs);
}

QString logText()
{
    QString text;
    QDirIterator it(QString::fromUtf8(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/vanrik/Logs"), {QStringLiteral("*.log")});
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

struct ProcessFixture
{
    TempXdg xdg;
    TempRuntimeDir runtime;
};

} // namespace

TEST(LoginRedirectTest, OnlyAnAbsoluteUriWithTheLoginSchemeIsARedirect)
{
    struct Case
    {
        QStringList arguments;
        bool redirect;
    };
    const Case cases[] = {
        {{QStringLiteral("vanrik")}, false},
        {{QStringLiteral("vanrik"), QStringLiteral("vanrik-oauth-login://callback?code=1")}, true},
        {{QStringLiteral("vanrik"), QStringLiteral("VANRIK-OAUTH-LOGIN://callback?code=1")}, true},
        {{QStringLiteral("vanrik"), QStringLiteral("projekte/vanrik-oauth-login.vanrik")}, false},
        {{QStringLiteral("vanrik"), QStringLiteral("/home/planer/Neubau.vanrik")}, false},
        {{QStringLiteral("vanrik"), QStringLiteral("https://example.org/vanrik-oauth-login")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginRedirect::FromArguments(c.arguments).has_value(), c.redirect) << c.arguments.join(u' ').toStdString();
}

TEST(ProcessTest, ALoginUriReachesTheCallbackSocketAndTheProcessEnds)
{
    ProcessFixture f;
    QLocalServer callback;
    callback.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(callback.listen(LoginRedirect::CallbackSocketPath()));

    Program program({QStringLiteral("VANRIK-OAUTH-LOGIN://callback?code=abc")});
    ASSERT_TRUE(callback.waitForNewConnection(kStartTimeoutMs));
    QLocalSocket* socket = callback.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket->canReadLine() || socket->state() != QLocalSocket::ConnectedState; }, kStartTimeoutMs));
    EXPECT_TRUE(QString::fromUtf8(socket->readLine()).trimmed().endsWith(QStringLiteral("callback?code=abc")));
    ASSERT_TRUE(program.finished());
    EXPECT_EQ(program.process.exitCode(), 0);
}

TEST(ProcessTest, ARelativePathStartsTheApplicationInstead)
{
    ProcessFixture f;
    QLocalServer callback;
    ASSERT_TRUE(callback.listen(LoginRedirect::CallbackSocketPath()));

    Program program({QStringLiteral("vanrik-oauth-login/callback.vanrik")});
    ASSERT_TRUE(waitUntilMarkerHeldBy(program.process.processId())) << program.process.readAll().toStdString();
    EXPECT_FALSE(callback.hasPendingConnections());
    EXPECT_EQ(program.process.state(), QProcess::Running);
}

TEST(ProcessTest, ASecondStartOnAnOpenProjectEndsAndTheFirstComesForward)
{
    ProcessFixture f;
    const QString project = f.xdg.file(QStringLiteral("Neubau.vanrik"));
    QFile(project).open(QIODevice::WriteOnly);
    const QString server = AppInstanceHelper::ServerPathFor(AppInstanceHelper::PathToKeyNormalization(project));

    Program first({project});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(server); }, kStartTimeoutMs))
        << first.process.readAll().toStdString();
    // Another spelling of the same file.
    const QString other = QFileInfo(project).absolutePath() + QStringLiteral("/../") +
                          QFileInfo(QFileInfo(project).absolutePath()).fileName() + QStringLiteral("/Neubau.vanrik");
    Program second({other});
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAll().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return logText().contains(QStringLiteral("App_Activated")); }, kStartTimeoutMs));
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

TEST(ProcessTest, AMarkerLeftByAKilledProcessIsAbandoned)
{
    ProcessFixture f;
    {
        Program program({});
        ASSERT_TRUE(waitUntilMarkerHeldBy(program.process.processId())) << program.process.readAll().toStdString();
        ::kill(pid_t(program.process.processId()), SIGKILL);
        ASSERT_TRUE(program.finished());
    }
    auto log = std::make_shared<MemoryLogger>();
    RunningMutex marker(log, QString(), std::chrono::milliseconds(10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker.IsHeld(); }, kStartTimeoutMs));
    EXPECT_TRUE(log->contains(QStringLiteral("Running Mutex was abandoned")));
    EXPECT_TRUE(log->contains(QStringLiteral("Mutex acquired")));
}

TEST(RunningMutexTest, ASecondMarkerWaitsThenAcquires)
{
    ProcessFixture f;
    auto firstLog = std::make_shared<MemoryLogger>();
    auto secondLog = std::make_shared<MemoryLogger>();
    auto thirdLog = std::make_shared<MemoryLogger>();
    RunningMutex first(firstLog, QString(), std::chrono::milliseconds(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.IsHeld(); }, kStartTimeoutMs));
    RunningMutex second(secondLog, QString(), std::chrono::milliseconds(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondLog->contains(QStringLiteral("Mutex Waiting Thread Started")); }, kStartTimeoutMs));
    EXPECT_FALSE(second.IsHeld());

    first.Dispose();
    EXPECT_TRUE(firstLog->contains(QStringLiteral("Wait ended, mutex will be released.")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.IsHeld(); }, kStartTimeoutMs));
    EXPECT_TRUE(secondLog->contains(QStringLiteral("Mutex acquired")));
    EXPECT_FALSE(secondLog->contains(QStringLiteral("abandoned")));

    // Disposed while it still waits: cancelled, never owned.
    RunningMutex third(thirdLog, QString(), std::chrono::milliseconds(5));
    third.Dispose();
    EXPECT_TRUE(thirdLog->contains(QStringLiteral("Waiting cancelled")));
    EXPECT_TRUE(thirdLog->contains(QStringLiteral("Mutex Waiting Thread Ending")));
    EXPECT_FALSE(thirdLog->contains(QStringLiteral("Mutex acquired")));
    EXPECT_TRUE(second.IsHeld());
}

TEST(AppInstanceHelperTest, KeysAreAbsoluteAndCleanedButKeepTheirCase)
{
    const QString cwd = QDir::currentPath();
    EXPECT_EQ(AppInstanceHelper::PathToKeyNormalization(QStringLiteral("/a/b/../c/Projekt.vanrik")),
              QStringLiteral("/a/c/Projekt.vanrik"));
    EXPECT_EQ(AppInstanceHelper::PathToKeyNormalization(QStringLiteral("x/./Projekt.vanrik")),
              QDir::cleanPath(cwd + QStringLiteral("/x/Projekt.vanrik")));
    EXPECT_NE(AppInstanceHelper::PathToKeyNormalization(QStringLiteral("/a/Projekt.vanrik")),
              AppInstanceHelper::PathToKeyNormalization(QStringLiteral("/a/projekt.vanrik")));
    EXPECT_FALSE(AppInstanceHelper::Instance().IsProjectAlreadyOpen(QString()));
}
