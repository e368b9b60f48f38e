#pragma once

#include "ai/IEmbeddingGenerator.h"
#include "ai/SemanticSearchAssets.h"
#include "ai/WarmUpPacing.h"
#include "data/service/ISemanticSearchService.h"
#include "utility/AsyncSemaphore.h"
#include "utility/ILogger.h"

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QSet>
#include <atomic>
#include <functional>
#include <span>

namespace vanrik {

class IColorDisplayNameProvider;
class IContext;
class IDelay;

// Finds project items by meaning: the cosine similarity between the embedding of the query and those of the
// items' descriptions. One per open project. The model loads on first use and stays off for the project when its
// files are missing or it does not fit; a cache from description to vector, filled in the background after the
// project opened, keeps searches to the query and what changed. One search, warm-up or release at a time.
//
// Items are described on the user-interface thread (through the context, in slices short enough to keep the
// interface responsive); only the texts go on to the worker threads that run the model and the scoring.
class SemanticSearchService final : public ISemanticSearchService,
                                    public std::enable_shared_from_this<SemanticSearchService>
{
public:
    using GeneratorFactory = std::function<QCoro::Task<std::unique_ptr<IEmbeddingGenerator>>(
        const SemanticSearchAssets& assets, std::shared_ptr<ILogger> logger)>;

    struct Dependencies
    {
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IColorDisplayNameProvider> colorNames;
        // The user-interface thread; without one, items are described on the calling thread.
        std::shared_ptr<IContext> context;
        // Waits of the warm-up; the real timers when missing.
        std::shared_ptr<IDelay> delay;
        SemanticSearchAssets assets = SemanticSearchAssets::Default();
        WarmUpPacing pacing;
        // Makes the generator; the model files' EmbeddingGenerator when missing.
        GeneratorFactory generatorFactory;
    };

    static constexpr int kSearchBatchSize = 64;
    // The longest stretch the user-interface thread spends describing items before it serves other events.
    static constexpr std::chrono::milliseconds kDescribeSlice{8};
    static const QString kGermanInstruction;
    static const QString kEnglishInstruction;

    explicit SemanticSearchService(Dependencies dependencies);
    ~SemanticSearchService() override;

    QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token cancellation) override;
    QCoro::Task<std::vector<ScoredResult>> SearchAsync(std::vector<std::shared_ptr<ISelectable>> items, QString query,
                                                       int maxResults, std::vector<std::shared_ptr<ISelectable>> exclude,
                                                       std::stop_token cancellation) override;
    bool IsWarmingUp() const override { return m_warmingUp.load(); }

    // Stops what runs at its next cancellation point and releases the model once the slot is free; only the first
    // call acts. The service keeps itself alive until the release is over.
    void Dispose();
    // Waits for the slot, then releases the model and clears the cache.
    QCoro::Task<void> DisposeWhenIdleAsync();
    // Finishes once the release that Dispose started is over.
    QFuture<void> Released() const { return m_released->future(); }

    // The text embedded for a query under the current interface language.
    static QString QueryText(const QString& query);
    // The dot product of two unit vectors; 0 for vectors of different or no length, and for a sum that is no number.
    static float CosineSimilarity(const std::vector<float>& a, const std::vector<float>& b);
    static float CosineSimilarity(const float* a, const float* b, std::size_t length);

private:
    QCoro::Task<bool> EnsureInitializedAsync();
    QCoro::Task<std::vector<QString>> DescribeAsync(std::vector<const ISelectable*> items, std::stop_token cancellation);
    // Embeds the descriptions not yet cached. With vectors, also gives each description's cached vector (empty
    // where it has none), valid until the cache next changes: the search then looks up nothing twice.
    QCoro::Task<void> EnsureCacheAsync(const std::vector<QString>& descriptions, int batchSize,
                                       std::chrono::milliseconds pause, std::stop_token cancellation,
                                       std::vector<std::span<const float>>* vectors = nullptr);
    // Drops what the current fill did not see, when there is any: liveCached distinct descriptions were found.
    void PruneStaleEntries(qsizetype liveCached);
    void SetWarmingUp(bool value);

    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IColorDisplayNameProvider> m_colorNames;
    std::shared_ptr<IContext> m_context;
    std::shared_ptr<IDelay> m_delay;
    SemanticSearchAssets m_assets;
    WarmUpPacing m_pacing;
    GeneratorFactory m_generatorFactory;

    AsyncSemaphore m_semaphore;
    std::stop_source m_disposal;
    // Touched only while the semaphore is held.
    std::unique_ptr<IEmbeddingGenerator> m_generator;
    struct CachedVector
    {
        std::vector<float> vector;
        // The fill that last found the description among the items; older ones are stale.
        quint64 seen = 0;
    };
    QHash<QString, CachedVector> m_cache;
    quint64 m_fill = 0;
    bool m_initialized = false;
    // Read without the slot by a warm-up that need not wait for a model known to be missing.
    std::atomic<bool> m_initializationFailed{false};

    std::atomic<bool> m_disposed{false};
    std::atomic<bool> m_disposing{false};
    std::atomic<bool> m_warmingUp{false};
    std::shared_ptr<QPromise<void>> m_released;
};

} // namespace vanrik
