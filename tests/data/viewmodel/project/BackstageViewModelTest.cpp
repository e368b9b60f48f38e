#include "data/viewmodel/project/BackstageViewModel.h"

#include "data/service/EditorFixture.h"
#include "data/service/SettingsPageParameter.h"
#include "data/settings/AppSettings.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "data/viewmodel/MenuFakes.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<AppSettings> storedSettings()
{
    AppSettingsOptions options;
    options.sleep = [](std::chrono::milliseconds) {};
    auto settings = std::make_shared<AppSettings>(nullptr, std::make_shared<UnpackagedAppSettingsEnvironment>(), options);
    settings->InitializationTask().get();
    return settings;
}

struct Backstage
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    RaisedWindows windows;
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    std::unique_ptr<BackstageViewModel> vm;

    explicit Backstage(std::shared_ptr<IAppSettings> settings = nullptr)
    {
        vm = std::make_unique<BackstageViewModel>(windows.service, editor.visual,
                                                  settings ? settings : editor.settings, editor.model->projectInfo,
                                                  login);
    }
};

} // namespace

TEST(BackstageViewModelTest, ViewerModeHidesTheCardAndTheBackup)
{
    Backstage b;
    EXPECT_TRUE(b.vm->ShowSavingHelp());
    EXPECT_TRUE(b.vm->ShowCreateBackupButton());
    std::vector<QString> changed;
    ScopedConnection listen = b.vm->PropertyChanged.connect([&](const QString& name) { changed.push_back(name); });
    b.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(b.vm->ShowSavingHelp());
    EXPECT_FALSE(b.vm->ShowCreateBackupButton());
    EXPECT_EQ(changed, (std::vector<QString>{QStringLiteral("ShowSavingHelp"), QStringLiteral("ShowCreateBackupButton")}));

    changed.clear();
    b.vm->SetShowBackstage(true);
    EXPECT_TRUE(b.vm->IsBackstageFocused());
    EXPECT_EQ(changed, (std::vector<QString>{QStringLiteral("IsBackstageFocused"), QStringLiteral("ShowBackstage"),
                                             QStringLiteral("ShowSavingHelp")}));
}

TEST(BackstageViewModelTest, EachOperationAsksForItsWindowThenClosesTheBackstage)
{
    struct Case
    {
        QCoro::Task<void> (BackstageViewModel::*operation)();
        WindowKind kind;
        const char* subPage;
    };
    const Case cases[] = {
        {&BackstageViewModel::OpenSettings, WindowKind::Settings, "Settings"},
        {&BackstageViewModel::OpenReleasenotes, WindowKind::Settings, "ReleaseNotes"},
        {&BackstageViewModel::OpenSupportWindow, WindowKind::Settings, "Support"},
        {&BackstageViewModel::OpenAboutWindow, WindowKind::Settings, "About"},
        {&BackstageViewModel::OpenProjectPropertiesWindow, WindowKind::ProjectProperties, nullptr},
        {&BackstageViewModel::OpenNewProjGuide, WindowKind::NewQuilletProjGuide, nullptr},
    };
    Backstage b;
    b.editor.model->projectInfo->SetInQuilletMode(true);
    for (const Case& c : cases) {
        b.windows.raised.clear();
        b.vm->SetShowBackstage(true);
        runSync((b.vm.get()->*c.operation)());
        ASSERT_EQ(b.windows.raised.size(), 1u);
        EXPECT_EQ(b.windows.raised[0].Kind, c.kind);
        if (c.subPage) {
            EXPECT_EQ(std::any_cast<SettingsPageParameter>(b.windows.raised[0].Parameter).InitialSubPage,
                      QString::fromLatin1(c.subPage));
        }
        EXPECT_FALSE(b.editor.visual->ShowBackstage());
    }
    // The help opens in the browser, and the backstage closes all the same.
    b.vm->SetShowBackstage(true);
    runSync(b.vm->OpenHelpWindow());
    EXPECT_FALSE(b.vm->ShowBackstage());

    runSync(b.vm->Logout());
    EXPECT_EQ(b.login->logouts, 1);
}

TEST(BackstageViewModelTest, TheSavingHelpStaysHiddenAfterARestart)
{
    TempXdg xdg;
    {
        Backstage b(storedSettings());
        ASSERT_TRUE(b.vm->ShowSavingHelp());
        int announced = 0;
        ScopedConnection listen = b.vm->PropertyChanged.connect([&](const QString& name) {
            announced += name == QStringLiteral("ShowSavingHelp");
        });
        b.vm->HideSavingHelp();
        EXPECT_FALSE(b.vm->ShowSavingHelp());
        EXPECT_EQ(announced, 1);
    }
    Backstage other(storedSettings());
    EXPECT_FALSE(other.vm->ShowSavingHelp());
}
