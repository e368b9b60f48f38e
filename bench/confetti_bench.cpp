// The confetti animation frame by frame: each of the 180 frames evaluated and painted into a 1500 x 2000 image on
// one thread, against a bare QPainter loop that draws the same prepared paths, colours and transforms (the peer).
// Counters: the slowest frame and the evaluation alone per frame, in milliseconds. Goals: slowest frame within
// 16.7 ms, evaluation within 1 ms, within 1.3 times the peer, and the visual built within 5 ms.
#include "app/animatedvisuals/Confetti_partyyy.h"
#include "uicomponents/composition/CompositionPropertySet.h"
#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/ShapeVisual.h"
#include "uicomponents/composition/SpriteShape.h"
#include "uicomponents/composition/VisualPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace vanrik;

namespace {

constexpr int kFrames = 180;

struct Player
{
    std::shared_ptr<Compositor> compositor = Compositor::Create();
    Confetti_partyyy source;
    QVariant diagnostics;
    std::unique_ptr<IAnimatedVisual> visual = source.TryCreateAnimatedVisual(compositor, diagnostics);

    void Evaluate(int frame)
    {
        visual->RootVisual()->Properties().InsertScalar(QStringLiteral("Progress"), float(frame) / (kFrames - 1));
        compositor->EvaluateAnimations();
    }
};

QImage canvas()
{
    return QImage(1500, 2000, QImage::Format_ARGB32_Premultiplied);
}

struct Draw
{
    QPainterPath path;
    QColor color;
    QTransform transform;
};

void collect(const CompositionShape& shape, const QTransform& parent, std::vector<Draw>& out)
{
    const QTransform world = shape.LocalTransform() * parent;
    if (world.determinant() == 0)
        return;
    if (const auto* container = dynamic_cast<const ContainerShape*>(&shape)) {
        for (const auto& child : container->Shapes())
            collect(*child, world, out);
        return;
    }
    const auto& sprite = static_cast<const SpriteShape&>(shape);
    const VanrikColor c = sprite.FillBrush()->Color();
    if (c.A != 0 && !sprite.Geometry()->Path().isEmpty())
        out.push_back({sprite.Geometry()->Path(), QColor(c.R, c.G, c.B, c.A), world});
}

double ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_ConfettiFrames(benchmark::State& state)
{
    Player player;
    QImage image = canvas();
    double slowest = 0, evaluation = 0;
    long frames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            player.Evaluate(frame);
            const auto evaluated = std::chrono::steady_clock::now();
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            VisualPainter::Paint(painter, *player.visual->RootVisual());
            painter.end();
            const auto end = std::chrono::steady_clock::now();
            slowest = std::max(slowest, ms(end - start));
            evaluation += ms(evaluated - start);
            ++frames;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["evaluate_ms"] = evaluation / double(frames);
    state.SetLabel("peer=BM_BarePainterFrames;rows=slowest_frame_ms,evaluate_ms");
}

void BM_BarePainterFrames(benchmark::State& state)
{
    // The same draws, prepared once: what painting alone costs.
    Player player;
    std::vector<std::vector<Draw>> frames(kFrames);
    const auto shapes = std::dynamic_pointer_cast<ShapeVisual>(
        *std::dynamic_pointer_cast<ContainerVisual>(player.visual->RootVisual())->Children().begin());
    for (int frame = 0; frame < kFrames; ++frame) {
        player.Evaluate(frame);
        for (const auto& shape : shapes->Shapes())
            collect(*shape, QTransform(), frames[std::size_t(frame)]);
    }
    QImage image = canvas();
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& draws : frames) {
            const auto start = std::chrono::steady_clock::now();
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(QRectF(0, 0, 1500, 2000));
            for (const Draw& d : draws) {
                painter.setTransform(d.transform);
                painter.fillPath(d.path, d.color);
            }
            painter.end();
            slowest = std::max(slowest, ms(std::chrono::steady_clock::now() - start));
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["slowest_frame_ms"] = slowest;
}

void BM_EvaluateFrames(benchmark::State& state)
{
    // Evaluation alone, all 180 frames per iteration.
    Player player;
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
            player.Evaluate(frame);
}

void BM_BuildVisual(benchmark::State& state)
{
    for (auto _ : state) {
        Player player;
        benchmark::DoNotOptimize(player.visual.get());
    }
}

} // namespace

BENCHMARK(BM_ConfettiFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_BarePainterFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_EvaluateFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_BuildVisual)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
