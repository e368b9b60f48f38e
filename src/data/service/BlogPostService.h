#pragma once

#include "data/service/INewsFeedService.h"
#include "data/viewmodel/start/BlogPost.h"
#include "utility/ILogger.h"

#include <memory>
#include <utility>
#include <vector>

namespace vanrik {

class ILinkAttributionService;
class IPolicySettingsService;

// The maker's blog posts from its feed, or the built-in ones when the administrator switched the news off.
class BlogPostService
{
public:
    static constexpr int kBuiltInCount = 7;

    // website: the maker's site; empty means nothing is fetched (every load fails).
    BlogPostService(std::shared_ptr<INewsFeedService> feeds, std::shared_ptr<ILinkAttributionService> links,
                    std::shared_ptr<IPolicySettingsService> policies, QString website,
                    std::shared_ptr<ILogger> logger = nullptr);

    QUrl BlogFeedAddress() const;
    // The posts and whether the download failed (the list is then empty).
    QCoro::Task<std::pair<std::vector<BlogPostPtr>, bool>> LoadBlogPosts(int count);
    // From the cached feed; none when there is none or the policy is set.
    std::optional<std::vector<BlogPostPtr>> LoadCachedBlogPosts(int count);
    QCoro::Task<VanrikImagePtr> LoadThumbnail(QUrl address);
    BlogPostPtr MapPost(const NewsFeedServiceMapperParameters& parameters) const;
    std::vector<BlogPostPtr> BuiltInPosts() const;

    // The teaser of a feed summary: plain text of at most 100 characters.
    static QString MakeTeaser(const NText& summary);

private:
    bool newsFeedDisabled() const;

    std::shared_ptr<INewsFeedService> m_feeds;
    std::shared_ptr<ILinkAttributionService> m_links;
    std::shared_ptr<IPolicySettingsService> m_policies;
    QString m_website;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
