#include "app/AppServices.h"
#include "app/controls/BrandBackground.h"
#include "app/project/InfoPanel.h"
#include "app/start/DisclaimerView.h"
#include "app/services/ServiceContainer.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/PageRegistry.h"
#include "app/start/NewProjGuide.h"
#include "app/start/NewQuilletProjGuide.h"
#include "common/RecordingWebLauncher.h"
#include "common/TestSupport.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/LinkAttributionService.h"
#include "data/settings/AppSettings.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace vanrik::test {

// Stands in for the floor editing page that another part of the program brings.
class FloorEditingNavigation : public Page
{
    Q_OBJECT
};

} // namespace vanrik::test

namespace {

struct GuideHost
{
    TempXdg xdg;
    std::shared_ptr<AppSettings> settings =
        std::make_shared<AppSettings>(nullptr, std::make_shared<UnpackagedAppSettingsEnvironment>());
    std::shared_ptr<RecordingWebLauncher> launcher = std::make_shared<RecordingWebLauncher>();
    std::shared_ptr<DudazaWindowsInFrames> windows = std::make_shared<DudazaWindowsInFrames>(nullptr, launcher, QUrl());
    std::vector<OpenWindowEventArgs> requests;
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    Frame frame;
    ScopedConnection listening = windows->OpeningWindow.connect([this](const OpenWindowEventArgs& e) { requests.push_back(e); });

    GuideHost()
    {
        ServiceCollection s;
        s.Add<IAppSettings>(ServiceLifetime::Singleton, [a = settings](ServiceResolver&) { return a; });
        s.Add<IVanrikWebLauncher>(ServiceLifetime::Singleton, [l = launcher](ServiceResolver&) { return l; });
        s.Add<IOpenDudazaWindowService>(ServiceLifetime::Singleton, [w = windows](ServiceResolver&) { return w; });
        s.AddSingleton<ILinkAttributionService, LinkAttributionService>();
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        settings->Set(QStringLiteral("ApiEndpoint"), QStringLiteral("https://www.example.org"));
    }
    ~GuideHost() { AppServices::SetProvider(previous); }
};

} // namespace

TEST(NewProjGuideTest, TheCheckBoxIsStored)
{
    GuideHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<NewProjGuide>(&h.frame));
    auto* guide = qobject_cast<NewProjGuide*>(h.frame.Content());
    EXPECT_FALSE(guide->DisableCheckBox()->isChecked());
    guide->DisableCheckBox()->setChecked(true);
    EXPECT_TRUE(h.settings->Get(QStringLiteral("NewProjectGuideDisabled"), false));
    h.settings->ResetTeachingSettings();
    EXPECT_FALSE(h.settings->Get(QStringLiteral("NewProjectGuideDisabled"), true));
}

TEST(NewProjGuideTest, LinksCarryTheAttribution)
{
    GuideHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<NewProjGuide>(&h.frame));
    auto* guide = qobject_cast<NewProjGuide*>(h.frame.Content());
    runSync(guide->OpenUriInAppBrowser(QUrl(QStringLiteral("https://www.example.org/x?mtm_kwd=old&mtm_campaign=mail&a=1"))));
    QTest::mouseClick(guide->Button(QStringLiteral("OnlineDemoButton")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(h.launcher->opened.size(), 2u);
    for (const QUrl& url : h.launcher->opened) {
        const QUrlQuery query(url);
        EXPECT_EQ(query.allQueryItemValues(QStringLiteral("mtm_kwd")), QStringList{QStringLiteral("new-proj-guide")});
        EXPECT_EQ(query.allQueryItemValues(QStringLiteral("mtm_campaign")), QStringList{QStringLiteral("app")});
    }
    EXPECT_EQ(QUrlQuery(h.launcher->opened[0]).queryItemValue(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(h.launcher->opened[1].path(), QStringLiteral("/link/online-demo"));
}

TEST(NewProjGuideTest, BothFloorsActions)
{
    // The application registers the real page; this test starts without one.
    const auto registered = PageRegistry::Find(QStringLiteral("FloorEditingNavigation"));
    PageRegistry::Unregister(QStringLiteral("FloorEditingNavigation"));
    {
        GuideHost h;
        ASSERT_TRUE(FrameExtensions::Navigate<NewProjGuide>(&h.frame));
        // Until the floor editing page is known, the action is not offered.
        EXPECT_FALSE(qobject_cast<NewProjGuide*>(h.frame.Content())->Button(QStringLiteral("FloorsButton"))->isEnabled());
    }
    PageRegistry::Register<vanrik::test::FloorEditingNavigation>();
    {
        GuideHost h;
        ASSERT_TRUE(FrameExtensions::Navigate<NewProjGuide>(&h.frame));
        auto* guide = qobject_cast<NewProjGuide*>(h.frame.Content());
        ASSERT_TRUE(guide->Button(QStringLiteral("FloorsButton"))->isEnabled());
        runSync(guide->OpenFloors());
        ASSERT_EQ(h.requests.size(), 1u);
        EXPECT_EQ(h.requests[0].Kind, WindowKind::FloorEditing);
    }
    {
        GuideHost h;
        ASSERT_TRUE(FrameExtensions::Navigate<NewQuilletProjGuide>(&h.frame));
        runSync(qobject_cast<NewProjGuide*>(h.frame.Content())->OpenFloors());
        EXPECT_TRUE(h.requests.empty());
        EXPECT_EQ(h.frame.CurrentSourcePageType().Name, QStringLiteral("FloorEditingNavigation"));
    }
    PageRegistry::Unregister(QStringLiteral("FloorEditingNavigation"));
    if (registered)
        PageRegistry::Register(*registered);
}

// The Quillet guide shows its steps over the brand graphic, which covers the page at any size; the regular guide
// has none.
TEST(NewProjGuideTest, TheQuilletGuideShowsItsStepsOverTheBrandBackground)
{
    {
        GuideHost h;
        ASSERT_TRUE(FrameExtensions::Navigate<NewProjGuide>(&h.frame));
        EXPECT_EQ(qobject_cast<NewProjGuide*>(h.frame.Content())->Background(), nullptr);
    }
    GuideHost h;
    ASSERT_TRUE(FrameExtensions::Navigate<NewQuilletProjGuide>(&h.frame));
    auto* guide = qobject_cast<NewProjGuide*>(h.frame.Content());
    BrandBackground* background = guide->Background();
    ASSERT_NE(background, nullptr);
    h.frame.resize(640, 420);
    h.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.frame));
    for (const QSize size : {QSize(640, 420), QSize(360, 700)}) {
        h.frame.resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return background->geometry() == guide->rect(); }));
        EXPECT_TRUE(background->isVisible());
        EXPECT_EQ(background->VMax(), std::max(guide->width(), guide->height()));
        // Behind every step: the first child painted, the buttons above it.
        EXPECT_EQ(guide->children().indexOf(background), 0);
    }
    h.frame.resize(640, 420);
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return background->geometry() == guide->rect(); }));
    EXPECT_TRUE(h.frame.grab().save(QStringLiteral("evidence/quillet-guide.png")));
}

// Guide, help and call-back links are live only where their address is configured; otherwise they stay in place,
// disabled, and say why.
TEST(UnconfiguredLinkTest, LinksWithoutAnAddressAreDisabledAndSayWhy)
{
    using Build = std::function<QAbstractButton*(GuideHost&, QWidget& holder, bool configured)>;
    const auto guide = [](bool quillet, const char* button) -> Build {
        return [quillet, button](GuideHost& h, QWidget&, bool) -> QAbstractButton* {
            const bool shown = quillet ? FrameExtensions::Navigate<NewQuilletProjGuide>(&h.frame)
                                       : FrameExtensions::Navigate<NewProjGuide>(&h.frame);
            auto* page = qobject_cast<NewProjGuide*>(h.frame.Content());
            return shown && page ? page->Button(QLatin1String(button)) : nullptr;
        };
    };
    const struct
    {
        const char* name;
        Build build;
        const char* opens; // what a click on the configured link hands to the browser; none: not clicked
    } cases[] = {
        {"quick start", guide(false, "QuickStartButton"), "https://www.example.org/de/link/handbuch-quickstart"},
        {"advanced topics", guide(false, "AdvancedTopicsButton"), "https://www.example.org/de/link/fortgeschrittene-themen"},
        {"online demo", guide(false, "OnlineDemoButton"), "https://www.example.org/de/link/online-demo"},
        {"demo project", guide(false, "DemoProjectButton"), "https://www.example.org/de/link/demo-projekt"},
        {"Quillet video", guide(true, "VideoButton"), "https://www.example.org/de/link/quillet-video"},
        {"Quillet demo project", guide(true, "DemoProjectButton"), "https://www.example.org/de/link/quillet-demo-projekt"},
        {"disclaimer help",
         [](GuideHost&, QWidget& holder, bool) -> QAbstractButton* {
             return (new DisclaimerView(&holder))->findChild<QAbstractButton*>(QStringLiteral("HelpLink"));
         },
         nullptr},
        {"call back",
         [](GuideHost& h, QWidget& holder, bool configured) -> QAbstractButton* {
             auto* panel = new InfoPanel(&holder, h.launcher,
                                         configured ? QStringLiteral("kontakt@example.org") : QString());
             return panel->findChild<QAbstractButton*>(QStringLiteral("CallBackLink"));
         },
         "mailto:kontakt@example.org?subject=Bitte%20um%20R%C3%BCckruf"},
    };
    for (const auto& c : cases) {
        for (const bool configured : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (configured ? " configured" : " not configured"));
            GuideHost h;
            h.settings->Set(QStringLiteral("ApiEndpoint"), configured ? QStringLiteral("https://www.example.org/de/") : QString());
            QWidget holder;
            QAbstractButton* link = c.build(h, holder, configured);
            ASSERT_NE(link, nullptr);
            EXPECT_FALSE(link->isHidden());
            EXPECT_EQ(link->isEnabled(), configured);
            EXPECT_EQ(link->toolTip().isEmpty(), configured);
            if (!c.opens)
                continue;
            holder.show();
            h.frame.show();
            QTest::mouseClick(link, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (!configured) {
                EXPECT_TRUE(h.launcher->opened.empty());
                continue;
            }
            ASSERT_EQ(h.launcher->opened.size(), 1u);
            // Web links carry the attribution in their query; the mail link's query is its subject.
            const QUrl& opened = h.launcher->opened[0];
            const QUrl compared = opened.scheme() == u"mailto" ? opened : opened.adjusted(QUrl::RemoveQuery);
            EXPECT_EQ(compared.toString(QUrl::FullyEncoded), QString::fromLatin1(c.opens));
        }
    }
}

#include "NewProjGuideTest.moc"
