#pragma once

#include "utility/Signal.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <stop_token>
#include <variant>
#include <vector>

namespace vanrik {

class Floor;
class ISelectable;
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
    // A found item and its similarity to the query.
    struct ScoredResult
    {
        std::shared_ptr<ISelectable> Item;
        float Score = 0;

        friend bool operator==(const ScoredResult&, const ScoredResult&) = default;
    };

    virtual ~ISemanticSearchService() = default;

    // Pre-computes the descriptions and embeddings of the items in the background (paced by the service itself);
    // does nothing when no local model is available. Started on the user-interface thread, which it shares with
    // short steps (describing items, pacing); the heavy work goes to workers.
    virtual QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token cancellation) = 0;

    // The items closest in meaning to the query, best first, at most maxResults, none of those in exclude. A
    // service without a model finds nothing. A cancelled search ends in OperationCanceledError.
    virtual QCoro::Task<std::vector<ScoredResult>> SearchAsync(std::vector<std::shared_ptr<ISelectable>> items,
                                                               QString query, int maxResults,
                                                               std::vector<std::shared_ptr<ISelectable>> exclude,
                                                               std::stop_token cancellation)
    {
        Q_UNUSED(items);
        Q_UNUSED(query);
        Q_UNUSED(maxResults);
        Q_UNUSED(exclude);
        Q_UNUSED(cancellation);
        co_return std::vector<ScoredResult>{};
    }

    // True while the warm-up runs. IsWarmingUpChanged may be raised on any thread.
    virtual bool IsWarmingUp() const { return false; }
    Signal<> IsWarmingUpChanged;
};

} // namespace vanrik
