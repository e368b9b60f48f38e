#include "data/service/NullSemanticSearchService.h"

namespace vanrik {

QCoro::Task<void> NullSemanticSearchService::WarmUpAsync(std::vector<SemanticSearchItem> items,
                                                         std::stop_token cancellation)
{
    (void)items;
    (void)cancellation;
    co_return;
}

QCoro::Task<std::vector<ISemanticSearchService::ScoredResult>> NullSemanticSearchService::SearchAsync(
    std::vector<std::shared_ptr<ISelectable>> items, QString query, int maxResults,
    std::vector<std::shared_ptr<ISelectable>> exclude, std::stop_token cancellation)
{
    (void)items;
    (void)query;
    (void)maxResults;
    (void)exclude;
    (void)cancellation;
    co_return std::vector<ScoredResult>{};
}

} // namespace vanrik
