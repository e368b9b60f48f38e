#include "app/project/BackstageContainer.h"

#include "app/account/ProfileButton.h"
#include "app/project/InfoPanel.h"
#include "app/controls/RoundBackButton.h"
#include "app/project/BackstageView.h"
#include "app/project/CreateBackup.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/EditorFixture.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/viewmodel/project/BackstageViewModel.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "data/viewmodel/MenuFakes.h"
#include "sqlite/SQLiteException.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <qcorosignal.h>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Backups that wait until the test lets them finish (or fail).
class GatedProject : public IProjectRepository
{
public:
    int backups = 0;
    bool fail = false;
    QPushButton gate;
    // Lets the waiting backup go on; the awaiting coroutine resumes from the event loop.
    void release(const std::function<bool()>& done)
    {
        gate.click();
        EXPECT_TRUE(QTest::qWaitFor(done, 2000));
    }
    std::shared_ptr<vanrik::Project> Project() const override { return nullptr; }
    void setProject(std::shared_ptr<vanrik::Project>) override {}
    QCoro::Task<void> Initialize(QString, bool, bool) override { co_return; }
    QCoro::Task<QString> BackupDatabase() override
    {
        ++backups;
        co_await qCoro(&gate, &QPushButton::clicked);
        if (fail)
            throw SQLiteException(QStringLiteral("disk I/O error"), SQLiteExceptionSubType::SQLITE_GENERAL, 10);
        co_return QStringLiteral("/p/Plan backup.vanrik");
    }
};

class SilentTelemetry : public IVanrikTelemetry
{
public:
    void TrackException(std::exception_ptr) noexcept override {}
    bool TelemetryDisabled() const override { return true; }
};

std::shared_ptr<CreateBackupVM> backupVm(std::shared_ptr<GatedProject> project, std::shared_ptr<AnsweringMessages> messages)
{
    return std::make_shared<CreateBackupVM>(project, messages, std::make_shared<OpenedFolders>(),
                                            std::make_shared<SilentTelemetry>(), QStringLiteral("/p/Plan.vanrik"));
}

struct BackstageFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    RaisedWindows windows;
    std::shared_ptr<GatedProject> project = std::make_shared<GatedProject>();
    std::shared_ptr<AnsweringMessages> messages = std::make_shared<AnsweringMessages>();
    std::shared_ptr<BackstageViewModel> vm;
    QWidget page;
    BackstageContainer* container;

    BackstageFixture()
    {
        vm = std::make_shared<BackstageViewModel>(windows.service, editor.visual, editor.settings,
                                                  editor.model->projectInfo, editor.model->login);
        page.resize(1200, 800);
        container = new BackstageContainer(&page, editor.visual, vm, backupVm(project, messages));
    }

    BackstageView* view() const { return container->View(); }
    QPushButton* button(const char* name) const { return view()->Button(QString::fromLatin1(name)); }
};

} // namespace

TEST(BackstageTest, ShowingAndHidingFollowTheModelAndEnableTheButtons)
{
    BackstageFixture f;
    EXPECT_EQ(f.container->VisualState(), QStringLiteral("Hidden"));
    for (const char* name : {"SettingsButton", "HelpButton", "ProjectPropertiesButton", "CloseProjectButton",
                             "CloseApplicationButton"})
        EXPECT_FALSE(f.button(name)->isEnabled()) << name;
    EXPECT_FALSE(f.view()->BackButton()->isEnabled());

    f.editor.visual->SetShowBackstage(true);
    EXPECT_EQ(f.container->VisualState(), QStringLiteral("Showing"));
    EXPECT_EQ(f.container->geometry(), f.page.rect());
    EXPECT_TRUE(f.button("SettingsButton")->isEnabled());
    EXPECT_TRUE(f.view()->BackButton()->isEnabled());

    // A press on the backdrop closes it.
    QTest::mouseClick(f.container, Qt::LeftButton, {}, QPoint(f.container->width() - 5, 5));
    EXPECT_FALSE(f.editor.visual->ShowBackstage());
    EXPECT_EQ(f.container->VisualState(), QStringLiteral("Hidden"));
}

TEST(BackstageTest, ButtonsAskForTheirWindowAndCloseTheBackstage)
{
    BackstageFixture f;
    f.editor.visual->SetShowBackstage(true);
    f.button("SettingsButton")->click();
    ASSERT_EQ(f.windows.raised.size(), 1u);
    EXPECT_EQ(f.windows.raised[0].Kind, WindowKind::Settings);
    EXPECT_FALSE(f.editor.visual->ShowBackstage());

    f.editor.visual->SetShowBackstage(true);
    f.view()->HelpMenu()->findChild<QAction*>(QStringLiteral("About"))->trigger();
    ASSERT_EQ(f.windows.raised.size(), 2u);
    EXPECT_EQ(f.windows.raised[1].Kind, WindowKind::Settings);
    EXPECT_FALSE(f.editor.visual->ShowBackstage());
}

TEST(BackstageTest, BothCloseRoadsAndLogout)
{
    BackstageFixture f;
    f.editor.visual->SetShowBackstage(true);
    QSignalSpy closeProject(f.container, &BackstageContainer::CloseProject);
    QSignalSpy closeApplication(f.container, &BackstageContainer::CloseApplication);
    f.button("CloseProjectButton")->click();
    EXPECT_EQ(closeProject.count(), 1);
    f.button("CloseApplicationButton")->click();
    EXPECT_EQ(closeApplication.count(), 1);

    // The account button's sign-out signs out, then leaves the project.
    ProfileButton* account = f.view()->Profile();
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->isVisibleTo(f.view()));
    account->SignOutItem()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closeProject.count() == 2; }, 2000));
    EXPECT_EQ(f.editor.model->login->logouts, 1);
}

TEST(BackstageTest, ViewerModeShowsItsPanelInsteadOfTheCardAndTheBackup)
{
    BackstageFixture f;
    f.editor.visual->SetShowBackstage(true);
    EXPECT_TRUE(f.view()->SavingHelpCard()->isVisibleTo(f.view()));
    EXPECT_TRUE(f.view()->BackupPage()->isVisibleTo(f.view()));
    EXPECT_FALSE(f.view()->ViewerModePanel()->isVisibleTo(f.view()));
    EXPECT_FALSE(f.view()->InfoPanel()->isVisibleTo(f.view()));

    f.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(f.view()->SavingHelpCard()->isVisibleTo(f.view()));
    EXPECT_FALSE(f.view()->BackupPage()->isVisibleTo(f.view()));
    EXPECT_TRUE(f.view()->ViewerModePanel()->isVisibleTo(f.view()));
}

TEST(BackstageTest, TheSavingHelpCardClosesForGood)
{
    BackstageFixture f;
    f.editor.visual->SetShowBackstage(true);
    QTest::mouseClick(f.view()->SavingHelpCard()->findChild<QWidget*>(QStringLiteral("SavingHelpClose")), Qt::LeftButton);
    EXPECT_FALSE(f.view()->SavingHelpCard()->isVisibleTo(f.view()));
    EXPECT_TRUE(f.editor.settings->Get(QStringLiteral("SavingTeachingHidden"), false));
}

TEST(BackstageTest, ABackupsSuccessIsGoneOnReopening)
{
    BackstageFixture f;
    f.editor.visual->SetShowBackstage(true);
    CreateBackup* backup = f.view()->BackupPage();
    backup->CreateButton()->click();
    f.project->release([backup] { return backup->CreateButton()->isEnabled(); });
    EXPECT_TRUE(backup->SuccessText()->isVisibleTo(backup));

    f.editor.visual->SetShowBackstage(false);
    f.editor.visual->SetShowBackstage(true);
    EXPECT_FALSE(backup->SuccessText()->isVisibleTo(backup));
}

TEST(BackstageTest, AQuilletProjectShowsTheInfoPanelOnARandomPanelEachTime)
{
    BackstageFixture f;
    f.editor.model->projectInfo->SetInQuilletMode(true);
    std::vector<int> picks{2, 1};
    f.view()->InfoPanel()->SetRandomIndex([&picks](int n) {
        EXPECT_EQ(n, 4);
        const int pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    });
    f.editor.visual->SetShowBackstage(true);
    EXPECT_TRUE(f.view()->InfoPanel()->isVisibleTo(f.view()));
    EXPECT_EQ(f.view()->InfoPanel()->SelectedInfoPanel(), 2);
    f.editor.visual->SetShowBackstage(false);
    f.editor.visual->SetShowBackstage(true);
    EXPECT_EQ(f.view()->InfoPanel()->SelectedInfoPanel(), 1);
}

TEST(CreateBackupTest, ADoubleClickStartsOneBackupAndAFailureEnablesTheButtonAgain)
{
    auto project = std::make_shared<GatedProject>();
    auto messages = std::make_shared<AnsweringMessages>();
    CreateBackup page(backupVm(project, messages));
    page.show();
    EXPECT_TRUE(page.CreateButton()->isEnabled());
    EXPECT_FALSE(page.Progress()->isVisible());

    QTest::mouseClick(page.CreateButton(), Qt::LeftButton);
    QTest::mouseDClick(page.CreateButton(), Qt::LeftButton);
    EXPECT_EQ(project->backups, 1);
    EXPECT_FALSE(page.CreateButton()->isEnabled());
    EXPECT_TRUE(page.Progress()->isVisible());

    project->fail = true;
    project->release([&page] { return page.CreateButton()->isEnabled(); });
    EXPECT_TRUE(page.CreateButton()->isEnabled());
    EXPECT_FALSE(page.Progress()->isVisible());
    EXPECT_FALSE(page.SuccessText()->isVisible());
    EXPECT_FALSE(page.BackupSuccess());
    EXPECT_EQ(messages->asked.size(), 1u);

    project->fail = false;
    QTest::mouseClick(page.CreateButton(), Qt::LeftButton);
    project->release([&page] { return page.CreateButton()->isEnabled(); });
    EXPECT_TRUE(page.SuccessText()->isVisible());
    EXPECT_TRUE(page.BackupSuccess());
}

TEST(InfoPanelTest, PagerAndPanelFollowEachOther)
{
    InfoPanel panel(nullptr, nullptr, QString());
    panel.SetRandomIndex([](int) { return 3; });
    panel.show();
    EXPECT_EQ(panel.FlipView()->currentIndex(), 3);
    ASSERT_EQ(panel.Pips().size(), 4);
    EXPECT_TRUE(panel.Pips()[3]->isChecked());
    // Without a contact address the call-back link is there but disabled, saying why.
    EXPECT_TRUE(panel.CallBackLink()->isVisible());
    EXPECT_FALSE(panel.CallBackLink()->isEnabled());
    EXPECT_FALSE(panel.CallBackLink()->toolTip().isEmpty());

    QTest::mouseClick(panel.Pips()[1], Qt::LeftButton);
    EXPECT_EQ(panel.FlipView()->currentIndex(), 1);
    EXPECT_EQ(panel.SelectedInfoPanel(), 1);
    panel.Flip(1);
    EXPECT_TRUE(panel.Pips()[2]->isChecked());
    EXPECT_EQ(panel.InfoPanelContent().size(), 4);
}
