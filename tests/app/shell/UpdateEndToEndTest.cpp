#include "app/controls/ProgressRing.h"
#include "app/settings/UpdaterDetails.h"
#include "app/controls/VanrikProgressBar.h"
#include "app/controls/WidgetEvidence.h"
#include "app/services/UpdaterFixture.h"
#include "app/shell/ShellFixture.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/viewmodel/start/UpdaterViewModel.h"
#include "utility/ProgressReporter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The program over the stand-in website; the update 4.3 was already seen by an earlier run.
struct UpdateShell
{
    UpdaterSite site;
    ShellFixture f;
    std::shared_ptr<UnpackagedUpdaterService> service = site.Service();

    explicit UpdateShell(bool seenBefore = true)
    {
        f.configureMore = [this](ServiceCollection& s) {
            s.Add<IUpdaterService>(ServiceLifetime::Singleton, [svc = service](ServiceResolver&) { return svc; });
        };
        f.create();
        f.skipFirstRun();
        if (seenBefore)
            f.settings()->Set(QStringLiteral("LatestAvailableRemoteVersion"), std::optional<Version>(Version(4, 3)));
    }
    ProjectView* startPage() const { return qobject_cast<ProjectView*>(f.window()->ContentFrame()->Content()); }
};

} // namespace

TEST(UpdateEndToEndTest, TheStartPageOffersTheUpdateAndTheMainWindowShowsItsDownload)
{
    UpdateShell u;
    const QByteArray package(1'500'000, 'u');
    u.site.Publish(QStringLiteral("/setup.deb"), package);
    u.f.launch();
    ASSERT_EQ(u.f.shownPage(), QStringLiteral("ProjectView"));
    ProjectView* page = u.startPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->UpdateBanner()->isVisible(); }, 5000));
    EXPECT_TRUE(page->UpdateButton()->isEnabled());
    ASSERT_TRUE(saveEvidence(*u.f.window(), QStringLiteral("update-banner")));

    auto vm = u.f.window()->UpdaterViewModel();
    ASSERT_TRUE(vm);
    QList<double> reports;
    bool grabbed = false;
    std::optional<ScopedConnection> follow;
    ScopedConnection watch = vm->PropertyChanged.connect([&](const QString& name) {
        if (name != QLatin1String("InstallProgress"))
            return;
        follow.emplace(vm->InstallProgress()->ProgressChanged.connect([&](double value) {
            reports.append(value);
            // Midway: the overlay stands over the page and its ring follows the download.
            if (!grabbed && value > 0.3 && value < 1) {
                grabbed = true;
                ASSERT_NE(u.f.window()->UpdateOverlay(), nullptr);
                EXPECT_TRUE(u.f.window()->UpdateOverlay()->isVisible());
                EXPECT_FALSE(page->UpdateButton()->isEnabled());
                // The picture takes the ring's queued update first.
                saveEvidence(*u.f.window(), QStringLiteral("update-overlay"));
                EXPECT_FALSE(u.f.window()->UpdateProgressBar()->Ring()->IsIndeterminate());
            }
        }));
    });
    QTest::mouseClick(page->UpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.f.exits.empty(); }, 10000));
    EXPECT_TRUE(grabbed);
    EXPECT_GE(reports.size(), 4);
    EXPECT_EQ(u.f.exits, std::vector<int>{0});
    ASSERT_EQ(u.site.launcher->launches.size(), 1);
    EXPECT_EQ(u.site.launcher->launches[0].content, package);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !u.f.window()->UpdateOverlay(); }, 2000));
}

TEST(UpdateEndToEndTest, AFailedInstallIsToldOnTheStartPage)
{
    UpdateShell u;
    u.site.Publish(QStringLiteral("/setup.deb"), QByteArray(100'000, 'x'));
    u.site.server.SetReply(QStringLiteral("/setup.deb.sig"), CannedReply::Text(404, "Not Found"));
    u.f.launch();
    ProjectView* page = u.startPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->UpdateBanner()->isVisible(); }, 5000));
    QTest::mouseClick(page->UpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->NotificationText().isEmpty(); }, 5000));
    EXPECT_TRUE(page->NotificationText().contains(QStringLiteral("Bitte senden Sie uns eine E-Mail an ")));
    EXPECT_TRUE(u.f.exits.empty());
    EXPECT_TRUE(u.site.launcher->launches.isEmpty());
    EXPECT_TRUE(page->UpdateButton()->isEnabled());
    EXPECT_EQ(u.f.window()->UpdateOverlay(), nullptr);
}

TEST(UpdateEndToEndTest, TheAboutPagesDetailsFollowTheCheck)
{
    struct Case
    {
        const char* name;
        bool checksAllowed;
        bool serverFails;
    };
    for (const Case& c : {Case{"failed check", true, true}, Case{"up to date", true, false},
                          Case{"checks switched off", false, false}}) {
        UpdateShell u(false);
        u.f.policies->updateCheck = c.checksAllowed;
        if (c.serverFails)
            u.site.server.SetReply(QStringLiteral("/update/unpackaged-update.json"), CannedReply::Text(500, "Error"));
        else
            u.site.SetManifest(UpdaterSite::Manifest(QStringLiteral("4.2.1"), QStringLiteral("https://127.0.0.1/a.deb"),
                                                     QStringLiteral("ab")));
        u.f.launch();
        auto vm = u.f.window()->UpdaterViewModel();
        const QString manifest = QStringLiteral("/update/unpackaged-update.json");
        // The start page's own check first, then the one the details start when they show.
        auto checked = [&](int count) {
            return QTest::qWaitFor(
                [&] { return u.site.server.RequestsTo(manifest).size() >= count && !vm->CheckingForUpdate(); }, 5000);
        };
        if (c.checksAllowed) {
            ASSERT_TRUE(checked(1)) << c.name;
        }
        QWidget host;
        host.resize(560, 320);
        auto* details = new UpdaterDetails(&host);
        details->setGeometry(16, 16, 520, 280);
        host.show();
        if (c.checksAllowed) {
            ASSERT_TRUE(checked(2)) << c.name;
        }
        EXPECT_EQ(details->ChecksDisabledNotice()->isVisible(), !c.checksAllowed) << c.name;
        EXPECT_EQ(details->UpdateSection()->isVisible(), c.checksAllowed) << c.name;
        EXPECT_EQ(details->ErrorPanel()->isVisible(), c.serverFails) << c.name;
        EXPECT_EQ(details->UpToDateText()->isVisible(), c.checksAllowed && !c.serverFails) << c.name;
        EXPECT_FALSE(details->AvailablePanel()->isVisible()) << c.name;
        EXPECT_FALSE(details->CheckRing()->isVisible()) << c.name;
        if (c.serverFails) {
            EXPECT_EQ(details->ErrorText()->text(), qtTrId("UpdaterService_SearchForUpdatesFailed"));
            EXPECT_TRUE(details->CheckButton()->isVisible());
            EXPECT_TRUE(details->CheckButton()->isEnabled());
            ASSERT_TRUE(saveEvidence(host, QStringLiteral("update-details-error")));
        }
        // A switched-off check asks nothing.
        EXPECT_EQ(u.site.server.RequestsTo(QStringLiteral("/update/unpackaged-update.json")).isEmpty(), !c.checksAllowed)
            << c.name;
    }
}

TEST(UpdateEndToEndTest, TheDetailsInstallAnOfferedUpdateAndCloseTheirWindow)
{
    UpdateShell u;
    u.site.Publish(QStringLiteral("/setup.deb"), QByteArray(200'000, 'd'));
    u.f.launch();
    auto vm = u.f.window()->UpdaterViewModel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsUpdateAvailable(); }, 5000));

    auto* host = new QWidget();
    host->setAttribute(Qt::WA_DeleteOnClose);
    auto* details = new UpdaterDetails(host);
    host->show();
    QPointer<QWidget> alive(host);
    // Offered when the details came up: no check button, the install button instead.
    EXPECT_FALSE(details->CheckButton()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->CheckingForUpdate(); }, 5000));
    EXPECT_TRUE(details->AvailablePanel()->isVisible());
    EXPECT_FALSE(details->NoUpdatePanel()->isVisible());
    QTest::mouseClick(details->InstallButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.f.exits.empty(); }, 10000));
    EXPECT_EQ(u.f.exits, std::vector<int>{0});
    EXPECT_EQ(u.site.launcher->launches.size(), 1);
}

TEST(UpdateEndToEndTest, AFailedInstallFromTheDetailsIsToldAfterTheirWindowClosed)
{
    UpdateShell u;
    u.site.Publish(QStringLiteral("/setup.deb"), QByteArray(100'000, 'x'));
    u.site.server.SetReply(QStringLiteral("/setup.deb.sig"), CannedReply::Text(404, "Not Found"));
    u.f.launch();
    auto vm = u.f.window()->UpdaterViewModel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsUpdateAvailable(); }, 5000));

    auto* host = new QWidget();
    host->setAttribute(Qt::WA_DeleteOnClose);
    auto* details = new UpdaterDetails(host);
    host->show();
    QPointer<QWidget> alive(host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->CheckingForUpdate(); }, 5000));
    const std::size_t before = u.f.boxes->boxes.size();
    QTest::mouseClick(details->InstallButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.f.boxes->boxes.size() > before; }, 10000));
    EXPECT_TRUE(u.f.boxes->boxes.back().message.startsWith(QStringLiteral("Bitte senden Sie uns eine E-Mail an ")));
    EXPECT_TRUE(u.f.exits.empty());
    EXPECT_FALSE(vm->CurrentlyInstalling());
}
