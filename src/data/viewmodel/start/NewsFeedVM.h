#pragma once

#include "data/service/BlogPostService.h"
#include "data/viewmodel/start/BlogPost.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QUrl>
#include <memory>

namespace vanrik {

class ILinkAttributionService;
class IPolicySettingsService;

// The news area of the start page: cached posts at once, the feed's when it arrives.
class NewsFeedVM : public ViewModelBase
{
public:
    static constexpr int kPostCount = 7;
    static constexpr const char* kLoadingNews = "LoadingNews";
    static constexpr const char* kLoadingFailed = "LoadingFailed";

    NewsFeedVM(std::shared_ptr<BlogPostService> posts, std::shared_ptr<ILinkAttributionService> links,
               std::shared_ptr<IPolicySettingsService> policies, QString website);

    ObservableCollection<BlogPostPtr>& BlogPosts() { return m_blogPosts; }
    bool LoadingNews() const { return m_loadingNews; }
    bool LoadingFailed() const { return m_loadingFailed; }
    bool NewsFeedDeactivated() const;
    QUrl ReadMorePostsUri() const;

    // Does nothing once a refresh succeeded or while one runs.
    QCoro::Task<void> RefreshBlog();
    QCoro::Task<void> LoadThumbnails(std::vector<BlogPostPtr> posts);

private:
    void replacePosts(const std::vector<BlogPostPtr>& posts);

    std::shared_ptr<BlogPostService> m_posts;
    std::shared_ptr<ILinkAttributionService> m_links;
    std::shared_ptr<IPolicySettingsService> m_policies;
    QString m_website;
    ObservableCollection<BlogPostPtr> m_blogPosts;
    bool m_loadingNews = true;
    bool m_loadingFailed = false;
    bool m_loaded = false;
    bool m_running = false;
};

} // namespace vanrik
