#include "ai/SemanticSearchService.h"

#include "ai/Canceled.h"
#include "ai/EmbeddingGenerator.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/SelectableExtensions.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"
#include "utility/PoolWork.h"

#include <QCoroFuture>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace vanrik {

const QString SemanticSearchService::kGermanInstruction =
    QStringLiteral("Instruct: Finde das relevanteste Gebaeudeelement oder Planelement");
const QString SemanticSearchService::kEnglishInstruction =
    QStringLiteral("Instruct: Find the most relevant building element or plan item");

namespace {

// Holds the semaphore's slot until the end of the scope.
class Slot
{
public:
    explicit Slot(AsyncSemaphore& semaphore) : m_semaphore(&semaphore) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { m_semaphore->Release(); }

private:
    AsyncSemaphore* m_semaphore;
};

// A stop source that stops with either of two tokens.
class LinkedStop
{
public:
    LinkedStop(std::stop_token first, std::stop_token second)
        : m_first(std::move(first), Stop{&m_source}), m_second(std::move(second), Stop{&m_source})
    {
    }
    std::stop_token token() const { return m_source.get_token(); }

private:
    struct Stop
    {
        std::stop_source* source;
        void operator()() const noexcept { source->request_stop(); }
    };
    std::stop_source m_source;
    std::stop_callback<Stop> m_first;
    std::stop_callback<Stop> m_second;
};

const ISelectable* selectable(const SemanticSearchItem& item)
{
    return std::visit([](const auto& p) -> const ISelectable* { return p.get(); }, item);
}

} // namespace

SemanticSearchService::SemanticSearchService(Dependencies dependencies)
    : m_logger(dependencies.logger ? std::move(dependencies.logger) : nullLogger()),
      m_colorNames(std::move(dependencies.colorNames)), m_context(std::move(dependencies.context)),
      m_delay(dependencies.delay ? std::move(dependencies.delay) : realDelay()), m_assets(std::move(dependencies.assets)),
      m_pacing(dependencies.pacing), m_generatorFactory(std::move(dependencies.generatorFactory)),
      m_released(std::make_shared<QPromise<void>>())
{
    m_released->start();
    if (!m_generatorFactory) {
        m_generatorFactory = [](const SemanticSearchAssets& assets,
                                std::shared_ptr<ILogger> logger) -> QCoro::Task<std::unique_ptr<IEmbeddingGenerator>> {
            auto creating = EmbeddingGenerator::CreateAsync(assets.TokenizerPath(), assets.ModelPath(), std::move(logger),
                                                            assets.RuntimeLibraryPath);
            std::unique_ptr<IEmbeddingGenerator> made = co_await std::move(creating);
            co_return made;
        };
    }
}

SemanticSearchService::~SemanticSearchService()
{
    if (m_released->future().isRunning())
        m_released->finish();
}

QString SemanticSearchService::QueryText(const QString& query)
{
    const bool german = QLocale().language() == QLocale::German;
    return (german ? kGermanInstruction : kEnglishInstruction) + QStringLiteral("\nQuery: ") + query;
}

float SemanticSearchService::CosineSimilarity(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size() || a.empty())
        return 0.0f;
    return CosineSimilarity(a.data(), b.data(), a.size());
}

float SemanticSearchService::CosineSimilarity(const float* a, const float* b, std::size_t length)
{
    // Sixteen running sums instead of one: without reassociating the additions (which the build forbids), the
    // compiler may then keep them in vector registers.
    constexpr std::size_t kLanes = 16;
    float partial[kLanes] = {};
    std::size_t i = 0;
    for (; i + kLanes <= length; i += kLanes) {
#pragma GCC unroll 16
        for (std::size_t k = 0; k < kLanes; ++k)
            partial[k] += a[i + k] * b[i + k];
    }
    float sum = 0.0f;
    for (float p : partial)
        sum += p;
    for (; i < length; ++i)
        sum += a[i] * b[i];
    return std::isnan(sum) ? 0.0f : sum;
}

void SemanticSearchService::SetWarmingUp(bool value)
{
    m_warmingUp.store(value);
    IsWarmingUpChanged();
}

QCoro::Task<bool> SemanticSearchService::EnsureInitializedAsync()
{
    if (m_disposing.load())
        co_return false;
    if (m_initialized)
        co_return m_generator != nullptr;
    if (m_initializationFailed)
        co_return false;
    if (!m_assets.Exist()) {
        m_logger->LogWarning(QStringLiteral("Semantic search assets not found in {AssetDirectory}. Semantic search disabled."),
                             {m_assets.AssetDirectory});
        m_initializationFailed = true;
        co_return false;
    }
    m_logger->LogInformation(QStringLiteral("Initializing the semantic search model."));
    try {
        auto creating = m_generatorFactory(m_assets, m_logger);
        m_generator = co_await std::move(creating);
        if (!m_generator)
            throw InvalidOperationError(QStringLiteral("No embedding generator was made."));
    } catch (const TokenizerMismatchError& e) {
        // Files that do not belong together: the search by meaning stays off for the project, said once.
        m_logger->LogWarning(QStringLiteral("The semantic search tokenizer does not fit the model. Semantic search disabled."),
                             {}, &e);
        m_generator.reset();
        m_initializationFailed = true;
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Failed to initialize semantic search model. Semantic search will be disabled."),
                           {}, &e);
        m_generator.reset();
        m_initializationFailed = true;
    }
    if (m_initializationFailed)
        co_return false;
    m_initialized = true;
    co_return true;
}

QCoro::Task<std::vector<QString>> SemanticSearchService::DescribeAsync(std::vector<const ISelectable*> items,
                                                                       std::stop_token cancellation)
{
    std::vector<QString> descriptions(items.size());
    std::size_t next = 0;
    const IColorDisplayNameProvider* colorNames = m_colorNames.get();
    auto slice = [&items, &descriptions, &next, colorNames] {
        QElapsedTimer stopwatch;
        stopwatch.start();
        const qint64 budget = std::chrono::nanoseconds(kDescribeSlice).count();
        do {
            descriptions[next] = SelectableExtensions::GetSemanticDescription(items[next], colorNames);
            ++next;
        } while (next < items.size() && stopwatch.nsecsElapsed() < budget);
    };
    while (next < items.size()) {
        if (cancellation.stop_requested())
            throw Canceled();
        if (!m_context) {
            slice();
            continue;
        }
        const std::size_t before = next;
        std::function<void()> action = slice;
        auto onInterfaceThread = m_context->InvokeAsync(std::move(action));
        co_await std::move(onInterfaceThread);
        // The interface's queue dropped the slice (it is shutting down).
        if (next == before)
            throw Canceled();
    }
    co_return descriptions;
}

void SemanticSearchService::PruneStaleEntries(qsizetype liveCached)
{
    if (m_cache.size() <= liveCached)
        return;
    qsizetype removed = 0;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->seen != m_fill) {
            it = m_cache.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    m_logger->LogDebug(QStringLiteral("Evicted {Count} stale semantic search embeddings."), {removed});
}

QCoro::Task<void> SemanticSearchService::EnsureCacheAsync(const std::vector<QString>& descriptions, int batchSize,
                                                          std::chrono::milliseconds pause, std::stop_token cancellation,
                                                          std::vector<std::span<const float>>* vectors)
{
    batchSize = std::clamp(batchSize, 1, 64);
    // One look-up per item: the entries it finds are marked as seen by this fill (counted once each), what it does
    // not find is missing (each text once, in item order).
    ++m_fill;
    qsizetype liveCached = 0;
    QSet<QString> missingSet;
    std::vector<QString> missing;
    // Where a description had no vector yet; the vectors' own storage stays where it is while the cache grows.
    std::vector<std::size_t> lookLater;
    if (vectors)
        vectors->assign(descriptions.size(), {});
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const QString& text = descriptions[i];
        auto found = m_cache.find(text);
        if (found != m_cache.end()) {
            if (found->seen != m_fill) {
                found->seen = m_fill;
                ++liveCached;
            }
            if (vectors)
                (*vectors)[i] = found->vector;
            continue;
        }
        if (vectors)
            lookLater.push_back(i);
        if (!missingSet.contains(text)) {
            missingSet.insert(text);
            missing.push_back(text);
        }
    }
    PruneStaleEntries(liveCached);
    for (std::size_t start = 0; start < missing.size(); start += static_cast<std::size_t>(batchSize)) {
        if (cancellation.stop_requested())
            throw Canceled();
        if (start > 0 && pause.count() > 0) {
            auto pausing = m_delay->delay(pause, cancellation);
            co_await std::move(pausing);
        }
        const std::size_t end = std::min(missing.size(), start + static_cast<std::size_t>(batchSize));
        std::vector<QString> batch(missing.begin() + static_cast<std::ptrdiff_t>(start),
                                   missing.begin() + static_cast<std::ptrdiff_t>(end));
        auto generating = m_generator->GenerateAsync(batch, std::nullopt, cancellation);
        std::vector<Embedding> embeddings = co_await std::move(generating);
        const std::size_t pairs = std::min(batch.size(), embeddings.size());
        for (std::size_t i = 0; i < pairs; ++i)
            m_cache.insert(batch[i], CachedVector{std::move(embeddings[i].Vector), m_fill});
    }
    for (std::size_t i : lookLater) {
        auto found = m_cache.constFind(descriptions[i]);
        if (found != m_cache.constEnd())
            (*vectors)[i] = found->vector;
    }
}

QCoro::Task<std::vector<ISemanticSearchService::ScoredResult>> SemanticSearchService::SearchAsync(
    std::vector<std::shared_ptr<ISelectable>> items, QString query, int maxResults,
    std::vector<std::shared_ptr<ISelectable>> exclude, std::stop_token cancellation)
{
    std::vector<ScoredResult> results;
    if (items.empty() || query.trimmed().isEmpty() || m_disposing.load())
        co_return results;
    // Keeps the service alive while the search runs, also when its scope ends meanwhile.
    auto self = weak_from_this().lock();
    LinkedStop linked(cancellation, m_disposal.get_token());
    const std::stop_token stop = linked.token();

    std::exception_ptr failure;
    try {
        auto waiting = m_semaphore.WaitAsync(stop);
        co_await std::move(waiting);
        Slot slot(m_semaphore);
        auto initializing = EnsureInitializedAsync();
        const bool ready = co_await std::move(initializing);
        if (ready && m_generator) {
            std::vector<const ISelectable*> pointers;
            pointers.reserve(items.size());
            for (const auto& item : items)
                pointers.push_back(item.get());
            auto describing = DescribeAsync(pointers, stop);
            const std::vector<QString> descriptions = co_await std::move(describing);
            std::vector<std::span<const float>> vectors;
            auto filling = EnsureCacheAsync(descriptions, kSearchBatchSize, std::chrono::milliseconds(0), stop, &vectors);
            co_await std::move(filling);
            if (stop.stop_requested())
                throw Canceled();
            std::vector<QString> queryTexts{QueryText(query)};
            auto embedding = m_generator->GenerateAsync(std::move(queryTexts), std::nullopt, stop);
            std::vector<Embedding> queryEmbedding = co_await std::move(embedding);
            if (!queryEmbedding.empty()) {
                std::unordered_set<const ISelectable*> excluded;
                for (const auto& item : exclude)
                    excluded.insert(item.get());
                std::vector<char> skip(items.size(), 0);
                for (std::size_t i = 0; i < items.size(); ++i)
                    skip[i] = excluded.count(items[i].get()) ? 1 : 0;
                const std::vector<float>& queryVector = queryEmbedding.front().Vector;
                // Only texts and vectors reach the worker.
                auto scoring = PoolWork::Run([&vectors, &skip, &queryVector, stop] {
                    std::vector<std::pair<std::size_t, float>> scored;
                    for (std::size_t i = 0; i < vectors.size(); ++i) {
                        if ((i & 255) == 0 && stop.stop_requested())
                            throw Canceled();
                        if (skip[i] || vectors[i].empty())
                            continue;
                        const float score = vectors[i].size() == queryVector.size()
                                                ? CosineSimilarity(queryVector.data(), vectors[i].data(), queryVector.size())
                                                : 0.0f;
                        scored.emplace_back(i, score);
                    }
                    return scored;
                });
                std::vector<std::pair<std::size_t, float>> scored = co_await std::move(scoring);
                std::stable_sort(scored.begin(), scored.end(),
                                 [](const auto& a, const auto& b) { return a.second > b.second; });
                const std::size_t take = std::min(scored.size(), static_cast<std::size_t>(std::max(0, maxResults)));
                for (std::size_t i = 0; i < take; ++i)
                    results.push_back(ScoredResult{items[scored[i].first], scored[i].second});
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return results;
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledError&) {
        if (!cancellation.stop_requested())
            co_return std::vector<ScoredResult>{};
        m_logger->LogInformation(QStringLiteral("Semantic search cancelled."));
        throw;
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Semantic search failed."), {}, &e);
    } catch (...) {
        m_logger->LogError(QStringLiteral("Semantic search failed."));
    }
    co_return std::vector<ScoredResult>{};
}

QCoro::Task<void> SemanticSearchService::WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token cancellation)
{
    if (m_disposing.load() || m_initializationFailed.load())
        co_return;
    auto self = weak_from_this().lock();
    SetWarmingUp(true);
    LinkedStop linked(cancellation, m_disposal.get_token());
    const std::stop_token stop = linked.token();
    std::exception_ptr failure;
    try {
        if (m_pacing.StartDelay.count() >= 1) {
            auto waiting = m_delay->delay(m_pacing.StartDelay, stop);
            co_await std::move(waiting);
        }
        auto entering = m_semaphore.WaitAsync(stop);
        co_await std::move(entering);
        Slot slot(m_semaphore);
        auto initializing = EnsureInitializedAsync();
        const bool ready = co_await std::move(initializing);
        if (ready && m_generator) {
            m_logger->LogInformation(QStringLiteral("Warming up semantic search cache for {Count} items..."),
                                     {static_cast<qulonglong>(items.size())});
            std::vector<const ISelectable*> pointers;
            pointers.reserve(items.size());
            for (const auto& item : items)
                pointers.push_back(selectable(item));
            auto describing = DescribeAsync(pointers, stop);
            const std::vector<QString> descriptions = co_await std::move(describing);
            auto filling = EnsureCacheAsync(descriptions, m_pacing.ChunkSize, m_pacing.PauseBetweenBatches, stop);
            co_await std::move(filling);
            if (stop.stop_requested())
                throw Canceled();
            m_logger->LogInformation(QStringLiteral("Semantic search cache ready."));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const OperationCanceledError&) {
            m_logger->LogInformation(QStringLiteral("Semantic search warm-up cancelled."));
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Semantic search warm-up failed."), {}, &e);
        } catch (...) {
            m_logger->LogError(QStringLiteral("Semantic search warm-up failed."));
        }
    }
    SetWarmingUp(false);
}

void SemanticSearchService::Dispose()
{
    if (m_disposed.exchange(true))
        return;
    m_disposing.store(true);
    m_disposal.request_stop();
    auto self = weak_from_this().lock();
    fireAndForget([](std::shared_ptr<SemanticSearchService> keep, SemanticSearchService* service) -> QCoro::Task<void> {
        auto releasing = service->DisposeWhenIdleAsync();
        co_await std::move(releasing);
        (void)keep;
    }(self, this));
}

QCoro::Task<void> SemanticSearchService::DisposeWhenIdleAsync()
{
    auto waiting = m_semaphore.WaitAsync();
    co_await std::move(waiting);
    std::shared_ptr<IEmbeddingGenerator> generator = std::move(m_generator);
    m_generator.reset();
    m_cache.clear();
    if (generator) {
        auto releasing = PoolWork::Run([&generator] {
            generator->Dispose();
            generator.reset();
        });
        try {
            co_await std::move(releasing);
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Failed to release the semantic search model."), {}, &e);
        }
    }
    m_semaphore.Release();
    if (m_released->future().isRunning())
        m_released->finish();
}

} // namespace vanrik
