#pragma once

#include "data/service/NewsFeedServiceMapperParameters.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <climits>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace vanrik {

// JSON Feed documents and their pictures, downloaded and kept in the cache database.
class INewsFeedService
{
public:
    // Called per item in document order; an exception fails the whole document.
    using ItemSink = std::function<void(const NewsFeedServiceMapperParameters&)>;
    static constexpr int kNoLimit = INT_MAX;

    virtual ~INewsFeedService() = default;
    // Downloads and maps the feed; the document is cached only when every item mapped. False on any failure,
    // after which `reset` has been called.
    virtual QCoro::Task<bool> GetFeedContent(QUrl address, ItemSink add, std::function<void()> reset, int count) = 0;
    // The same from the cached document only.
    virtual bool GetCachedFeedContent(const QUrl& address, const ItemSink& add, const std::function<void()>& reset,
                                      int count) = 0;
    // The picture's bytes from the cache or the web; none when it cannot be had.
    virtual QCoro::Task<std::optional<QByteArray>> GetImage(QUrl address, std::stop_token token = {}) = 0;

    // Typed forms: `items` is filled with map's results and is empty after a failure.
    template <typename T, typename Map>
    QCoro::Task<bool> GetFeedContent(QUrl address, std::vector<T>& items, Map map, int count)
    {
        items.clear();
        // Named, not temporaries of the awaited expression: the compiler may destroy those twice.
        ItemSink add = [&items, map](const NewsFeedServiceMapperParameters& p) { items.push_back(map(p)); };
        std::function<void()> reset = [&items] { items.clear(); };
        auto task = GetFeedContent(std::move(address), std::move(add), std::move(reset), count);
        co_return co_await std::move(task);
    }
    template <typename T, typename Map>
    bool GetCachedFeedContent(const QUrl& address, std::vector<T>& items, Map map, int count)
    {
        items.clear();
        return GetCachedFeedContent(
            address, [&items, map](const NewsFeedServiceMapperParameters& p) { items.push_back(map(p)); },
            [&items] { items.clear(); }, count);
    }
};

} // namespace vanrik
