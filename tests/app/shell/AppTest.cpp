#include "app/OpenProjectHelper.h"
#include "app/controls/CameraButton.h"
#include "app/controls/ImagePicker.h"
#include "app/controls/ScannerButton.h"
#include "app/projectproperties/ShareableOverview.h"
#include "app/properties/ImagesList.h"
#include "app/services/OAuthTokenRefresher.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/viewmodel/project/IVisualModel.h"
#include "data/viewmodel/project/MainMenuVM.h"
#include "app/converters/ImageResourceHelper.h"
#include "common/WaitUntil.h"
#include "app/shell/ShellFixture.h"
#include "app/start/AcceptFirstRunDisclaimer.h"
#include "app/navigation/Frame.h"
#include "app/project/Visual.h"
#include "app/start/WelcomeView.h"
#include "app/services/InstalledVersion.h"
#include "utility/FireAndForget.h"
#include "app/services/CategoryLogger.h"
#include "app/services/CrashReportingClient.h"
#include "app/services/OnlineServiceFakes.h"
#include "app/services/SentryDiagnosticLogger.h"
#include "common/TestCertificates.h"
#include "data/settings/OnlineAddresses.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QString touch(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

void clickContinue(Frame* frame)
{
    auto* button = frame->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens a new project through the start page's path and waits until the project page has it open.
void createProject(ShellFixture& f, const QString& path)
{
    OpenProjectMessage message;
    message.Path = path;
    message.CreateNew = true;
    message.PreferredIcons = PreferredIcons::International;
    ASSERT_TRUE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    auto* page = qobject_cast<Visual*>(f.window()->ContentFrame()->Content());
    ASSERT_NE(page, nullptr);
    QSignalSpy finished(page, &Visual::OpenFinished);
    ASSERT_TRUE(page->IsProjectOpen() || finished.wait(30000));
    ASSERT_TRUE(page->IsProjectOpen());
}

} // namespace

TEST(AppTest, CommandLine)
{
    struct Case
    {
        const char* argument; // relative to the temporary folder; null for none
        bool create;
        bool selected;
        bool commentsHint;
    };
    const Case cases[] = {
        {nullptr, false, false, false},
        {"missing.vanrik", false, false, false},
        {"Neubau.vanrik", true, true, false},
        {"Austausch.VANRIK-COMMENTS", true, false, true},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        QStringList arguments{QStringLiteral("vanrik")};
        QString path;
        if (c.argument) {
            path = f.xdg.file(QString::fromLatin1(c.argument));
            if (c.create)
                touch(path);
            arguments << path;
        }
        f.create(arguments);
        f.skipFirstRun();
        f.launch();
        const QString label = QString::fromLatin1(c.argument ? c.argument : "(none)");
        EXPECT_EQ(f.window()->SelectedProject(), c.selected ? QFileInfo(path).absoluteFilePath() : QString())
            << label.toStdString();
        EXPECT_EQ(f.window()->ShowVanrikCommentsTeaching(), c.commentsHint) << label.toStdString();
        EXPECT_EQ(f.logged(QStringLiteral("Received command line argument.")), c.create) << label.toStdString();
        // A project given at start is claimed before anything opens it.
        EXPECT_EQ(AppInstanceHelper::Instance().HeldKey(),
                  c.selected ? AppInstanceHelper::PathToKeyNormalization(path) : QString())
            << label.toStdString();
        // The start page opens a project given at start, behind the disclaimer that is due on a first open (in a
        // turn of its own, once the start page has shown).
        const QString page = c.selected ? QStringLiteral("DisclaimerView") : QStringLiteral("ProjectView");
        EXPECT_TRUE(waitUntil([&] { return f.shownPage() == page; })) << label.toStdString();
        EXPECT_TRUE(f.exits.empty());
    }
}

TEST(AppTest, ResetSettingsAreReported)
{
    ShellFixture f;
    const QString folder = QString::fromUtf8(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/vanrik");
    QDir().mkpath(folder);
    QFile damaged(folder + QStringLiteral("/settings-dudaza.db"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    f.launch();
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].title, qtTrId("App_SettingsResetTitle"));
    EXPECT_EQ(f.boxes->boxes[0].message, qtTrId("App_SettingsResetMessage"));
    EXPECT_TRUE(f.window()->isVisible());
}

TEST(AppTest, OpenProjectOnAPathHeldElsewhereChangesNothing)
{
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.launch();
    const QString path = f.xdg.file(QStringLiteral("Fremd.vanrik"));
    // Another process holds the project's key.
    QLocalServer other;
    ASSERT_TRUE(other.listen(AppInstanceHelper::ServerPathFor(AppInstanceHelper::PathToKeyNormalization(path))));

    OpenProjectMessage message;
    message.Path = path;
    message.CreateNew = true;
    EXPECT_EQ(f.app->OpenProject(message), (OpenProjectResult{false, true}));
    EXPECT_FALSE(f.app->HasProject());
    EXPECT_EQ(f.shownPage(), QStringLiteral("ProjectView"));

    EXPECT_FALSE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].message, QStringLiteral("Dieses Projekt ist bereits in einem anderen Fenster geöffnet."));
    EXPECT_EQ(f.boxes->boxes[0].title, QStringLiteral("Projekt schon geöffnet"));
}

TEST(AppTest, OpeningTheHeldProjectAgainKeepsItsKey)
{
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.launch();
    const QString path = f.xdg.file(QStringLiteral("Wieder.vanrik"));
    const QString key = AppInstanceHelper::PathToKeyNormalization(path);
    createProject(f, path);
    ASSERT_EQ(AppInstanceHelper::Instance().HeldKey(), key);

    OpenProjectMessage again;
    again.Path = path;
    ASSERT_TRUE(runSync(OpenProjectHelper::OpenProject(again, *f.app, *f.boxes)));
    // The closed scope's server would go with the deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AppInstanceHelper::Instance().HeldKey(), key);
    EXPECT_EQ(f.app->ProjectKey(), key);
    // Another process started for the project still finds this one.
    QLocalSocket probe;
    probe.connectToServer(AppInstanceHelper::ServerPathFor(key));
    EXPECT_TRUE(probe.waitForConnected(1000));
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(AppTest, FirstRunChain)
{
    struct Case
    {
        const char* name;
        std::optional<Version> accepted;
        bool mailStored;
        std::vector<QString> pages; // shown in order, continuing on each
    };
    const Version installed = InstalledVersion::Get();
    const Case cases[] = {
        {"first start", std::nullopt, false,
         {QStringLiteral("AcceptFirstRunDisclaimer"), QStringLiteral("WelcomeView"), QStringLiteral("ProjectView")}},
        {"accepted and signed in", installed, true, {QStringLiteral("ProjectView")}},
        {"accepted an older version", Version(1, 0, 0, 0), true,
         {QStringLiteral("AcceptFirstRunDisclaimer"), QStringLiteral("ProjectView")}},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        f.create();
        auto settings = f.settings();
        if (c.accepted)
            settings->Set(QStringLiteral("LastVersionDisclaimerAccepted"), *c.accepted);
        if (c.mailStored)
            settings->Set(QStringLiteral("LoginMail"), QStringLiteral("planer@example.org"));
        f.launch();
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            ASSERT_EQ(f.shownPage(), c.pages[i]) << c.name;
            if (i + 1 < c.pages.size())
                clickContinue(f.window()->ContentFrame());
        }
        auto* start = qobject_cast<ProjectView*>(f.window()->ContentFrame()->Content());
        ASSERT_TRUE(start && start->Parameter()) << c.name;
        EXPECT_TRUE(start->Parameter()->IsStartNavigation);
        EXPECT_EQ(start->CurrentWindow(), f.window());
    }
}

TEST(AppTest, ClosingQuestionOnlyOnTheProjectPage)
{
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.settings()->Set(QStringLiteral("ShowAppClosingConfirmation"), true);
    f.launch();

    // On the project page: Cancel keeps everything.
    createProject(f, f.xdg.file(QStringLiteral("Frage.vanrik")));
    f.boxes->answers = {MessageBoxResult::Cancel};
    f.window()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes[0].title, qtTrId("MainWindow_ClosingTitle"));
    EXPECT_EQ(f.boxes->boxes[0].primary, qtTrId("MainWindow_ClosingConfirm"));
    EXPECT_TRUE(f.window()->isVisible());
    EXPECT_TRUE(f.app->HasProject());
    EXPECT_FALSE(f.logged(QStringLiteral("MainWindow closed.")));

    // Back on the start page the window closes without a question.
    f.app->CloseProject();
    f.window()->ContentFrame()->GoBack();
    ASSERT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
    f.window()->close();
    EXPECT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_TRUE(f.window()->IsClosed());
    EXPECT_TRUE(f.logged(QStringLiteral("Bye.")));
}

// The program's pictures are read once while a project is open; the next project reads them afresh.
TEST(AppTest, ClosingTheProjectForgetsTheProgramsPictures)
{
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.launch();
    QTemporaryDir images;
    const QString previous = ImageResourceHelper::ImagesFolder();
    ImageResourceHelper::SetImagesFolder(images.path());
    const auto paint = [&](QColor colour) {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(images.filePath(QStringLiteral("Logo.png"))));
    };
    const auto shown = [] {
        return ImageResourceHelper::FindResource(QStringLiteral("Logo.png"), std::nullopt, std::nullopt,
                                                 DecodePixelType::Physical, true)
            .pixelColor(0, 0);
    };
    createProject(f, f.xdg.file(QStringLiteral("Bilder.vanrik")));
    paint(Qt::red);
    EXPECT_EQ(shown(), QColor(Qt::red));
    paint(Qt::blue);
    EXPECT_EQ(shown(), QColor(Qt::red)) << "read once while the project is open";
    f.app->CloseProject();
    EXPECT_EQ(shown(), QColor(Qt::blue));
    ImageResourceHelper::SetImagesFolder(previous);
}

// The components' loggers carry the categories the log file shows.
TEST(AppTest, TheComponentsLogUnderTheirCategories)
{
    ShellFixture f;
    f.create();
    const std::pair<const char*, std::function<std::shared_ptr<ILogger>()>> loggers[] = {
        {"Vanrik.Data.Service.OAuthTokenRefresher", [] { return AppServices::Require<CategoryLogger<OAuthTokenRefresher>>(); }},
        {"Vanrik.Data.ViewModel.IVisualModel", [] { return AppServices::Require<CategoryLogger<IVisualModel>>(); }},
        {"Vanrik.Data.ViewModel.MainMenuVM", [] { return AppServices::Require<CategoryLogger<MainMenuVM>>(); }},
        {"Vanrik.Dudaza.Components.Services.DudazaWindowsInFrames",
         [] { return AppServices::Require<CategoryLogger<DudazaWindowsInFrames>>(); }},
        {"Vanrik.Dudaza.View.ImagePicker", [] { return AppServices::Require<CategoryLogger<ImagePicker>>(); }},
        {"Vanrik.Dudaza.View.CameraButton", [] { return AppServices::Require<CategoryLogger<CameraButton>>(); }},
        {"Vanrik.Dudaza.View.Controls.ScannerButton", [] { return AppServices::Require<CategoryLogger<ScannerButton>>(); }},
        {"Vanrik.Dudaza.View.ImagesList", [] { return AppServices::Require<CategoryLogger<ImagesList>>(); }},
        {"Vanrik.Dudaza.View.Overviews.ShareableOverview",
         [] { return AppServices::Require<CategoryLogger<ShareableOverview>>(); }},
    };
    for (const auto& [category, logger] : loggers) {
        const QString probe = QStringLiteral("probe of %1").arg(QString::fromLatin1(category));
        logger()->LogWarning(probe);
        EXPECT_TRUE(f.loggers->loggedUnder(QString::fromLatin1(category), probe)) << category;
    }
}

TEST(AppTest, UnhandledFailuresEndTheProcess)
{
    ShellFixture f;
    f.create();
    f.skipFirstRun();
    f.launch();

    // A failure escaping an event handler.
    QTimer::singleShot(0, f.window(), [] { throw InvalidOperationError(QStringLiteral("handler broke")); });
    QCoreApplication::processEvents();
    EXPECT_EQ(f.exits, std::vector<int>{1});
    ASSERT_TRUE(f.logged(QStringLiteral("handler broke")));
    const auto entries = f.loggers->log->entries();
    const auto critical = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
        return e.level == LogLevel::Critical && e.message.contains(QStringLiteral("handler broke"));
    });
    EXPECT_NE(critical, entries.end());
}

TEST(AppTest, FireAndForgetFailuresReachTheHandler)
{
    ShellFixture f;
    f.create();
    fireAndForget([]() -> QCoro::Task<void> {
        throw InvalidOperationError(QStringLiteral("task broke"));
        co_return;
    }());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.exits, std::vector<int>{1});
    EXPECT_TRUE(f.logged(QStringLiteral("task broke")));
}

TEST(AppTest, KioskModeRefusesTheClose)
{
    ShellFixture f;
    f.policies->kiosk = true;
    f.create();
    f.skipFirstRun();
    f.launch();
    EXPECT_TRUE(f.window()->IsKiosk());
    EXPECT_TRUE(f.window()->isMaximized());
    EXPECT_FALSE(f.window()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.window()->windowFlags() & Qt::WindowMaximizeButtonHint);

    f.window()->close();
    EXPECT_FALSE(f.window()->IsClosed());
    EXPECT_TRUE(f.window()->isVisible());
    f.window()->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.window()->isMaximized(); }, 2000));

    // Only the administrator's policy ends kiosk mode; the test lets the window go.
    f.policies->kiosk = false;
}

TEST(AppTest, UsageStatisticsStartWithTheAppAndTheLastOnesGoWhenTheMainWindowCloses)
{
    for (const bool allowed : {true, false}) {
        ProxyEnvironment noProxy;
        StandInHttpServer server;
        server.SetReply(QStringLiteral("/matomo.php"), CannedReply::Text(204, "No Content"));
        ShellFixture f;
        f.policies->telemetry = allowed;
        f.configureMore = [&server](ServiceCollection& s) {
            s.Add<OnlineAddresses>(ServiceLifetime::Singleton, [&server](ServiceResolver&) {
                OnlineAddresses a;
                a.StatisticsEndpoint = server.Url(QStringLiteral("/")).toString();
                a.VirtualPageHost = QStringLiteral("desktop.vanrik.test");
                return std::make_shared<OnlineAddresses>(a);
            });
            s.Add<IDeviceDetailsProvider>(ServiceLifetime::Singleton,
                                          [](ServiceResolver&) { return std::make_shared<FakeDeviceDetails>(); });
        };
        f.create();
        f.skipFirstRun();
        f.launch();
        f.window()->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.logged(QStringLiteral("Bye.")); }, 20'000)) << allowed;
        if (!allowed) {
            EXPECT_TRUE(server.Requests().isEmpty());
            EXPECT_FALSE(f.logged(QStringLiteral("Will flush")));
            continue;
        }
        QStringList actions;
        for (const RecordedRequest& r : server.RequestsTo(QStringLiteral("/matomo.php")))
            actions.append(QUrlQuery(r.Query).queryItemValue(QStringLiteral("action_name")));
        ASSERT_GE(actions.size(), 4) << actions.join(u',').toStdString();
        EXPECT_EQ(actions.first(), u"Launch");
        EXPECT_TRUE(actions.contains(QStringLiteral("Runtime-Unpackaged")));
        EXPECT_EQ(actions.last(), u"CleanAppShutdown");
        const QUrlQuery launch(server.RequestsTo(QStringLiteral("/matomo.php")).first().Query);
        EXPECT_TRUE(launch.hasQueryItem(QStringLiteral("pf_onl")));
        EXPECT_EQ(launch.queryItemValue(QStringLiteral("new_visit")), u"1");
        // The last cycle runs before the running marker goes.
        QStringList order;
        for (const auto& e : f.loggers->log->entries())
            if (e.message == u"Flushed" || e.message == u"Disposing Mutex now")
                order.append(e.message);
        EXPECT_EQ(order, (QStringList{"Flushed", "Disposing Mutex now"}));
    }
}

TEST(AppTest, TheLogTellsWhetherThePreviousRunEndedAndTheSessionGoesToTheEndpoint)
{
    OnlineHost host;
    StandInHttpServer server(TestCertificates::Get().Server, TestCertificates::Get().ServerKey);
    server.SetReply(QStringLiteral("/api/7/envelope/"), CannedReply::Text(200, "OK", "{}"));
    QTemporaryDir cache;
    auto start = [&](ShellFixture& f) {
        f.configureMore = [&](ServiceCollection& s) {
            s.Add<ICrashReportingClient>(ServiceLifetime::Singleton, [&](ServiceResolver& r) {
                CrashReportingClient::Options o;
                o.http = host.service;
                o.cacheFolder = cache.path();
                o.diagnostics = std::make_shared<SentryDiagnosticLogger>(r.Require<CategoryLogger<SentryDiagnosticLogger>>());
                o.release = Version(4, 2, 1, 7);
                return CrashReportingClient::ForInstallation(
                    QStringLiteral("https://0123456789abcdef0123456789abcdef@127.0.0.1:%1/7").arg(server.Port()), true,
                    std::move(o));
            });
        };
        f.create();
    };
    auto stateLine = [](ShellFixture& f) -> std::pair<LogLevel, QString> {
        for (const auto& e : f.loggers->log->entries())
            if (e.message.startsWith(QStringLiteral("Crash reporting enabled by policy: ")))
                return {e.level, e.message};
        return {LogLevel::None, QString()};
    };
    const QString prefix = QStringLiteral("Crash reporting enabled by policy: True, Sentry active: True, previous session crashed: ");
    {
        ShellFixture f;
        start(f);
        EXPECT_EQ(stateLine(f), std::make_pair(LogLevel::Information, prefix + QStringLiteral("no")));
        f.skipFirstRun();
        f.launch();
        QTimer::singleShot(0, f.window(), [] { throw InvalidOperationError(QStringLiteral("handler broke")); });
        QCoreApplication::processEvents();
        ASSERT_EQ(f.exits, std::vector<int>{1});
        f.app->ProcessExiting(1);
    }
    for (const char* previous : {"yes", "no"}) {
        ShellFixture f;
        start(f);
        EXPECT_EQ(stateLine(f), std::make_pair(QLatin1String(previous) == QLatin1String("yes") ? LogLevel::Warning : LogLevel::Information,
                                               prefix + QString::fromLatin1(previous)));
        f.app->ProcessExiting(0);
    }
    // Three sessions started; the first crashed with the failure, the others exited.
    QStringList statuses;
    for (const auto& request : server.RequestsTo(QStringLiteral("/api/7/envelope/")))
        for (const char* status : {"\"status\":\"ok\"", "\"status\":\"crashed\"", "\"status\":\"exited\""})
            if (request.Body.contains(status))
                statuses.append(QString::fromLatin1(status).section(QLatin1Char('"'), 3, 3));
    EXPECT_EQ(statuses.count(QStringLiteral("ok")), 3);
    EXPECT_EQ(statuses.count(QStringLiteral("crashed")), 1);
    EXPECT_EQ(statuses.count(QStringLiteral("exited")), 2);
}
