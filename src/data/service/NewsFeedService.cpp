#include "data/service/NewsFeedService.h"

#include "data/json/JsonDocument.h"
#include "data/json/WebFeedContracts.h"
#include "data/service/IHttpService.h"
#include "data/settings/IBlobCache.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
const QString kFeedNamespace = QStringLiteral("newsfeed");
const QString kImageNamespace = QStringLiteral("newsfeed-images");
} // namespace

NewsFeedService::NewsFeedService(std::shared_ptr<IHttpService> http, std::shared_ptr<IBlobCache> cache,
                                 std::shared_ptr<IClock> clock, std::shared_ptr<ILogger> logger)
    : m_http(std::move(http)), m_cache(std::move(cache)), m_clock(clock ? std::move(clock) : systemClock()),
      m_logger(logger ? std::move(logger) : nullLogger())
{
}

QCoro::Task<bool> NewsFeedService::GetFeedContent(QUrl address, ItemSink add, std::function<void()> reset, int count)
{
    m_logger->LogInformation(QStringLiteral("Refreshing feed content."));
    bool mapped = false;
    try {
        auto client = m_http->CreateHttpClient(QString(), QString(), std::nullopt);
        HttpRequest request = HttpRequest::Get(address);
        auto send = client->Send(std::move(request));
        const HttpResponse response = co_await std::move(send);
        if (!response.IsSuccessStatusCode())
            throw HttpRequestError(QStringLiteral("Response status code does not indicate success: %1 (%2).")
                                       .arg(response.StatusCode)
                                       .arg(response.ReasonPhrase));
        m_logger->LogInformation(QStringLiteral("Information received"));
        mapped = map(response.Body, add, reset, count);
        if (mapped) {
            if (m_cache)
                m_cache->Set(kFeedNamespace, address.toString(QUrl::FullyEncoded), response.Body, std::nullopt,
                             std::nullopt, kFeedEntriesKept);
            m_logger->LogInformation(QStringLiteral("Feed refreshed successfully."));
            co_return true;
        }
    } catch (const HttpRequestError& e) {
        m_logger->LogError(QStringLiteral("Feed content could not be loaded."), {}, &e);
    }
    reset();
    m_logger->LogError(QStringLiteral("For sure, feed content could not be loaded."));
    co_return false;
}

bool NewsFeedService::GetCachedFeedContent(const QUrl& address, const ItemSink& add, const std::function<void()>& reset,
                                           int count)
{
    if (!m_cache)
        return false;
    const auto entry = m_cache->Get(kFeedNamespace, address.toString(QUrl::FullyEncoded));
    if (!entry)
        return false;
    return map(entry->Data, add, reset, count);
}

bool NewsFeedService::map(const QByteArray& document, const ItemSink& add, const std::function<void()>& reset,
                          int count)
{
    reset();
    try {
        const auto feed = WebFeedContracts::ReadJsonFeed(JsonDocument::parse(QByteArrayView(document)).root());
        if (!feed || !feed->Items)
            return false;
        int taken = 0;
        for (const auto& item : *feed->Items) {
            // The first item is always taken, whatever the count.
            if (taken > 0 && taken >= count)
                break;
            if (!item)
                throw FormatError(QStringLiteral("A feed item is null."));
            const QUrl source(item->Url.value_or(QString()), QUrl::StrictMode);
            if (!item->Url || !source.isValid() || source.isRelative())
                throw FormatError(QStringLiteral("A feed item has no absolute url."));
            NewsFeedServiceMapperParameters p;
            p.Content = item->ContentHTML;
            p.Title = item->Title;
            p.Source = source;
            p.Teaser = item->Summary;
            p.PublishDate = item->DatePublished ? *item->DatePublished : m_clock->offsetNow();
            p.Image = item->Image;
            add(p);
            ++taken;
        }
        m_logger->LogInformation(QStringLiteral("Feed mapped successfully."));
        return true;
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Feed content could not be parsed."), {}, &e);
        reset();
        return false;
    }
}

QCoro::Task<std::optional<QByteArray>> NewsFeedService::GetImage(QUrl address, std::stop_token token)
{
    const QString key = address.toString(QUrl::FullyEncoded);
    if (m_cache) {
        if (const auto entry = m_cache->Get(kImageNamespace, key); entry && !entry->Data.isEmpty())
            co_return entry->Data;
    }
    // Pictures named by a feed come only over an encrypted connection.
    if (address.scheme() != u"https") {
        m_logger->LogWarning(QStringLiteral("News feed image {Address} not loaded: only https addresses are fetched."),
                             {key});
        co_return std::nullopt;
    }
    try {
        auto client = m_http->CreateHttpClient(QString(), QString(), std::nullopt);
        HttpRequest request = HttpRequest::Get(address);
        auto send = client->Send(std::move(request), token);
        const HttpResponse response = co_await std::move(send);
        if (!response.IsSuccessStatusCode())
            throw HttpRequestError(QStringLiteral("Response status code does not indicate success: %1 (%2).")
                                       .arg(response.StatusCode)
                                       .arg(response.ReasonPhrase));
        if (m_cache)
            m_cache->Set(kImageNamespace, key, response.Body, std::nullopt, key, kImageEntriesKept);
        co_return response.Body;
    } catch (const HttpRequestError& e) {
        m_logger->LogError(QStringLiteral("News feed image could not be loaded."), {}, &e);
        co_return std::nullopt;
    }
}

} // namespace vanrik
