#include "data/service/BlogPostService.h"

#include "data/service/ILinkAttributionService.h"
#include "data/strings/Resources.h"
#include "platform/IPolicySettingsService.h"
#include "utility/HtmlDecoder.h"
#include "utility/WebAddress.h"

#include <QRegularExpression>

namespace vanrik {

namespace {

constexpr int kTeaserLength = 100;

// The moment the built-in posts came to be, once per process.
const DateTime& builtInPublished()
{
    static const DateTime published = DateTime::fromQDateTime(QDateTime::currentDateTime());
    return published;
}

} // namespace

BlogPostService::BlogPostService(std::shared_ptr<INewsFeedService> feeds, std::shared_ptr<ILinkAttributionService> links,
                                 std::shared_ptr<IPolicySettingsService> policies, QString website,
                                 std::shared_ptr<ILogger> logger)
    : m_feeds(std::move(feeds)), m_links(std::move(links)), m_policies(std::move(policies)),
      m_website(std::move(website)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

QUrl BlogPostService::BlogFeedAddress() const
{
    return WebAddress::Join(m_website, QStringLiteral("/blog/feed/json"));
}

bool BlogPostService::newsFeedDisabled() const
{
    return m_policies && !m_policies->IsNewsFeedEnabled();
}

std::vector<BlogPostPtr> BlogPostService::BuiltInPosts() const
{
    std::vector<BlogPostPtr> posts;
    const QUrl home(m_website);
    for (int i = 1; i <= kBuiltInCount; ++i) {
        auto post = std::make_shared<BlogPost>();
        post->Title = Resources::Text(QStringLiteral("BlogPost_Fallback%1_Title").arg(i));
        post->Teaser = Resources::Text(QStringLiteral("BlogPost_Fallback%1_Description").arg(i));
        post->Url = home;
        post->Published = builtInPublished();
        posts.push_back(std::move(post));
    }
    return posts;
}

QCoro::Task<std::pair<std::vector<BlogPostPtr>, bool>> BlogPostService::LoadBlogPosts(int count)
{
    if (newsFeedDisabled())
        co_return std::pair{BuiltInPosts(), false};
    std::vector<BlogPostPtr> posts;
    const QUrl address = BlogFeedAddress();
    // A build that names no website contacts nothing; its start page shows the built-in posts instead of a
    // failure no retry could mend.
    if (address.isEmpty())
        co_return std::pair{BuiltInPosts(), false};
    auto map = [this](const NewsFeedServiceMapperParameters& p) { return MapPost(p); };
    auto task = m_feeds->GetFeedContent(address, posts, map, count);
    const bool ok = co_await std::move(task);
    co_return std::pair{std::move(posts), !ok};
}

std::optional<std::vector<BlogPostPtr>> BlogPostService::LoadCachedBlogPosts(int count)
{
    const QUrl address = BlogFeedAddress();
    if (newsFeedDisabled() || address.isEmpty())
        return std::nullopt;
    std::vector<BlogPostPtr> posts;
    if (!m_feeds->GetCachedFeedContent(address, posts,
                                       [this](const NewsFeedServiceMapperParameters& p) { return MapPost(p); }, count))
        return std::nullopt;
    return posts;
}

QCoro::Task<VanrikImagePtr> BlogPostService::LoadThumbnail(QUrl address)
{
    auto task = m_feeds->GetImage(std::move(address));
    const auto bytes = co_await std::move(task);
    if (!bytes || bytes->isEmpty())
        co_return VanrikImagePtr();
    co_return std::make_shared<const VanrikImage>(*bytes);
}

QString BlogPostService::MakeTeaser(const NText& summary)
{
    static const QRegularExpression removeTags(QStringLiteral("<.*?>|&.*?;"));
    static const QRegularExpression removeExtraWhitespace(QStringLiteral("\\s\\s+"),
                                                          QRegularExpression::UseUnicodePropertiesOption);
    QString teaser = HtmlDecoder::Decode(summary.value_or(QString()));
    teaser.replace(removeTags, QStringLiteral(" "));
    teaser.replace(removeExtraWhitespace, QStringLiteral(" "));
    teaser = teaser.trimmed();
    if (teaser.size() > kTeaserLength)
        teaser = teaser.left(kTeaserLength - 3) + QStringLiteral("...");
    return teaser;
}

BlogPostPtr BlogPostService::MapPost(const NewsFeedServiceMapperParameters& p) const
{
    auto post = std::make_shared<BlogPost>();
    post->Title = HtmlDecoder::Decode(p.Title.value_or(QString()));
    post->Teaser = MakeTeaser(p.Teaser);
    // Feed addresses are opened and fetched only over an encrypted connection.
    if (p.Source.scheme() == u"https")
        post->Url = m_links->Attribute(p.Source, QStringLiteral("project-view-single-blog"), QStringLiteral("app"));
    else
        m_logger->LogWarning(QStringLiteral("Blog post address {Address} refused: only https addresses are opened."),
                             {p.Source.toString()});
    if (p.Image && !p.Image->isEmpty()) {
        const QUrl image(*p.Image);
        if (image.scheme() == u"https")
            post->Image = image;
        else
            m_logger->LogWarning(QStringLiteral("Blog post picture {Address} refused: only https addresses are fetched."),
                                 {*p.Image});
    }
    post->Published = p.PublishDate.utcDateTime().toLocalTime();
    return post;
}

} // namespace vanrik
