#include "data/viewmodel/start/NewsFeedVM.h"

#include "data/service/ILinkAttributionService.h"
#include "platform/IPolicySettingsService.h"
#include "utility/WebAddress.h"

#include <QCoroCore>

namespace vanrik {

NewsFeedVM::NewsFeedVM(std::shared_ptr<BlogPostService> posts, std::shared_ptr<ILinkAttributionService> links,
                       std::shared_ptr<IPolicySettingsService> policies, QString website)
    : m_posts(std::move(posts)), m_links(std::move(links)), m_policies(std::move(policies)),
      m_website(std::move(website))
{
}

bool NewsFeedVM::NewsFeedDeactivated() const
{
    return m_policies && !m_policies->IsNewsFeedEnabled();
}

QUrl NewsFeedVM::ReadMorePostsUri() const
{
    const QUrl page = WebAddress::Join(m_website, QStringLiteral("/link/blog"));
    if (page.isEmpty() || !m_links)
        return page;
    return m_links->Attribute(page, QStringLiteral("project-view-blog-more"), QStringLiteral("app"));
}

void NewsFeedVM::replacePosts(const std::vector<BlogPostPtr>& posts)
{
    m_blogPosts.Clear();
    for (const auto& post : posts)
        m_blogPosts.Add(post);
}

QCoro::Task<void> NewsFeedVM::RefreshBlog()
{
    if (m_loaded || m_running)
        co_return;
    m_running = true;
    Set(m_loadingNews, true, kLoadingNews);
    struct Finally
    {
        NewsFeedVM* vm;
        ~Finally()
        {
            vm->Set(vm->m_loadingNews, false, kLoadingNews);
            vm->m_running = false;
        }
    } finally{this};

    bool hadCache = false;
    if (const auto cached = m_posts->LoadCachedBlogPosts(kPostCount); cached && !cached->empty()) {
        hadCache = true;
        replacePosts(*cached);
        Set(m_loadingNews, false, kLoadingNews);
        auto thumbnails = LoadThumbnails(*cached);
        co_await std::move(thumbnails);
    }
    auto loading = m_posts->LoadBlogPosts(kPostCount);
    auto [posts, failed] = co_await std::move(loading);
    Set(m_loadingFailed, failed && !hadCache, kLoadingFailed);
    if (!failed)
        m_loaded = true;
    if (failed && hadCache)
        co_return;
    replacePosts(posts);
    Set(m_loadingNews, false, kLoadingNews);
    auto thumbnails = LoadThumbnails(posts);
    co_await std::move(thumbnails);
}

QCoro::Task<void> NewsFeedVM::LoadThumbnails(std::vector<BlogPostPtr> posts)
{
    // Started together, awaited in turn: the downloads overlap.
    std::vector<std::pair<BlogPostPtr, QCoro::Task<VanrikImagePtr>>> pending;
    for (const auto& post : posts)
        if (post->Image)
            pending.emplace_back(post, m_posts->LoadThumbnail(*post->Image));
    for (auto& [post, task] : pending)
        if (auto image = co_await std::move(task))
            post->SetThumbnail(std::move(image));
}

} // namespace vanrik
