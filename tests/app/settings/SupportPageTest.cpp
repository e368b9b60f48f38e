#include "app/AppServices.h"
#include "app/logging/FileLoggingHelper.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "app/settings/Support.h"
#include "common/TestSupport.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/LinkAttributionService.h"
#include "data/settings/OnlineAddresses.h"
#include "platform/IPolicySettingsService.h"
#include "utility/UnhandledFailures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Policies as an administrator set them: the switches named in `set`, and a support message.
struct SetPolicies final : IPolicySettingsService
{
    QStringList set;
    NText message;
    bool off(const char* name) const { return set.contains(QString::fromLatin1(name)); }
    bool IsTelemetryEnabled() const override { return !off("TelemetryDisabled"); }
    bool IsCrashReportingEnabled() const override { return !off("CrashReportingDisabled"); }
    bool IsUserNotificationChannelEnabled() const override { return !off("UserNotificationChannelDisabled"); }
    bool IsWebAutoLoginEnabled() const override { return !off("WebAutoLoginDisabled"); }
    bool IsNewsFeedEnabled() const override { return !off("NewsFeedDisabled"); }
    bool AreReleaseNotesEnabled() const override { return !off("ReleaseNotesDisabled"); }
    bool IsAutomaticUpdateCheckEnabled() const override { return !off("AutomaticUpdateCheckDisabled"); }
    bool IsUpdateCheckEnabled() const override { return !off("UpdateCheckDisabled"); }
    bool IsAutoMaximizeAndHideButtonsEnabled() const override { return off("AutoMaximizeAndHideButtonsEnabled"); }
    NText SupportMessage() const override { return message; }
    bool PreferCustomUriSchemeForOAuth() const override { return off("PreferCustomUriSchemeForOAuth"); }
    bool UseTuevDesign() const override { return false; }
    bool AnyPolicyEnabled() const override { return !set.isEmpty() || (message && !message->trimmed().isEmpty()); }
};

class Launches final : public IVanrikWebLauncher
{
public:
    std::vector<QUrl> opened;
    bool fail = false;
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        if (fail)
            throw IOError(QStringLiteral("No browser"));
        opened.push_back(std::move(uri));
        co_return;
    }
};

struct SupportHost
{
    TempXdg xdg;
    std::shared_ptr<SetPolicies> policies = std::make_shared<SetPolicies>();
    std::shared_ptr<ProjectInfo> info = std::make_shared<ProjectInfo>();
    std::shared_ptr<Launches> launcher = std::make_shared<Launches>();
    std::shared_ptr<FakeExplorer> folders = std::make_shared<FakeExplorer>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::shared_ptr<FakeMessageBox> boxes = std::make_shared<FakeMessageBox>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();

    SupportHost()
    {
        ServiceCollection s;
        s.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [p = policies](ServiceResolver&) { return p; });
        s.Add<IProjectInfo>(ServiceLifetime::Singleton, [i = info](ServiceResolver&) { return i; });
        s.Add<IVanrikWebLauncher>(ServiceLifetime::Singleton, [l = launcher](ServiceResolver&) { return l; });
        s.Add<IExplorerService>(ServiceLifetime::Singleton, [f = folders](ServiceResolver&) { return f; });
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
        s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [b = boxes](ServiceResolver&) { return b; });
        s.AddSingleton<ILinkAttributionService, LinkAttributionService>();
        s.Add<OnlineAddresses>(ServiceLifetime::Singleton, [](ServiceResolver&) {
            auto a = std::make_shared<OnlineAddresses>();
            a->Website = QStringLiteral("https://maker.example");
            a->SupportAddress = QStringLiteral("support@maker.example");
            return a;
        });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        // Every button catches its own failures: none may reach the unhandled-failure handler.
        setUnhandledFailureHandler([](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unhandled: " << e.what();
            } catch (...) {
                ADD_FAILURE() << "unhandled failure";
            }
        });
    }
    ~SupportHost()
    {
        setUnhandledFailureHandler(nullptr);
        AppServices::SetProvider(previous);
    }

    static void click(Support& page, const QString& panel, const QString& button)
    {
        auto* b = page.findChild<QWidget*>(panel)->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

} // namespace

TEST(SupportPageTest, PolicySectionListsOnlyTheSetSwitches)
{
    const struct
    {
        QStringList set;
        NText message;
        bool section;
        int items;
    } cases[] = {
        {{}, std::nullopt, false, 0},
        {{}, QStringLiteral("Call 123"), true, 0},
        {{QStringLiteral("AutoMaximizeAndHideButtonsEnabled")}, std::nullopt, true, 0},
        {{QStringLiteral("TelemetryDisabled"), QStringLiteral("ReleaseNotesDisabled")}, std::nullopt, true, 2},
    };
    for (const auto& c : cases) {
        SupportHost h;
        h.policies->set = c.set;
        h.policies->message = c.message;
        Support page;
        QWidget* section = page.findChild<QWidget*>(QStringLiteral("PolicySection"));
        EXPECT_EQ(section != nullptr, c.section) << c.set.join(u',').toStdString();
        if (!section)
            continue;
        int items = 0;
        for (auto* label : section->findChildren<QLabel*>())
            items += label->objectName().startsWith(u"Policy_") ? 1 : 0;
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(section->findChild<QLabel*>(QStringLiteral("SupportMessage")) != nullptr, bool(c.message));
    }
}

TEST(SupportPageTest, QuilletModeButtonsOpenTheirAttributedPagesAndTheArchiveHoldsLogsAndCrashFiles)
{
    SupportHost h;
    h.info->SetInQuilletMode(true);
    h.policies->set = {QStringLiteral("TelemetryDisabled"), QStringLiteral("NewsFeedDisabled")};
    h.policies->message = QStringLiteral("Bei Fragen: IT-Service, Durchwahl 4711.\nMo–Fr 8–16 Uhr.");
    Support page;
    page.resize(720, 680);
    page.show();
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("RegularButtons"))->isVisible());
    ASSERT_TRUE(page.findChild<QWidget*>(QStringLiteral("QuilletButtons"))->isVisible());
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("QuilletButtons"))->findChild<QPushButton*>(QStringLiteral("ContactButton")), nullptr);

    const QString quillet = QStringLiteral("QuilletButtons");
    SupportHost::click(page, quillet, QStringLiteral("MailButton"));
    SupportHost::click(page, quillet, QStringLiteral("HelpButton"));
    runSync(page.OpenContact());
    ASSERT_EQ(h.launcher->opened.size(), 3u);
    EXPECT_EQ(h.launcher->opened[0], QUrl(QStringLiteral("mailto:support@maker.example")));
    EXPECT_EQ(h.launcher->opened[1], QUrl(QStringLiteral("https://maker.example/link/help-quillet?mtm_campaign=app&mtm_kwd=support")));
    EXPECT_EQ(h.launcher->opened[2], QUrl(QStringLiteral("https://maker.example/link/kontakt?mtm_campaign=app&mtm_kwd=support")));
    SupportHost::click(page, quillet, QStringLiteral("LogFolderButton"));
    EXPECT_EQ(h.folders->opened, QStringList{FileLoggingHelper::LogDirectory()});

    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(page.grab().save(QStringLiteral("evidence/support-page.png")));

    // The archive: a cancelled picker leaves nothing; a chosen file gets the logs and crash files, no lock files.
    touch(FileLoggingHelper::LogDirectory() + QStringLiteral("/vanrik_applog_2025-03-04-05-06-07-Ab1z.log"));
    touch(FileLoggingHelper::CrashReporterDirectory() + QStringLiteral("/a/b/c.dmp"));
    touch(FileLoggingHelper::CrashReporterDirectory() + QStringLiteral("/x.LOCK"));
    const QString target = h.xdg.file(QStringLiteral("support.zip"));
    h.pickers->answers = {std::nullopt, target};
    SupportHost::click(page, quillet, QStringLiteral("ArchiveButton"));
    EXPECT_FALSE(QFile::exists(target));
    SupportHost::click(page, quillet, QStringLiteral("ArchiveButton"));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(target) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(h.pickers->requests.size(), 2u);
    EXPECT_TRUE(h.pickers->requests[1].suggestedFileName.endsWith(u".zip"));
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                             QStringLiteral("import zipfile,sys; print(','.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))"),
                                             target});
    ASSERT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              QStringLiteral("CrashReporter/a/b/c.dmp,vanrik_applog_2025-03-04-05-06-07-Ab1z.log"))
        << python.readAllStandardError().toStdString();

    // A failing action is logged and shown, not lost.
    h.launcher->fail = true;
    SupportHost::click(page, quillet, QStringLiteral("HelpButton"));
    ASSERT_FALSE(h.boxes->boxes.empty());
    EXPECT_TRUE(h.boxes->boxes.back().message.contains(u"No browser"));
}
