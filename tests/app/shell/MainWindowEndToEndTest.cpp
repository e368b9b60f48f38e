#include "app/account/ProfileButton.h"
#include "app/OpenProjectHelper.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/AppServices.h"
#include "data/database/ElementFileFixture.h"
#include "app/project/BackstageContainer.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "app/windows/WindowTestSupport.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "app/project/BackstageView.h"
#include "app/navigation/Frame.h"
#include "app/project/MainMenu.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/project/Visual.h"
#include "data/database/ProjectDatabase.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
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
    EXPECT_EQ(f.window()->VanrikBindableTitle(), QStringLiteral("Vanrik - 'Neubau Nord'"));
    // A new project starts with its guide.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->findChildren<ModalPopupWindow*>().isEmpty(); }, 5000));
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

// Opening a project while another is open closes the first one under the page that still shows it: nothing the
// leaving page writes may reach the closed file, and the program goes on with the new project.
TEST(MainWindowEndToEndTest, OpeningAnotherProjectWhileOneIsOpenGoesOnWithTheNewOne)
{
    ShellFixture f;
    const QString first = f.xdg.file(QStringLiteral("Erster.vanrik"));
    const QString second = f.xdg.file(QStringLiteral("Zweiter.vanrik"));
    f.launch();
    continueOn(f, QStringLiteral("AcceptFirstRunDisclaimer"));
    continueOn(f, QStringLiteral("WelcomeView"));

    Visual* page = openThroughTheStartPage(f, first, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen());
    page = openThroughTheStartPage(f, second, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen());
    QTest::qWait(200);
    EXPECT_TRUE(f.exits.empty());
    EXPECT_FALSE(QFile::exists(ProjectDatabase::LockFilePathFor(first)));
    EXPECT_TRUE(QFile::exists(ProjectDatabase::LockFilePathFor(second)));

    // And the first one again, while the second is open.
    page = openThroughTheStartPage(f, first, false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsProjectOpen());
    QTest::qWait(200);
    EXPECT_TRUE(f.exits.empty());
    EXPECT_FALSE(f.logged(QStringLiteral("Unhandled exception")));
    EXPECT_EQ(f.window()->VanrikBindableTitle(), QStringLiteral("Vanrik - 'Erster'"));
}

TEST(MainWindowEndToEndTest, TheProjectWindowsBackstageClosesTheProject)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Backstage.vanrik"));
    f.create();
    f.skipFirstRun();
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    ASSERT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
    Visual* page = openThroughTheStartPage(f, path, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsProjectOpen());
    ASSERT_NE(page->Menu(), nullptr);
    EXPECT_TRUE(page->Menu()->EditMenu()->menuAction()->isVisible());

    // A page asked for while the project is open gets its window above the main window.
    ScopedPages pages;
    pages.kind<1>(QStringLiteral("ImportPage"));
    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenImportPage());
    QPointer<AuxWindow> import = AppServices::Require<AuxWindowInstanceManager>()->WindowOfKind(WindowKind::Import);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->parentWidget(), f.window());
    EXPECT_TRUE(import->isVisible());

    auto* open = page->findChild<QToolButton*>(QStringLiteral("BackstageButton"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    BackstageContainer* backstage = page->Backstage();
    ASSERT_EQ(backstage->VisualState(), QStringLiteral("Showing"));
    QDir().mkpath(QStringLiteral("evidence"));
    ASSERT_TRUE(f.window()->grab().save(QStringLiteral("evidence/backstage.png")));

    // Escape leaves it, the button brings it back.
    QTest::keyClick(backstage->View(), Qt::Key_Escape);
    EXPECT_EQ(backstage->VisualState(), QStringLiteral("Hidden"));
    QTest::mouseClick(open, Qt::LeftButton);

    QTest::mouseClick(backstage->View()->Button(QStringLiteral("CloseProjectButton")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.app->HasProject(); }, 5000));
    // Leaving the project closed its windows; requests now reach nobody.
    EXPECT_TRUE(!import || !import->isVisible());
    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenImportPage());
    EXPECT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
    EXPECT_FALSE(QFile::exists(ProjectDatabase::LockFilePathFor(path)));
}

TEST(MainWindowEndToEndTest, LoggingOutInTheBackstageEndsOnTheStartPage)
{
    ShellFixture f;
    auto login = std::make_shared<FakeLogin>();
    f.configureMore = [login](ServiceCollection& s) {
        s.Add<ILoginService>(ServiceLifetime::Singleton, [login](ServiceResolver&) { return login; });
    };
    Visual* page = startAndOpen(f, f.xdg.file(QStringLiteral("Logout.vanrik")), OpenSteps().newFile());
    ASSERT_TRUE(page && page->IsProjectOpen());
    page->ShowBackstage();
    // The account button of the backstage, as the planner signs out.
    ProfileButton* account = page->Backstage()->View()->Profile();
    ASSERT_TRUE(account && account->isVisible());
    account->SignOutItem()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return login->logouts == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.app->HasProject(); }, 5000));
    EXPECT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
}
