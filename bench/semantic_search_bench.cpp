// The find bar's search by meaning over a warm cache on the benchmarks' large project (LargeProjectGenerator,
// without plans: 10 000 elements, 500 zones, 10 floors and the systems), beside a bare loop of 640-float dot
// products over the same vectors.
//
// The model is the tests' small one (a table lookup averaged over the tokens, made by the system's python with its
// onnx module), so the figures are those of the search around the model: describing the items on the
// user-interface thread, finding their vectors in the cache, embedding the query and scoring. The goals: the
// search within twice the bare loop's time, and no stretch of describing longer than 16 ms on the user-interface
// thread. Counters: describe_max_slice_ms (the longest such stretch), describe_ms (all of them together),
// search_without_describe_ms (the rest of the search).
#include "LargeProjectGenerator.h"
#include "ai/AiTestSupport.h"
#include "ai/EmbeddingGenerator.h"
#include "ai/OrtRuntime.h"
#include "ai/SemanticSearchService.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/SelectableExtensions.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/QtContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vanrik;
using namespace vanrik::test;
using namespace vanrik::bench;

namespace {

constexpr int kVocabulary = 1000;
const QString kQuery = QStringLiteral("Rauchmelder im Treppenhaus");

// The user-interface thread, timing each piece of work handed to it.
class TimedContext final : public IContext
{
public:
    explicit TimedContext(QObject* target) : m_inner(target) {}
    bool Invoke(std::function<void()> action) override { return m_inner.Invoke(std::move(action)); }
    QCoro::Task<void> InvokeAsync(std::function<void()> action) override
    {
        auto timed = [this, action = std::move(action)] {
            QElapsedTimer t;
            t.start();
            action();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            maxSliceMs = std::max(maxSliceMs, ms);
            totalMs += ms;
        };
        auto running = m_inner.InvokeAsync(std::move(timed));
        co_await std::move(running);
    }
    bool isContextThread() const override { return m_inner.isContextThread(); }

    double maxSliceMs = 0;
    double totalMs = 0;

private:
    QtContext m_inner;
};

struct Setup
{
    std::shared_ptr<ServiceScope> scope;
    QTemporaryDir folder;
    std::shared_ptr<TimedContext> context;
    std::shared_ptr<SemanticSearchService> service;
    std::vector<std::shared_ptr<ISelectable>> items;
    std::vector<std::vector<float>> vectors; // the items' vectors, as the cache holds them
    std::vector<float> query;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* o = new Setup;
        o->scope = LargeProjectGenerator::OpenInNewScope(LargeProjectGenerator::Plans::None);
        // The candidates as the find bar collects them.
        for (const auto& element : get<IElementRepository>(*o->scope)->GetList())
            o->items.push_back(element);
        for (const auto& tag : get<ITagRepository>(*o->scope)->GetTags())
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                o->items.push_back(system);
        for (const auto& zone : get<IZoneRepository>(*o->scope)->GetList(nullptr))
            o->items.push_back(zone);
        for (const auto& floor : get<IFloorRepository>(*o->scope)->AllFloors())
            o->items.push_back(floor);

        QDir(o->folder.path()).mkpath(QStringLiteral("Data/Vanrik.AI"));
        QString error;
        const QString model =
            makeTestModel(o->folder.filePath(QStringLiteral("Data/Vanrik.AI/model.onnx")), kVocabulary, 640, 1, &error);
        if (model.isEmpty())
            throw std::runtime_error("the test model could not be made: " + error.toStdString());
        QFile tokenizer(o->folder.filePath(QStringLiteral("Data/Vanrik.AI/tokenizer.json")));
        tokenizer.open(QIODevice::WriteOnly);
        tokenizer.write("{}");
        tokenizer.close();

        o->context = std::make_shared<TimedContext>(QCoreApplication::instance());
        SemanticSearchService::Dependencies d;
        d.context = o->context;
        d.assets = SemanticSearchAssets{o->folder.filePath(QStringLiteral("Data/Vanrik.AI")), OrtRuntime::DefaultLibraryPath()};
        d.generatorFactory = [model](const SemanticSearchAssets&,
                                     std::shared_ptr<ILogger> logger) -> QCoro::Task<std::unique_ptr<IEmbeddingGenerator>> {
            auto creating = EmbeddingGenerator::CreateAsync(std::make_shared<WordTokenizer>(kVocabulary), model, logger);
            std::unique_ptr<IEmbeddingGenerator> made = co_await std::move(creating);
            co_return made;
        };
        o->service = std::make_shared<SemanticSearchService>(std::move(d));
        // Warms the cache: every description embedded once.
        const auto first = runSync(o->service->SearchAsync(o->items, kQuery, 5, {}, {}));
        if (first.size() != 5)
            throw std::runtime_error("the warm search found too little");

        // The same vectors for the bare loop, from a generator of the same model and tokenizer.
        auto generator = runSync(EmbeddingGenerator::CreateAsync(std::make_shared<WordTokenizer>(kVocabulary), model, nullptr));
        std::vector<QString> texts;
        for (const auto& item : o->items)
            texts.push_back(SelectableExtensions::GetSemanticDescription(item.get(), nullptr));
        for (std::size_t start = 0; start < texts.size(); start += 64) {
            std::vector<QString> batch(texts.begin() + std::ptrdiff_t(start),
                                       texts.begin() + std::ptrdiff_t(std::min(texts.size(), start + 64)));
            for (auto& e : runSync(generator->GenerateAsync(batch, std::nullopt, {})))
                o->vectors.push_back(std::move(e.Vector));
        }
        o->query = runSync(generator->GenerateAsync({SemanticSearchService::QueryText(kQuery)}, std::nullopt, {}))
                       .front()
                       .Vector;
        return o;
    }();
    return *s;
}

// Every item's vector against the query's, one plain loop per pair, keeping the best.
void BM_BareDotLoop(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        float best = -2.0f;
        for (const auto& v : s.vectors) {
            float sum = 0.0f;
            for (std::size_t i = 0; i < 640; ++i)
                sum += s.query[i] * v[i];
            best = std::max(best, sum);
        }
        benchmark::DoNotOptimize(best);
    }
    state.counters["items"] = double(s.vectors.size());
}

void BM_SemanticSearch(benchmark::State& state)
{
    Setup& s = setup();
    double describeMs = 0, wallMs = 0, maxSliceMs = 0;
    int runs = 0;
    for (auto _ : state) {
        s.context->maxSliceMs = 0;
        s.context->totalMs = 0;
        QElapsedTimer wall;
        wall.start();
        const auto found = runSync(s.service->SearchAsync(s.items, kQuery, 5, {}, {}));
        wallMs += double(wall.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(found.size());
        describeMs += s.context->totalMs;
        maxSliceMs = std::max(maxSliceMs, s.context->maxSliceMs);
        ++runs;
    }
    state.counters["describe_max_slice_ms"] = maxSliceMs;
    state.counters["describe_ms"] = describeMs / runs;
    state.counters["search_without_describe_ms"] = (wallMs - describeMs) / runs;
    state.SetLabel("peer=BM_BareDotLoop;rows=search_without_describe_ms");
}

} // namespace

BENCHMARK(BM_BareDotLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_SemanticSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
