#include "api/VanrikApi.h"
#include "app/AppServices.h"
#include "app/services/ServiceContainer.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/settings/ReleaseNotes.h"
#include "common/FakePolicies.h"
#include "common/TestSupport.h"
#include "data/service/INewsFeedService.h"
#include "data/service/LinkAttributionService.h"
#include "data/strings/Resources.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/WebViewTestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The help site's update feed as the feed service maps it: one note whose content tries to run script.
class UpdateFeed final : public INewsFeedService
{
public:
    using INewsFeedService::GetCachedFeedContent;
    using INewsFeedService::GetFeedContent;
    QCoro::Task<bool> GetFeedContent(QUrl, ItemSink add, std::function<void()>, int) override
    {
        NewsFeedServiceMapperParameters p;
        p.Title = QStringLiteral("Version 4.3: Zonen aus dem Grundriss");
        p.Source = QUrl(QStringLiteral("https://help.maker.example/updates/4-3"));
        p.PublishDate = DateTimeOffset(DateTime(2025, 2, 3, 9, 0, 0), 60);
        p.Content = QStringLiteral(
            "<h3>Neu</h3><p>Zonen lassen sich <strong>direkt im Grundriss</strong> zeichnen.</p>"
            "<script>window.pwned = 'script';</script>"
            "<img src=\"x\" onerror=\"window.pwned = 'onerror'\">"
            "<ul><li>Schnellere Exporte</li><li>Neue <a href=\"https://help.maker.example/zonen\" onclick=\"window.pwned='click'\">Hilfe zu Zonen</a></li>"
            "<li><a href=\"javascript:window.pwned='link'\">Kein Link</a></li></ul>"
            "<p style=\"color:red\" onmouseover=\"window.pwned='hover'\">Fehler behoben: <code>PDF</code>-Ränder.</p>");
        add(p);
        co_return true;
    }
    bool GetCachedFeedContent(const QUrl&, const ItemSink&, const std::function<void()>&, int) override { return false; }
    QCoro::Task<std::optional<QByteArray>> GetImage(QUrl, std::stop_token) override { co_return std::nullopt; }
};

} // namespace

TEST(ReleaseNotesPage, TheRealViewShowsTheNotesWithoutTheirScripts)
{
    api::ApiServices services;
    services.policies = std::make_shared<FakePolicies>();
    services.feeds = std::make_shared<UpdateFeed>();
    services.links = std::make_shared<LinkAttributionService>();
    services.helpSite = QStringLiteral("https://help.maker.example");
    std::shared_ptr<api::VanrikApi> api(api::VanrikApi::Create(services));
    ServiceCollection s;
    s.Add<api::VanrikApi>(ServiceLifetime::Singleton, [api](ServiceResolver&) { return api; });
    ServiceContainer root(s);
    IServiceProvider* previous = AppServices::Provider();
    AppServices::SetProvider(&root);
    VanrikWebEngineView::InstallFactory();
    Resources::InstallTranslator();

    {
        Frame frame;
        frame.resize(900, 640);
        frame.show();
        ASSERT_TRUE(FrameExtensions::Navigate<ReleaseNotes>(&frame));
        auto* page = qobject_cast<ReleaseNotes*>(frame.Content());
        ASSERT_NE(page, nullptr);
        auto* view = dynamic_cast<VanrikWebEngineView*>(page->WebView());
        ASSERT_NE(view, nullptr);
        QWebEnginePage* web = view->View()->page();
        ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(web, QStringLiteral("document.body.getAttribute('data-loaded')")).toString() == u"1"; }, 30000))
            << evaluate(web, QStringLiteral("document.body.innerHTML")).toString().left(400).toStdString();
        QTest::qWait(300);
        EXPECT_EQ(evaluate(web, QStringLiteral("String(window.pwned)")).toString(), QStringLiteral("undefined"));
        EXPECT_EQ(evaluate(web, QStringLiteral("document.querySelectorAll('script').length")).toInt(), 0);
        EXPECT_EQ(evaluate(web, QStringLiteral("document.querySelectorAll('img,[onerror],[onclick],[onmouseover],[style]').length")).toInt(), 0);
        EXPECT_EQ(evaluate(web, QStringLiteral("document.querySelector('article h2').textContent")).toString(),
                  QStringLiteral("Version 4.3: Zonen aus dem Grundriss"));
        EXPECT_EQ(evaluate(web, QStringLiteral("Array.from(document.querySelectorAll('article a')).map(a => a.getAttribute('href')).join(' ')")).toString(),
                  QStringLiteral("https://help.maker.example/zonen https://help.maker.example/updates/4-3?mtm_campaign=app&mtm_kwd=releasenotes"));
        EXPECT_TRUE(evaluate(web, QStringLiteral("document.querySelector('.content').textContent")).toString().contains(u"Kein Link"));
        QDir().mkpath(QStringLiteral("evidence"));
        EXPECT_TRUE(frame.grab().save(QStringLiteral("evidence/release-notes.png")));

        // Refresh reloads the shown page once; a second click before it reported its document adds nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->DomLoaded(); }, 30000));
        int loads = 0;
        QObject::connect(view->View(), &QWebEngineView::loadStarted, view->View(), [&] { ++loads; });
        auto* refresh = page->findChild<QPushButton*>(QStringLiteral("RefreshButton"));
        ASSERT_NE(refresh, nullptr);
        refresh->click();
        // The page reloads and has to report its document again.
        EXPECT_FALSE(view->DomLoaded());
        refresh->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->DomLoaded(); }, 30000));
        QTest::qWait(300);
        EXPECT_EQ(loads, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(web, QStringLiteral("document.body.getAttribute('data-loaded')")).toString() == u"1"; }, 30000));
    }
    AppServices::SetProvider(previous);
}
