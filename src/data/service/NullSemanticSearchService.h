#pragma once

#include "data/service/ISemanticSearchService.h"

namespace vanrik {

// Stands in while no local search model ships: there is nothing to warm up.
class NullSemanticSearchService final : public ISemanticSearchService
{
public:
    QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token cancellation) override;
};

} // namespace vanrik
