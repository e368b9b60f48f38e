// The project check on the benchmarks' large project (LargeProjectGenerator, without plans: 10 000 elements,
// 30 000 connections, 500 zones): its first evaluation (every finding made), an evaluation of the unchanged
// project (nothing made, nothing changed), beside a bare loop over the same elements that reads the same fields.
//
// Reported per evaluation: wall time, the CPU time of the whole process (the rules run on worker threads) and the
// CPU time of the user-interface thread (snapshot, the merge by key and the objects of new findings). The goal is
// at most 200 ms of process CPU per evaluation (under 5 % of one core at one evaluation every 4 s) and at most 16 ms
// of it on the user-interface thread.
#include "LargeProjectGenerator.h"
#include "app/services/ProjectOpenService.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectRuleSet.h"
#include "data/model/Actor.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IProjectInfo.h"
#include "utility/ManualIntervalTimer.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

using namespace vanrik;
using namespace vanrik::test;
using namespace vanrik::bench;

namespace {

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct OpenProject
{
    std::shared_ptr<ServiceScope> scope;
    ProjectRuleSet::Services rules;
    ProjectCheckSnapshot::Sources sources;
};

OpenProject& openProject()
{
    static OpenProject* open = [] {
        auto* o = new OpenProject;
        o->scope = LargeProjectGenerator::OpenInNewScope(LargeProjectGenerator::Plans::None);
        ServiceScope& s = *o->scope;
        o->rules = {get<IElementRepository>(s), get<IElementTypeRepository>(s), get<IZoneRepository>(s),
                    get<IFloorRepository>(s),   get<ITagRepository>(s),         get<IProjectRepository>(s),
                    get<IProjectInfo>(s)};
        o->sources = {o->rules.elements, o->rules.zones, o->rules.floors, o->rules.tags, o->rules.project, o->rules.projectInfo};
        return o;
    }();
    return *open;
}

std::shared_ptr<ProjectChecker> makeChecker(OpenProject& o)
{
    const auto sources = o.sources;
    return std::make_shared<ProjectChecker>(nullLogger(), ProjectRuleSet::Create(o.rules), o.rules.projectInfo,
                                            [sources] { return ProjectCheckSnapshot::Take(sources); },
                                            std::make_shared<ManualIntervalTimer>());
}

struct Figures
{
    double wallMs = 0, processMs = 0, uiMs = 0;
    int runs = 0;
    int findings = 0;
};
Figures g_bare, g_first, g_unchanged;

void measure(benchmark::State& state, Figures& figures, const std::function<void()>& work)
{
    QElapsedTimer wall;
    wall.start();
    const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double ui = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    work();
    figures.uiMs += cpuMs(CLOCK_THREAD_CPUTIME_ID) - ui;
    figures.processMs += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process;
    figures.wallMs += double(wall.nsecsElapsed()) / 1e6;
    ++figures.runs;
    state.counters["process_cpu_ms"] = figures.processMs / figures.runs;
    state.counters["ui_thread_cpu_ms"] = figures.uiMs / figures.runs;
}

// The fields the rules read, element by element, without snapshot, findings or merge.
void BM_BareLoopOverTheSameFields(benchmark::State& state)
{
    OpenProject& o = openProject();
    qint64 sink = 0;
    for (auto _ : state) {
        measure(state, g_bare, [&] {
            for (const auto& list : {o.rules.elements->GetList()}) {
                for (const auto& e : list) {
                    sink += e->Number().value_or(QString()).size() + e->LocationInRoom().value_or(QString()).size()
                            + e->AlarmState().value_or(QString()).size() + e->AlarmStateAbbreviation().value_or(QString()).size()
                            + e->IsOutside() + e->Zones().Count() + e->GetFloors().size() + (e->MainSystem() != nullptr)
                            + qint64(qHash(e->ElementType()->Identifier()));
                    if (const auto sensor = std::dynamic_pointer_cast<Sensor>(e))
                        sink += int(sensor->DetectorType()) + sensor->RelatedElements().Count();
                    else if (const auto actor = std::dynamic_pointer_cast<Actor>(e))
                        sink += actor->IsAutonomous() + actor->Children().Count();
                }
            }
            for (const auto& zone : o.rules.zones->GetList(nullptr))
                sink += zone->Name().size() + zone->IsSensorless();
        });
    }
    benchmark::DoNotOptimize(sink);
}

void BM_FirstEvaluation(benchmark::State& state)
{
    OpenProject& o = openProject();
    state.SetLabel("peer=BM_BareLoopOverTheSameFields");
    for (auto _ : state) {
        state.PauseTiming();
        auto checker = makeChecker(o);
        state.ResumeTiming();
        measure(state, g_first, [&] { runSync(checker->Refresh()); });
        state.PauseTiming();
        g_first.findings = checker->ProjectErrors().Count();
        checker->Dispose();
        state.ResumeTiming();
    }
}

void BM_UnchangedEvaluation(benchmark::State& state)
{
    OpenProject& o = openProject();
    state.SetLabel("peer=BM_BareLoopOverTheSameFields");
    auto checker = makeChecker(o);
    runSync(checker->Refresh());
    for (auto _ : state)
        measure(state, g_unchanged, [&] { runSync(checker->Refresh()); });
    g_unchanged.findings = checker->ProjectErrors().Count();
    checker->Dispose();
}

} // namespace

BENCHMARK(BM_BareLoopOverTheSameFields)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(10);
BENCHMARK(BM_FirstEvaluation)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_UnchangedEvaluation)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto line = [](const char* name, const Figures& f) {
        if (f.runs == 0)
            return;
        std::fprintf(stderr, "%-22s wall %7.1f ms, process CPU %7.1f ms, UI thread CPU %6.1f ms, %d findings\n", name,
                     f.wallMs / f.runs, f.processMs / f.runs, f.uiMs / f.runs, f.findings);
    };
    line("bare loop", g_bare);
    line("first evaluation", g_first);
    line("unchanged evaluation", g_unchanged);
    if (g_bare.runs && g_unchanged.runs && g_bare.processMs > 0)
        std::fprintf(stderr, "ratio unchanged / bare (process CPU) %.1f, first / bare %.1f\n",
                     (g_unchanged.processMs / g_unchanged.runs) / (g_bare.processMs / g_bare.runs),
                     g_first.runs ? (g_first.processMs / g_first.runs) / (g_bare.processMs / g_bare.runs) : 0.0);
    return 0;
}
