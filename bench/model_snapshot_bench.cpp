// The copy of the model that exports, the preview and the project route read on their workers, taken on the
// user-interface thread of the benchmarks' large project (LargeProjectGenerator, without plans: 10 000 elements,
// 30 000 connections, 500 zones of two areas, 10 floors). The goal: well under 100 ms per copy, since the
// user-interface thread is held while it is taken.
#include "LargeProjectGenerator.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/ModelSnapshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace vanrik;
using namespace vanrik::test;
using namespace vanrik::bench;

namespace {

struct OpenModel
{
    std::shared_ptr<ServiceScope> scope;
    ModelSnapshot::Sources sources;
};

OpenModel& openModel()
{
    static OpenModel* open = [] {
        auto* o = new OpenModel;
        o->scope = LargeProjectGenerator::OpenInNewScope(LargeProjectGenerator::Plans::None);
        ServiceScope& s = *o->scope;
        o->sources.elements = get<IElementRepository>(s).get();
        o->sources.zones = get<IZoneRepository>(s).get();
        o->sources.tags = get<ITagRepository>(s).get();
        o->sources.project = get<IProjectRepository>(s).get();
        o->sources.types = get<IElementTypeRepository>(s).get();
        o->sources.floors = get<IFloorRepository>(s).get();
        return o;
    }();
    return *open;
}

// The release of a copy, on whichever thread drops the last reference (the UI thread, where the export ends), is
// the counter release_ms.
void BM_TakeSnapshot(benchmark::State& state)
{
    OpenModel& o = openModel();
    std::size_t elements = 0;
    double releaseMs = 0;
    for (auto _ : state) {
        auto snapshot = ModelSnapshot::Take(o.sources);
        state.PauseTiming();
        elements = snapshot->Elements()->GetList().size();
        QElapsedTimer release;
        release.start();
        snapshot.reset();
        releaseMs += double(release.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["elements"] = double(elements);
    state.counters["release_ms"] = releaseMs / double(state.iterations());
}

} // namespace

BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
