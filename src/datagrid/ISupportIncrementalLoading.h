#pragma once

#include <QCoroTask>

namespace vanrik {

// A source that fetches more items on request. LoadMoreItemsAsync loads up to count more items (announcing
// them as ordinary additions) and ends with the number it loaded.
class ISupportIncrementalLoading
{
public:
    virtual ~ISupportIncrementalLoading() = default;
    virtual bool HasMoreItems() const = 0;
    virtual QCoro::Task<int> LoadMoreItemsAsync(int count) = 0;
};

} // namespace vanrik
