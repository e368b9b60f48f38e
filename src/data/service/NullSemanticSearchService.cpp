#include "data/service/NullSemanticSearchService.h"

namespace vanrik {

QCoro::Task<void> NullSemanticSearchService::WarmUpAsync(std::vector<SemanticSearchItem> items,
                                                         std::stop_token cancellation)
{
    (void)items;
    (void)cancellation;
    co_return;
}

} // namespace vanrik
