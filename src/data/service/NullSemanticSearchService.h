#pragma once

#include "data/service/ISemanticSearchService.h"

namespace vanrik {

// Stands in while no local search model ships: there is nothing to warm up, and nothing is found.
class NullSemanticSearchService final : public ISemanticSearchService
{
public:
    QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token cancellation) override;
    QCoro::Task<std::vector<ScoredResult>> SearchAsync(std::vector<std::shared_ptr<ISelectable>> items, QString query,
                                                       int maxResults, std::vector<std::shared_ptr<ISelectable>> exclude,
                                                       std::stop_token cancellation) override;
};

} // namespace vanrik
