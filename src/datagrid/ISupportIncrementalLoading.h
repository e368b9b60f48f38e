#pragma once

#include <functional>

namespace vanrik {

// A source that fetches more items on request. LoadMoreItems starts a load of count items and calls done with
// the number loaded (or -1 on failure or cancellation) when it ends; the returned cancel function stops it.
class ISupportIncrementalLoading
{
public:
    virtual ~ISupportIncrementalLoading() = default;
    virtual bool HasMoreItems() const = 0;
    virtual std::function<void()> LoadMoreItems(int count, std::function<void(int loaded)> done) = 0;
};

} // namespace vanrik
