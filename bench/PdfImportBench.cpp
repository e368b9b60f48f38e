// One A0 plan page imported into a floor (render, PNG, one-page copy, tiles, write to the project file) against
// pdftoppm rendering the same page to PNG at 192 DPI, the resolution the import renders at.
#include "data/viewmodel/FloorSelectorFixture.h"
#include "uicomponents/PDFImportService.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::vector<double> g_ours;
std::vector<double> g_peer;
std::vector<double> g_render;

// A0 portrait with a wall grid and many thin lines, as a drawn floor plan has.
QByteArray a0Plan()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QPageSize::A0));
    QPainter p(&writer);
    const QRect area = p.viewport();
    p.setPen(QPen(Qt::black, 12));
    for (int x = 0; x < area.width(); x += 600)
        p.drawLine(x, 0, x, area.height());
    for (int y = 0; y < area.height(); y += 500)
        p.drawLine(0, y, area.width(), y);
    QRandomGenerator rng(7);
    p.setPen(QPen(QColor(200, 30, 30), 3));
    for (int i = 0; i < 20000; ++i) {
        const int x = rng.bounded(area.width());
        const int y = rng.bounded(area.height());
        p.drawLine(x, y, x + rng.bounded(-150, 150), y + rng.bounded(-150, 150));
    }
    p.end();
    return bytes;
}

const QByteArray& plan()
{
    static const QByteArray bytes = a0Plan();
    return bytes;
}

// CPU time of the child processes waited for so far.
double childrenCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Of an even count, the mean of the middle two.
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void BM_Pdftoppm192(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a0.pdf"));
    QFile file(input);
    file.open(QIODevice::WriteOnly);
    file.write(plan());
    file.close();
    double cpuMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double childCpu = childrenCpuMs();
        const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-r"), QStringLiteral("192"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), input, dir.filePath(QStringLiteral("out"))});
        g_peer.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpuMs += childrenCpuMs() - childCpu;
        if (rc != 0)
            state.SkipWithError("pdftoppm is missing (scripts/install-deps installs poppler-utils)");
    }
    // pdftoppm's own CPU time: the benchmark's would only see this process waiting for it.
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
}

void BM_ImportA0PageIntoFloor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<FloorSelector>(std::make_shared<PDFImportService>());
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const QVector2D paper =
            runSync(f->vm->LoadPDF(f->editor->eg, plan(), QStringLiteral("a0.pdf"), 0, 0));
        ProjectModel::settle();
        g_ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (paper != QVector2D(841, 1189) || f->editor->eg->Tiles().isEmpty())
            state.SkipWithError("the page was not imported");
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.SetLabel("peer=BM_Pdftoppm192");
}

// The render and PNG alone, for the note on where the time goes.
void BM_RenderAndPngOnly(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const PdfImportResult result =
            PDFImportService::ImportPage(plan(), 0, 0, std::nullopt, std::nullopt, std::nullopt);
        g_render.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(result.Image.size());
    }
    state.SetLabel("peer=BM_Pdftoppm192");
}

} // namespace

BENCHMARK(BM_Pdftoppm192)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// The import and the render run on worker threads: CPU time is the whole process's.
BENCHMARK(BM_ImportA0PageIntoFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(2);
BENCHMARK(BM_RenderAndPngOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(2);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ours = median(g_ours);
    const double peer = median(g_peer);
    if (ours > 0 && peer > 0)
        std::fprintf(stderr, "A0 page: import %.0f ms (render + PNG + copy %.0f ms), pdftoppm -r 192 -png %.0f ms, "
                             "ratio %.2f\n", ours, median(g_render), peer, ours / peer);
    return 0;
}
