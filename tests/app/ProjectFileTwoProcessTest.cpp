#include "app/PeerProcess.h"
#include "app/ProjectScopeSupport.h"
#include "data/database/ProjectFileTestSupport.h"
#include "data/model/Sensor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

// A project open in one process is "already open" for every other: the second open is refused with the lock
// prompt, and unlocking a lock that a live process holds is refused too. Neither the file nor the lock is harmed.

namespace {

FakeMessageBox& boxesOf(ServiceScope& scope)
{
    return *std::static_pointer_cast<FakeMessageBox>(GetRequiredService<IMessageBoxService>(&scope));
}

QString createProject(ProjectHost& host, const TempXdg& xdg)
{
    const QString path = xdg.file(QStringLiteral("Halle.vanrik"));
    auto scope = host.root->CreateScope();
    EXPECT_EQ(openProject(*scope, path, true), DirectlyOpenProjectResult::Opened());
    ProjectServices::CloseProject(*scope);
    return path;
}

} // namespace

TEST(ProjectFileTwoProcessTest, TheSecondOpenIsToldTheProjectIsOpenAndCannotUnlockIt)
{
    TempXdg xdg;
    ProjectHost host(LogLevel::Warning);
    const QString path = createProject(host, xdg);

    PeerProcess holder({QStringLiteral("hold"), path});
    ASSERT_TRUE(holder.readUntil([](const QString& line) { return line == QStringLiteral("opened"); }))
        << holder.lines.join(u'\n').toStdString() << holder.errors().toStdString();

    for (const MessageBoxResult answer : {MessageBoxResult::Cancel, MessageBoxResult::OK}) {
        auto scope = host.root->CreateScope();
        boxesOf(*scope).answers.push_back(answer);
        EXPECT_EQ(openProject(*scope, path, false), DirectlyOpenProjectResult::Failed());
        const auto& boxes = boxesOf(*scope).boxes;
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes.front().okCancel); // the lock prompt
        // Unlocking is refused while the other process lives: one more box says so.
        EXPECT_EQ(boxes.size(), answer == MessageBoxResult::OK ? 2u : 1u);
        EXPECT_TRUE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));
        ProjectServices::CloseProject(*scope);
    }
    // Creating a new project over the open one is refused as well.
    {
        auto scope = host.root->CreateScope();
        boxesOf(*scope).answers.push_back(MessageBoxResult::OK);
        EXPECT_EQ(openProject(*scope, path, true), DirectlyOpenProjectResult::Failed());
        ProjectServices::CloseProject(*scope);
    }

    EXPECT_EQ(holder.finish(), 0) << holder.errors().toStdString();
    EXPECT_TRUE(holder.lines.contains(QStringLiteral("closed"))) << holder.lines.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));

    auto scope = host.root->CreateScope();
    EXPECT_EQ(openProject(*scope, path, false), DirectlyOpenProjectResult::Opened());
    EXPECT_TRUE(boxesOf(*scope).boxes.empty());
    EXPECT_EQ(get<IFloorRepository>(*scope)->AllFloors().size(), 1);
    ProjectServices::CloseProject(*scope);
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

TEST(ProjectFileTwoProcessTest, OfTwoOpensAtOnceExactlyOneWins)
{
    TempXdg xdg;
    ProjectHost host(LogLevel::Warning);
    const QString path = createProject(host, xdg);

    for (int round = 0; round < 5; ++round) {
        PeerProcess first({QStringLiteral("hold"), path});
        PeerProcess second({QStringLiteral("hold"), path});
        const auto settled = [](const QString& line) {
            return line == QStringLiteral("opened") || line.startsWith(QStringLiteral("failed"));
        };
        ASSERT_TRUE(first.readUntil(settled)) << first.errors().toStdString();
        ASSERT_TRUE(second.readUntil(settled)) << second.errors().toStdString();
        const bool firstWon = first.lines.contains(QStringLiteral("opened"));
        const bool secondWon = second.lines.contains(QStringLiteral("opened"));
        EXPECT_NE(firstWon, secondWon) << "round " << round << ": " << first.lines.join(u'|').toStdString() << " / "
                                       << second.lines.join(u'|').toStdString();
        first.finish();
        second.finish();
        EXPECT_FALSE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));
    }
    EXPECT_EQ(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

// Two users reach one file through hard links in folders of their own, each with a data folder of their own: the
// lock files beside the names and the registries of open projects never meet, but the file itself is held, so the
// second open is refused with the lock prompt and cannot unlock, and the project opens once the first has let go.
TEST(ProjectFileTwoProcessTest, AnotherUserOnAHardLinkMeetsTheHeldProject)
{
    TempXdg xdg(diskTempFolder());
    ProjectHost host(LogLevel::Warning);
    const QString path = createProject(host, xdg);
    const QString otherFolder = xdg.file(QStringLiteral("Kollege"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    const QString hard = otherFolder + QStringLiteral("/Halle.vanrik");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hard).constData()), 0);
    QTemporaryDir otherData(QDir(diskTempFolder()).filePath(QStringLiteral("data-XXXXXX")));

    PeerProcess holder({QStringLiteral("hold"), hard}, {{QStringLiteral("XDG_DATA_HOME"), otherData.path()}});
    ASSERT_TRUE(holder.readUntil([](const QString& line) { return line == QStringLiteral("opened"); }))
        << holder.lines.join(u'\n').toStdString() << holder.errors().toStdString();
    const QByteArray held = fileHash(path);
    {
        auto scope = host.root->CreateScope();
        boxesOf(*scope).answers.push_back(MessageBoxResult::OK);
        EXPECT_EQ(openProject(*scope, path, false), DirectlyOpenProjectResult::Failed());
        const auto& boxes = boxesOf(*scope).boxes;
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(boxes.front().okCancel); // the lock prompt, then the refused unlock
        ProjectServices::CloseProject(*scope);
    }
    EXPECT_EQ(fileHash(path), held);

    EXPECT_EQ(holder.finish(), 0) << holder.errors().toStdString();
    auto scope = host.root->CreateScope();
    EXPECT_EQ(openProject(*scope, path, false), DirectlyOpenProjectResult::Opened());
    EXPECT_TRUE(boxesOf(*scope).boxes.empty());
    ProjectServices::CloseProject(*scope);
}
