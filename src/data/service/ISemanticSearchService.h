#pragma once

#include <QCoroTask>
#include <memory>
#include <stop_token>
#include <variant>
#include <vector>

namespace vanrik {

class Floor;
class PlanElement;
class VanrikSystem;
class Zone;

// One project item the search can describe.
using SemanticSearchItem =
    std::variant<std::shared_ptr<PlanElement>, std::shared_ptr<VanrikSystem>, std::shared_ptr<Zone>, std::shared_ptr<Floor>>;

// Search over the open project's items by meaning.
class ISemanticSearchService
{
public:
    virtual ~ISemanticSearchService() = default;

    // Pre-computes the descriptions and embeddings of the items in the background (paced by the service itself);
    // does nothing when no local model is available. Runs on a worker thread: it must only read the items.
    virtual QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token cancellation) = 0;
};

} // namespace vanrik
