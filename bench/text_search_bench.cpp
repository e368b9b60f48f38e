// The find bar's text search on the benchmarks' large project (LargeProjectGenerator, without plans: 10 000
// elements, 500 zones, 10 floors, 2 000 comments): SearchEngine::ExecuteSearch per keystroke for a few typical
// terms, beside a bare loop that upper-cases the same texts and looks for the same terms, with no lists, result
// objects or sort.
//
// Terms: "s" (a single letter, every sensor and many more: the longest sort), "raum 12" (two terms in two
// texts), "s4711" (a few hits), "xq" (no hit: every text is looked at, nothing is sorted). The goal is at most
// 16 ms of the user-interface thread per keystroke; the note at the end gives the ratio to the bare loop.
// BM_LoadAllComments is what every search asks the comment repository for: read from the file once, then reused
// while the file is unchanged.
#include "LargeProjectGenerator.h"
#include "app/services/ProjectOpenService.h"
#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/SearchEngine.h"
#include "utility/InvariantCase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

using namespace vanrik;
using namespace vanrik::test;
using namespace vanrik::bench;

namespace {

const char* const kTerms[] = {"s", "raum 12", "s4711", "xq"};
constexpr int kTermCount = int(std::size(kTerms));

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct OpenProject
{
    std::shared_ptr<ServiceScope> scope;
    std::shared_ptr<IElementRepository> elements;
    std::shared_ptr<ITagRepository> tags;
    std::shared_ptr<IZoneRepository> zones;
    std::shared_ptr<IFloorRepository> floors;
    std::shared_ptr<ICommentRepository> comments;
};

OpenProject& openProject()
{
    static OpenProject* open = [] {
        auto* o = new OpenProject;
        o->scope = LargeProjectGenerator::OpenInNewScope(LargeProjectGenerator::Plans::None);
        ServiceScope& s = *o->scope;
        o->elements = get<IElementRepository>(s);
        o->tags = get<ITagRepository>(s);
        o->zones = get<IZoneRepository>(s);
        o->floors = get<IFloorRepository>(s);
        o->comments = get<ICommentRepository>(s);
        // The comments are loaded once, as the first search of a session does.
        runSync(o->comments->LoadAllComments());
        return o;
    }();
    return *open;
}

struct Figures
{
    double wallMs = 0, cpuMs = 0;
    int runs = 0;
    int hits = 0;
};
Figures g_bare[kTermCount], g_search[kTermCount];

void measure(benchmark::State& state, Figures& figures, const std::function<int()>& work)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = threadCpuMs();
    figures.hits = work();
    figures.cpuMs += threadCpuMs() - cpu;
    figures.wallMs += double(wall.nsecsElapsed()) / 1e6;
    ++figures.runs;
    state.counters["ui_thread_cpu_ms"] = figures.cpuMs / figures.runs;
    state.counters["hits"] = figures.hits;
}

bool matches(const QStringList& terms, std::initializer_list<NText> texts)
{
    QString upper[5];
    int n = 0;
    for (const auto& t : texts)
        if (t)
            upper[n++] = InvariantCase::ToUpper(*t);
    for (const QString& term : terms) {
        bool found = false;
        for (int i = 0; i < n && !found; ++i)
            found = upper[i].contains(term);
        if (!found)
            return false;
    }
    return true;
}

// The same texts, upper-cased and searched, counting the hits only.
void BM_BareLoop(benchmark::State& state)
{
    OpenProject& o = openProject();
    const int index = int(state.range(0));
    const QStringList terms = InvariantCase::ToUpper(QString::fromLatin1(kTerms[index])).split(u' ', Qt::SkipEmptyParts);
    const auto comments = runSync(o.comments->LoadAllComments());
    for (auto _ : state) {
        measure(state, g_bare[index], [&] {
            int hits = 0;
            for (const auto& e : o.elements->GetList()) {
                const auto& type = e->ElementType();
                hits += matches(terms, {e->Number(), e->IdentificationCode(), e->LocationInRoom(), type->Abbreviation(),
                                        type->Name()});
            }
            for (const auto& tag : o.tags->GetTags())
                if (const auto* system = dynamic_cast<const VanrikSystem*>(tag.get()))
                    hits += matches(terms, {system->Name(), system->Category() ? system->Category()->Name() : NText()});
            for (const auto& zone : o.zones->GetList(nullptr))
                hits += matches(terms, {zone->Name(), zone->Description(), zone->AdditionalDescription()});
            for (const auto& floor : o.floors->AllFloors())
                hits += matches(terms, {floor->ShortName()});
            for (const auto& c : comments)
                hits += matches(terms, {c->Message(), c->Target() ? c->Target()->Name() : QString(), c->UserMail()});
            return hits;
        });
    }
}

void BM_ExecuteSearch(benchmark::State& state)
{
    OpenProject& o = openProject();
    const int index = int(state.range(0));
    const QString term = QString::fromLatin1(kTerms[index]);
    SearchResultList results;
    state.SetLabel("peer=BM_BareLoop");
    for (auto _ : state) {
        measure(state, g_search[index], [&] {
            runSync(SearchEngine::ExecuteSearch(&results, o.elements.get(), o.tags.get(), o.zones.get(), o.floors.get(),
                                                o.comments.get(), term, false));
            return results.Count();
        });
    }
}

void BM_LoadAllComments(benchmark::State& state)
{
    OpenProject& o = openProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(runSync(o.comments->LoadAllComments()).size());
}

} // namespace

BENCHMARK(BM_LoadAllComments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareLoop)->DenseRange(0, kTermCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ExecuteSearch)->DenseRange(0, kTermCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int i = 0; i < kTermCount; ++i) {
        const Figures& bare = g_bare[i];
        const Figures& search = g_search[i];
        if (bare.runs == 0 || search.runs == 0)
            continue;
        const double b = bare.cpuMs / bare.runs, s = search.cpuMs / search.runs;
        std::fprintf(stderr, "%-8s %5d hits: ExecuteSearch %6.2f ms (wall %6.2f), bare loop %6.2f ms, ratio %.1f\n",
                     kTerms[i], search.hits, s, search.wallMs / search.runs, b, b > 0 ? s / b : 0.0);
    }
    return 0;
}
