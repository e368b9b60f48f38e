#include "app/OpenProjectHelper.h"
#include "app/shell/ShellFixture.h"
#include "app/views/Frame.h"
#include "app/views/Visual.h"
#include "data/database/ProjectDatabase.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

void continueOn(ShellFixture& f, const QString& page)
{
    ASSERT_EQ(f.shownPage(), page);
    auto* button = f.window()->ContentFrame()->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

Visual* openThroughTheStartPage(ShellFixture& f, const QString& path, bool createNew)
{
    OpenProjectMessage message;
    message.Path = path;
    message.CreateNew = createNew;
    message.PreferredIcons = PreferredIcons::International;
    EXPECT_TRUE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    auto* page = qobject_cast<Visual*>(f.window()->ContentFrame()->Content());
    if (!page)
        return nullptr;
    QSignalSpy finished(page, &Visual::OpenFinished);
    if (!page->IsProjectOpen())
        finished.wait(30000);
    return page;
}

} // namespace

TEST(MainWindowEndToEndTest, FirstStartCreatesAProjectClosesAndReopensIt)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Neubau Nord.vanrik"));
    f.launch();
    ASSERT_TRUE(f.window()->isVisible());
    continueOn(f, QStringLiteral("AcceptFirstRunDisclaimer"));
    continueOn(f, QStringLiteral("WelcomeView"));
    ASSERT_EQ(f.shownPage(), QStringLiteral("ProjectView"));

    Visual* page = openThroughTheStartPage(f, path, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen()) << f.boxes->boxes.size();
    EXPECT_TRUE(f.app->HasProject());
    EXPECT_TRUE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));
    EXPECT_EQ(f.window()->VanrikBindableTitle(), QStringLiteral("Neubau Nord.vanrik - vanrik"));
    EXPECT_TRUE(f.logged(QStringLiteral("Opening Project: CreateNew: True, ReadOnly: False, Path: ") + path));

    QDir().mkpath(QStringLiteral("evidence"));
    ASSERT_TRUE(f.window()->grab().save(QStringLiteral("evidence/main-window-project.png")));

    f.window()->close();
    EXPECT_TRUE(f.window()->IsClosed());
    EXPECT_TRUE(f.logged(QStringLiteral("Project closed.")));
    EXPECT_TRUE(f.logged(QStringLiteral("Bye.")));
    EXPECT_FALSE(f.app->HasProject());
    EXPECT_FALSE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));
    EXPECT_FALSE(f.app->Marker()->IsHeld());

    // The next run opens the file again.
    f.app.reset();
    f.create();
    f.launch();
    for (int i = 0; i < 2 && f.shownPage() != QStringLiteral("ProjectView"); ++i)
        continueOn(f, f.shownPage());
    ASSERT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
    page = openThroughTheStartPage(f, path, false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsProjectOpen());
    EXPECT_TRUE(f.boxes->boxes.empty());
}
