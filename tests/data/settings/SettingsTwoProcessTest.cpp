#include "data/settings/SettingsTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>

using namespace vanrik;
using namespace vanrik::test;

// Two processes write the same settings database on a disk in a loop: each its own setting and its own recent
// projects, and each reloads what the other saved. Nothing may fail with a locked database, no write may be lost,
// and the reloads must see the other's values as they come.

namespace {

constexpr int kRounds = 150;

struct Side
{
    QString setting;
    QString value;
    QString folder;
};

Side side(bool peer)
{
    return peer ? Side{QStringLiteral("CreatorCompanyName"), QStringLiteral("peer %1"), QStringLiteral("/peer/")}
                : Side{QStringLiteral("CreatorName"), QStringLiteral("main %1"), QStringLiteral("/main/")};
}

int roundOf(const NText& value)
{
    return value ? value->section(u' ', 1).toInt() : -1;
}

// Runs one side's loop; returns the highest round of the other side that a reload showed.
int writeInLoop(AppSettings& settings, bool peer)
{
    const Side mine = side(peer);
    const Side theirs = side(!peer);
    int seen = -1;
    for (int i = 0; i < kRounds; ++i) {
        settings.Set(mine.setting, NText(mine.value.arg(i)));
        settings.Save();
        settings.WaitForWrites();
        settings.AddRecentProject(mine.folder + (i % 2 ? QStringLiteral("b.vanrik") : QStringLiteral("a.vanrik")));
        if (settings.ReloadFromStoreIfChanged()) {
            const int round = roundOf(settings.Get(theirs.setting, NText()));
            // A reload never goes back to an older value of the other side.
            if (round < seen)
                throw std::runtime_error("a reload went back in time");
            seen = round;
        }
        if (settings.Get(mine.setting, NText()) != NText(mine.value.arg(i)))
            throw std::runtime_error("a reload overwrote the own unsaved value");
    }
    return seen;
}

} // namespace

// The peer half; runs only when SettingsTwoProcessTest.BothWriteAndReload starts it.
TEST(SettingsTwoProcessTest, PeerLoop)
{
    if (qEnvironmentVariableIsEmpty("VANRIK_SETTINGS_LOOP_PEER"))
        GTEST_SKIP() << "started by BothWriteAndReload";
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();
    writeInLoop(*settings, true);
    settings->Dispose();
    for (const auto& e : fx.log->entries())
        EXPECT_LT(int(e.level), int(LogLevel::Warning)) << e.message.toStdString();
}

TEST(SettingsTwoProcessTest, BothWriteAndReload)
{
    // On a disk: a memory file system's locks and syncs are too quick to show a process kept out by the other.
    TempXdg xdg(diskTempFolder());
    ASSERT_FALSE(isMemoryFileSystem(xdg.path()));
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();

    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANRIK_SETTINGS_LOOP_PEER"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME"));
    peer.setProcessEnvironment(env);
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SettingsTwoProcessTest.PeerLoop")});
    ASSERT_TRUE(peer.waitForStarted(30000));

    int seen = -1;
    EXPECT_NO_THROW(seen = writeInLoop(*settings, false));
    ASSERT_TRUE(peer.waitForFinished(120000));
    const QString peerOutput = QString::fromUtf8(peer.readAll());
    ASSERT_EQ(peer.exitCode(), 0) << peerOutput.toStdString();
    ASSERT_FALSE(peerOutput.contains(QStringLiteral("Skipped"))) << peerOutput.toStdString();

    // After the peer's last save, one more check of the data version brings its last value.
    settings->ReloadFromStoreIfChanged();
    EXPECT_EQ(settings->Get(QStringLiteral("CreatorCompanyName"), NText()), NText(QStringLiteral("peer %1").arg(kRounds - 1)));
    EXPECT_GE(roundOf(settings->Get(QStringLiteral("CreatorCompanyName"), NText())), seen);
    settings->Dispose();

    // What a third process finds: every last write of both sides.
    auto fresh = fx.make();
    fresh->InitializationTask().get();
    EXPECT_EQ(fresh->Get(QStringLiteral("CreatorName"), NText()), NText(QStringLiteral("main %1").arg(kRounds - 1)));
    EXPECT_EQ(fresh->Get(QStringLiteral("CreatorCompanyName"), NText()), NText(QStringLiteral("peer %1").arg(kRounds - 1)));
    QStringList recent;
    for (const auto& e : fresh->GetRecentProjects())
        recent << e.Path;
    recent.sort();
    EXPECT_EQ(recent, QStringList({QStringLiteral("/main/a.vanrik"), QStringLiteral("/main/b.vanrik"),
                                   QStringLiteral("/peer/a.vanrik"), QStringLiteral("/peer/b.vanrik")}));
    for (const auto& e : fx.log->entries())
        EXPECT_LT(int(e.level), int(LogLevel::Warning)) << e.message.toStdString();
    EXPECT_FALSE(fx.log->contains(QStringLiteral("locked")));
}
