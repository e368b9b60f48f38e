#pragma once

#include "data/service/INewsFeedService.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class IBlobCache;
class IHttpService;

class NewsFeedService final : public INewsFeedService
{
public:
    static constexpr int kFeedEntriesKept = 8;
    static constexpr int kImageEntriesKept = 24;

    // Without a cache nothing is kept between runs.
    NewsFeedService(std::shared_ptr<IHttpService> http, std::shared_ptr<IBlobCache> cache,
                    std::shared_ptr<IClock> clock = systemClock(), std::shared_ptr<ILogger> logger = nullptr);

    using INewsFeedService::GetCachedFeedContent;
    using INewsFeedService::GetFeedContent;
    QCoro::Task<bool> GetFeedContent(QUrl address, ItemSink add, std::function<void()> reset, int count) override;
    bool GetCachedFeedContent(const QUrl& address, const ItemSink& add, const std::function<void()>& reset,
                              int count) override;
    QCoro::Task<std::optional<QByteArray>> GetImage(QUrl address, std::stop_token token = {}) override;

private:
    bool map(const QByteArray& document, const ItemSink& add, const std::function<void()>& reset, int count);

    std::shared_ptr<IHttpService> m_http;
    std::shared_ptr<IBlobCache> m_cache;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
