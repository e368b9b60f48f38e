#include "api/routes/ReleaseNotes.h"
#include "app/start/NewsFeed.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/INetworkStatusSource.h"
#include "app/services/OnlineServiceFakes.h"
#include "common/FakePolicies.h"
#include "common/LanguageScope.h"
#include "common/TestCertificates.h"
#include "data/service/BlogPostService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/LinkAttributionService.h"
#include "data/service/NewsFeedService.h"
#include "data/json/JsonDocument.h"
#include "data/json/api/VanrikJsonContext.h"
#include "data/settings/BlobCache.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "data/viewmodel/start/NewsFeedVM.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kFeedPath = QStringLiteral("/blog/feed/json");

// A feed of `count` items on the stand-in; item i links to /post/i and shows /img/i.png.
QByteArray feedOf(const StandInHttpServer& server, int count, const QString& firstSummary = QStringLiteral("Teaser"))
{
    QJsonArray items;
    for (int i = 1; i <= count; ++i)
        items.append(QJsonObject{{QStringLiteral("id"), QString::number(i)},
                                 {QStringLiteral("url"), server.Url(QStringLiteral("/post/%1").arg(i)).toString()},
                                 {QStringLiteral("title"), QStringLiteral("Post %1 &amp; more").arg(i)},
                                 {QStringLiteral("summary"), i == 1 ? firstSummary : QStringLiteral("Teaser")},
                                 {QStringLiteral("date_published"), QStringLiteral("2025-02-03T09:00:00+01:00")},
                                 {QStringLiteral("image"), server.Url(QStringLiteral("/img/%1.png").arg(i)).toString()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), QStringLiteral("https://jsonfeed.org/version/1.1")},
                                     {QStringLiteral("items"), items}})
        .toJson(QJsonDocument::Compact);
}

CannedReply json(QByteArray body)
{
    return CannedReply::Text(200, "OK", std::move(body), "application/json");
}

struct NewsHost : OnlineHost
{
    StandInHttpServer tls{TestCertificates::Get().Server, TestCertificates::Get().ServerKey};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2025, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc));
    std::shared_ptr<BlobCache> cache = std::make_shared<BlobCache>(std::make_shared<UnpackagedAppSettingsEnvironment>(), clock);
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    std::shared_ptr<NewsFeedService> feeds = std::make_shared<NewsFeedService>(service, cache, clock, log);
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    std::shared_ptr<LinkAttributionService> links = std::make_shared<LinkAttributionService>();
    QString website = tls.Url(QStringLiteral("/")).toString(QUrl::StripTrailingSlash);
    std::shared_ptr<BlogPostService> posts = std::make_shared<BlogPostService>(feeds, links, policies, website, log);

    NewsHost()
    {
        tls.SetHandler([](const RecordedRequest& r) {
            if (r.Path.startsWith(QStringLiteral("/img/")))
                return CannedReply::Text(200, "OK", "\x89PNG-bytes-of-" + r.Path.toUtf8(), "image/png");
            return CannedReply::Text(404, "Not Found");
        });
    }
    NewsFeedVM vm() { return NewsFeedVM(posts, links, policies, website); }
    NewsFeedServiceMapperParameters item(const QString& summary) const
    {
        NewsFeedServiceMapperParameters p;
        p.Teaser = summary;
        p.Source = QUrl(QStringLiteral("https://maker.example/post"));
        return p;
    }
};

QStringList titles(NewsFeedVM& vm)
{
    QStringList out;
    for (const auto& post : vm.BlogPosts())
        out << post->Title;
    return out;
}

} // namespace

TEST(NewsFeedTest, TeasersArePlainTextOfAtMostAHundredCharacters)
{
    const QString hundred = QString(100, u'a');
    const struct
    {
        QString summary;
        QString teaser;
    } cases[] = {
        {QStringLiteral("&lt;p&gt;Hello&lt;/p&gt;&amp;nbsp;  world"), QStringLiteral("Hello world")},
        {QStringLiteral("<p>Line one</p>\n\n<p>line&#32;two &hellip;</p>"), QStringLiteral("Line one line two …")},
        {hundred, hundred},
        {hundred + u'b', QString(97, u'a') + QStringLiteral("...")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlogPostService::MakeTeaser(c.summary), c.teaser) << c.summary.toStdString();
}

TEST(NewsFeedTest, AFeedOfTenItemsGivesSevenAttributedPostsWithTheirPictures)
{
    NewsHost h;
    h.tls.SetReply(kFeedPath, json(feedOf(h.tls, 10)));
    LanguageScope german(QLocale::German);

    auto vm = h.vm();
    EXPECT_TRUE(vm.LoadingNews());
    runSync(vm.RefreshBlog());
    EXPECT_FALSE(vm.LoadingNews());
    EXPECT_FALSE(vm.LoadingFailed());
    ASSERT_EQ(vm.BlogPosts().Count(), 7);
    const BlogPostPtr first = vm.BlogPosts()[0];
    EXPECT_EQ(first->Title, u"Post 1 & more");
    EXPECT_EQ(first->Url.path(), u"/post/1");
    EXPECT_EQ(first->Url.query(), u"mtm_campaign=app&mtm_kwd=project-view-single-blog");
    EXPECT_EQ(first->PublishedFormatted(), u"Montag, 03.02.25");
    ASSERT_TRUE(first->Thumbnail());
    EXPECT_EQ(first->Thumbnail()->RawData(), QByteArray("\x89PNG-bytes-of-/img/1.png"));
    EXPECT_EQ(h.tls.RequestsTo(QStringLiteral("/img/7.png")).size(), 1);
    EXPECT_TRUE(h.tls.RequestsTo(QStringLiteral("/img/8.png")).isEmpty());
    EXPECT_EQ(vm.ReadMorePostsUri().path(), u"/link/blog");
    EXPECT_EQ(vm.ReadMorePostsUri().query(), u"mtm_campaign=app&mtm_kwd=project-view-blog-more");

    // Loaded for good: a later refresh (a network change) fetches nothing; cached pictures are not fetched again.
    h.tls.ClearRequests();
    runSync(vm.RefreshBlog());
    EXPECT_TRUE(h.tls.Requests().isEmpty());
    auto again = h.vm();
    runSync(again.RefreshBlog());
    EXPECT_EQ(h.tls.RequestsTo(kFeedPath).size(), 1);
    EXPECT_TRUE(h.tls.RequestsTo(QStringLiteral("/img/1.png")).isEmpty());
}

TEST(NewsFeedTest, BrokenDocumentsFailWithoutPostsAndKeepTheCachedCopy)
{
    NewsHost h;
    h.tls.SetReply(kFeedPath, json(feedOf(h.tls, 2)));
    auto good = h.vm();
    runSync(good.RefreshBlog());
    ASSERT_EQ(good.BlogPosts().Count(), 2);

    const QByteArray relative = R"({"items":[{"url":"/post/1","title":"x"}]})";
    for (const QByteArray& body : {QByteArray(R"({"version":"1"})"), relative, QByteArray("{not json")}) {
        std::vector<BlogPostPtr> posts{std::make_shared<BlogPost>()};
        h.tls.SetReply(QStringLiteral("/other"), json(body));
        EXPECT_FALSE(runSync(h.feeds->GetFeedContent(h.tls.Url(QStringLiteral("/other")), posts,
                                                      [&](const NewsFeedServiceMapperParameters& p) { return h.posts->MapPost(p); },
                                                      7)))
            << body.toStdString();
        EXPECT_TRUE(posts.empty());
    }
    EXPECT_TRUE(h.log->contains(QStringLiteral("For sure, feed content could not be loaded.")));
    EXPECT_TRUE(h.log->contains(QStringLiteral("Feed content could not be parsed.")));

    // Without a cache the failure shows; with one the cached posts stay.
    h.tls.SetReply(kFeedPath, json(R"({"version":"1"})"));
    auto cached = h.vm();
    runSync(cached.RefreshBlog());
    EXPECT_FALSE(cached.LoadingFailed());
    EXPECT_EQ(cached.BlogPosts().Count(), 2);
    h.cache->ClearNamespace(QStringLiteral("newsfeed"));
    auto uncached = h.vm();
    runSync(uncached.RefreshBlog());
    EXPECT_TRUE(uncached.LoadingFailed());
    EXPECT_EQ(uncached.BlogPosts().Count(), 0);
}

TEST(NewsFeedTest, MissingDatesPicturesAndPlainHttpAddresses)
{
    NewsHost h;
    const QByteArray body = R"({"items":[
        {"url":"https://maker.example/a","title":"A"},
        {"url":"http://maker.example/b","title":"B","image":"http://maker.example/b.png"}]})";
    h.tls.SetReply(kFeedPath, json(body));
    auto [posts, failed] = runSync(h.posts->LoadBlogPosts(7));
    ASSERT_FALSE(failed);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]->Published, h.clock->utcNow().toLocalTime());
    EXPECT_FALSE(posts[0]->Image);
    EXPECT_TRUE(posts[1]->Url.isEmpty());
    EXPECT_FALSE(posts[1]->Image);
    EXPECT_TRUE(h.log->contains(QStringLiteral("only https addresses")));
    // A picture address that is not https is never fetched.
    EXPECT_FALSE(runSync(h.feeds->GetImage(h.server.Url(QStringLiteral("/img/1.png")))));
    EXPECT_TRUE(h.server.Requests().isEmpty());
}

TEST(NewsFeedTest, TheNinthFeedAddressEvictsTheOldestCachedDocument)
{
    NewsHost h;
    for (int i = 1; i <= 9; ++i) {
        const QString path = QStringLiteral("/feed/%1").arg(i);
        h.tls.SetReply(path, json(feedOf(h.tls, 1)));
        h.clock->advanceMs(1000);
        std::vector<int> items;
        ASSERT_TRUE(runSync(h.feeds->GetFeedContent(h.tls.Url(path), items, [](const auto&) { return 1; }, 7)));
    }
    std::vector<int> items;
    auto one = [](const auto&) { return 1; };
    EXPECT_FALSE(h.feeds->GetCachedFeedContent(h.tls.Url(QStringLiteral("/feed/1")), items, one, 7));
    EXPECT_TRUE(h.feeds->GetCachedFeedContent(h.tls.Url(QStringLiteral("/feed/2")), items, one, 7));
    EXPECT_EQ(items.size(), 1u);
}

TEST(NewsFeedTest, OfflineTheCachedPostsShowAndTheNextRefreshReplacesThem)
{
    NewsHost h;
    h.tls.SetReply(kFeedPath, json(feedOf(h.tls, 3)));
    auto first = h.vm();
    runSync(first.RefreshBlog());

    h.tls.SetReplies(kFeedPath, {CannedReply::Text(503, "Service Unavailable"), json(feedOf(h.tls, 5))});
    auto vm = h.vm();
    runSync(vm.RefreshBlog());
    EXPECT_FALSE(vm.LoadingFailed());
    EXPECT_EQ(titles(vm), QStringList({QStringLiteral("Post 1 & more"), QStringLiteral("Post 2 & more"), QStringLiteral("Post 3 & more")}));

    runSync(vm.RefreshBlog()); // the network came back
    EXPECT_EQ(vm.BlogPosts().Count(), 5);
    runSync(vm.RefreshBlog());
    EXPECT_EQ(h.tls.RequestsTo(kFeedPath).size(), 3);
}

TEST(NewsFeedTest, UnderThePolicyTheBuiltInPostsShowWithoutRequests)
{
    NewsHost h;
    h.policies->newsFeed = false;
    InterfaceLanguage english(QLocale::English);
    auto vm = h.vm();
    EXPECT_TRUE(vm.NewsFeedDeactivated());
    runSync(vm.RefreshBlog());
    ASSERT_EQ(vm.BlogPosts().Count(), 7);
    EXPECT_EQ(vm.BlogPosts()[0]->Title, u"Plan Fire Protection Easily");
    EXPECT_EQ(vm.BlogPosts()[6]->Teaser, u"Create professional PDF documents with just a few clicks.");
    EXPECT_EQ(vm.BlogPosts()[0]->Url.toString(QUrl::StripTrailingSlash), h.website);
    EXPECT_FALSE(vm.LoadingFailed());
    EXPECT_TRUE(h.tls.Requests().isEmpty());
    EXPECT_FALSE(h.posts->LoadCachedBlogPosts(7));
}

TEST(NewsFeedTest, WithoutAWebsiteTheBuiltInPostsShowAndNothingFails)
{
    NewsHost h;
    h.posts = std::make_shared<BlogPostService>(h.feeds, h.links, h.policies, QString(), h.log);
    NewsFeedVM vm(h.posts, h.links, h.policies, QString());
    runSync(vm.RefreshBlog());
    EXPECT_EQ(vm.BlogPosts().Count(), 7);
    EXPECT_FALSE(vm.LoadingFailed());
    EXPECT_TRUE(h.tls.Requests().isEmpty());
}

TEST(NewsFeedTest, TheReleaseNotesRouteAnswersTheHelpSitesUpdateFeed)
{
    NewsHost h;
    api::ApiServices services;
    services.policies = h.policies;
    services.feeds = h.feeds;
    services.links = h.links;
    services.helpSite = h.website + QStringLiteral("/help");
    const QString feedPath = QStringLiteral("/help/category/updates/feed/json");
    QByteArray feed = feedOf(h.tls, 9);
    h.tls.SetReply(feedPath, json(feed));
    api::ReleaseNotes route(services);
    api::RequestContext context(QUrl(QStringLiteral("vanrik-webclient://app/api/release-notes")), QStringLiteral("GET"));

    const api::ApiResponse response = runSync(route.Execute(context));
    ASSERT_EQ(response.StatusCode, 200);
    const QString body = std::get<api::StringContent>(*response.Content).Text;
    const auto notes = api::VanrikJsonContext::ReadReleaseNotes(JsonDocument::parse(QStringView(body)).root());
    ASSERT_EQ(notes.size(), 9u); // no limit
    EXPECT_EQ(notes[0]->Title, QStringLiteral("Post 1 &amp; more"));
    EXPECT_EQ(notes[0]->PublishDate, DateTimeOffset(DateTime(2025, 2, 3, 9, 0, 0), 60));
    EXPECT_TRUE(notes[8]->Source->endsWith(u"/post/9?mtm_campaign=app&mtm_kwd=releasenotes")) << notes[8]->Source->toStdString();

    h.tls.SetReply(feedPath, CannedReply::Text(500, "Internal Server Error"));
    const api::ApiResponse failed = runSync(route.Execute(context));
    EXPECT_EQ(failed.StatusCode, 404);
    EXPECT_EQ(std::get<api::StringContent>(*failed.Content).Text, QString());

    h.policies->releaseNotes = false;
    EXPECT_EQ(std::get<api::StringContent>(*runSync(route.Execute(context)).Content).Text, QStringLiteral("{}"));
}

TEST(NewsFeedTest, TheNewsAreaRetriesOnItsButtonAndOnANetworkChange)
{
    NewsHost h;
    h.tls.SetReplies(kFeedPath, {CannedReply::Text(503, "Service Unavailable"), CannedReply::Text(503, "Service Unavailable"),
                                 json(feedOf(h.tls, 2))});
    auto network = std::make_shared<INetworkStatusSource>();
    NewsFeed news(std::make_shared<NewsFeedVM>(h.posts, h.links, h.policies, h.website), network, nullptr, h.log);
    news.resize(400, 600);
    news.show();
    auto settle = [&] {
        QTest::qWaitFor([&] { return !news.ViewModel()->LoadingNews(); }, 5000);
        QCoreApplication::processEvents();
    };
    settle();
    auto* failure = news.findChild<QWidget*>(QStringLiteral("FailurePanel"));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_FALSE(news.findChild<QWidget*>(QStringLiteral("AllPostsLink"))->isVisible());

    QTest::mouseClick(news.findChild<QPushButton*>(QStringLiteral("RetryButton")), Qt::LeftButton);
    settle();
    EXPECT_EQ(h.tls.RequestsTo(kFeedPath).size(), 2);
    network->NetworkStatusChanged.emit();
    QTest::qWaitFor([&] { return news.ViewModel()->BlogPosts().Count() == 2; }, 5000);
    settle();
    EXPECT_FALSE(failure->isVisible());
    EXPECT_EQ(news.findChildren<QWidget*>(QStringLiteral("BlogPost")).size(), 2);
    // The link to all posts carries the open-externally glyph.
    auto* allPosts = news.findChild<QPushButton*>(QStringLiteral("AllPostsLink"));
    const auto glyph = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
    EXPECT_TRUE(allPosts->isVisible());
    EXPECT_EQ(glyph(allPosts->icon()), glyph(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenExternal)));
    network->NetworkStatusChanged.emit();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.tls.RequestsTo(kFeedPath).size(), 3);
}

TEST(NewsFeedTest, EachPostsTitleIsALinkTheKeyboardReaches)
{
    struct Browser final : IVanrikWebLauncher
    {
        QList<QUrl> opened;
        QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
        {
            opened.append(uri);
            co_return;
        }
    };
    NewsHost h;
    h.tls.SetReply(kFeedPath, json(feedOf(h.tls, 2)));
    auto browser = std::make_shared<Browser>();
    NewsFeed news(std::make_shared<NewsFeedVM>(h.posts, h.links, h.policies, h.website),
                  std::make_shared<INetworkStatusSource>(), browser, h.log);
    news.resize(400, 600);
    news.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return news.ViewModel()->BlogPosts().Count() == 2; }, 5000));
    QCoreApplication::processEvents();
    const QList<QLabel*> titles = news.findChildren<QLabel*>(QStringLiteral("PostTitle"));
    ASSERT_EQ(titles.size(), 2);
    const auto& posts = news.ViewModel()->BlogPosts();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QLabel* title = titles[i];
        EXPECT_TRUE(title->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(title->accessibleName(), title->text());
        browser->opened.clear();
        QTest::keyClick(title, i == 0 ? Qt::Key_Return : Qt::Key_Space);
        QCoreApplication::processEvents();
        ASSERT_EQ(browser->opened.size(), 1);
        bool found = false;
        for (const auto& post : posts)
            found = found || (post->Title == title->text() && post->Url == browser->opened.front());
        EXPECT_TRUE(found) << browser->opened.front().toString().toStdString();
        QTest::keyClick(title, Qt::Key_A);
        EXPECT_EQ(browser->opened.size(), 1);
    }
}
