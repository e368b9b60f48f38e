// Repainting the plan canvas of a large floor, beside a bare QPainter loop drawing the same content.
//
// The floor (made once per run in a new project): a 10 000 x 7 000 plan, 2 000 sensors, 200 zones in a
// 20 x 10 grid and 50 plan flags; a second floor with the same plan for the floor change. The view is
// 1 600 x 1 000 pixels, zoomed to show the whole floor.
//
// Reported: a full frame of the whole floor rendered into a QImage of the view's size; a pan step and a zoom
// step (one wheel notch), each with the frame it shows at once, and the zoom step with the sharp frame that follows
// when the wheel rests; the floor change (zones, elements, flags and the plan image rebuilt, tiles
// decoded); a full element repaint; and the bare loop drawing the same tiles (the copies the canvas chose),
// element symbols and zone polygons into the same image, once plainly and once in row bands as the canvas paints
// its zones. The goals are a frame within 16 ms and a pan or zoom step within 8 ms. CPU is the whole process's:
// the raster engine hands large fills to the thread pool.
#include "app/ProjectScopeSupport.h"
#include "app/views/DrawingCanvas.h"
#include "app/views/DrawingCanvasView.h"
#include "app/views/PlanElementControl.h"
#include "app/views/PlanElementRenderer.h"
#include "app/views/PlanTileItem.h"
#include "app/views/PlanTiles.h"
#include "app/views/ZoneRenderer.h"
#include "app/views/DeviceRowBands.h"
#include "data/model/PlanImages.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/VisualModel.h"
#include "utility/QtContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kPlanWidth = 10000;
constexpr int kPlanHeight = 7000;
constexpr int kSensors = 2000;
constexpr int kZoneColumns = 20;
constexpr int kZoneRows = 10;
constexpr int kFlags = 50;
const QSize kView(1600, 1000);

struct Floorplan
{
    TempXdg xdg;
    QObject contextTarget;
    std::unique_ptr<ProjectHost> host;
    std::shared_ptr<ServiceScope> scope;
    std::shared_ptr<VisualModel> model;
    std::unique_ptr<DrawingCanvas> canvas;
    std::shared_ptr<Floor> first;
    std::shared_ptr<Floor> second;
    QImage frame{kView, QImage::Format_ARGB32_Premultiplied};

    Floorplan()
    {
        host = std::make_unique<ProjectHost>(LogLevel::Warning, [this](ServiceCollection& s) {
            s.Add<IContext>(ServiceLifetime::Singleton,
                            [this](ServiceResolver&) { return std::make_shared<QtContext>(&contextTarget); });
        });
        scope = host->root->CreateScope();
        // The element catalogue of a new project comes from beside the executable.
        const QString config = QCoreApplication::applicationDirPath() + QStringLiteral("/config_default.json");
        if (!QFile::exists(config))
            QFile::copy(QStringLiteral(VANRIK_ASSETS_DIR "/config_default.json"), config);
        if (!(openProject(*scope, xdg.file(QStringLiteral("Gross.vanrik")), true) == DirectlyOpenProjectResult::Opened()))
            throw std::runtime_error("the project did not open");
        model = get<VisualModel>(*scope);
        first = model->SelectedFloor();
        const QByteArray plan = drawnPlan();
        runSync(first->SetBackgroundImage(plan));
        second = runSync(get<IFloorRepository>(*scope)->CreateFloorBelow(QStringLiteral("UG")));
        runSync(second->SetBackgroundImage(plan));

        auto zones = get<CreateZoneService>(*scope);
        const float w = float(kPlanWidth) / kZoneColumns, h = float(kPlanHeight) / kZoneRows;
        for (int r = 0; r < kZoneRows; ++r)
            for (int c = 0; c < kZoneColumns; ++c) {
                auto zone = runSync(zones->CreateZone(QVector2D(c * w + 10, r * h + 10), first));
                zone->GetFirstZoneArea(first.get())
                    ->UpdatePoints({{0, 0}, {w - 20, 0}, {w - 20, h * 0.6f}, {w * 0.5f, h - 20}, {0, h - 20}});
            }
        auto create = get<ICreateElementService>(*scope);
        auto type = get<IElementTypeRepository>(*scope)->Sensortypes().toVector().front();
        for (int i = 0; i < kSensors; ++i)
            runSync(create->AddElement(QVector2D(float(i % 50) * 200 + 60, float(i / 50) * 175 + 60), type, first));
        auto flags = get<IPlanFlagRepository>(*scope);
        for (int i = 0; i < kFlags; ++i)
            runSync(flags->AddNewFlag(QVector2D(float(i % 10) * 1000 + 500, float(i / 10) * 1400 + 300), first));

        canvas = std::make_unique<DrawingCanvas>(scope.get());
        canvas->resize(kView);
        canvas->SetModel(model);
        canvas->show();
        waitForImage();
        fitWholeFloor();
        std::fprintf(stderr, "floor: %zu tiles, %zu element symbols, %zu zone polygons\n", canvas->Tiles().size(),
                     canvas->ElementRenderer()->Controls().size(), canvas->ZoneRenderer()->Polygons().size());
    }

    static QByteArray drawnPlan()
    {
        QImage image(kPlanWidth, kPlanHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 8));
        for (int x = 0; x < kPlanWidth; x += 500)
            p.drawLine(x, 0, x, kPlanHeight);
        for (int y = 0; y < kPlanHeight; y += 350)
            p.drawLine(0, y, kPlanWidth, y);
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Compressed: the bytes of an uncompressed plan this large take minutes to write on a busy machine.
        image.save(&buffer, "PNG");
        return bytes;
    }

    void waitForImage()
    {
        QElapsedTimer timer;
        timer.start();
        while (canvas->Tiles().empty() && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void fitWholeFloor()
    {
        model->SetScaleFactor(float(kView.width()) / float(kPlanWidth));
        model->SetDisplayOffset(QVector2D(0, 0));
    }

    // The frame as the screen gets it: the viewport's own paint event, redirected into the image.
    void render() { canvas->View()->viewport()->render(&frame); }
};

std::unique_ptr<Floorplan> g_floorplan;

Floorplan& floorplan()
{
    if (!g_floorplan)
        g_floorplan = std::make_unique<Floorplan>();
    return *g_floorplan;
}

void BM_FullFrame(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    for (auto _ : state)
        f.render();
    state.SetLabel("peer=BM_BarePainterLoop");
}

void BM_PanStep(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    int step = 0;
    for (auto _ : state) {
        const float dx = (step++ % 2) ? -40.0f : 40.0f;
        f.model->SetDisplayOffset(f.model->DisplayOffset() + QVector2D(dx, 0));
        f.render();
    }
    state.SetLabel("peer=BM_BarePainterLoop");
}

// One wheel notch at the view's centre, in or out by turns.
void wheelStep(Floorplan& f, int step)
{
    const QPointF centre(kView.width() / 2.0, kView.height() / 2.0);
    QWidget* viewport = f.canvas->View()->viewport();
    QWheelEvent event(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, step % 2 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// The frame a wheel notch shows at once: the picture scaled, its uncovered edges drawn from the scene.
void BM_ZoomStep(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    f.render();
    int step = 0;
    for (auto _ : state) {
        wheelStep(f, step++);
        f.render();
    }
    state.SetLabel("peer=BM_BarePainterLoop");
}

// A wheel notch and then the sharp frame drawn when the wheel rests.
void BM_ZoomStepUntilSharp(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    f.render();
    int step = 0;
    for (auto _ : state) {
        wheelStep(f, step++);
        f.render();
        f.render();
    }
    state.SetLabel("peer=BM_BarePainterLoop");
}

void BM_FloorChange(benchmark::State& state)
{
    Floorplan& f = floorplan();
    for (auto _ : state) {
        f.model->SetSelectedFloor(f.model->SelectedFloor() == f.first ? f.second : f.first);
        runSync(f.canvas->ModelOnFloorChanged(f.model->SelectedFloor(), nullptr));
    }
    f.model->SetSelectedFloor(f.first);
    runSync(f.canvas->ModelOnFloorChanged(f.first, nullptr));
    f.fitWholeFloor();
}

void BM_RepaintElements(benchmark::State& state)
{
    Floorplan& f = floorplan();
    for (auto _ : state)
        runSync(f.canvas->ElementRenderer()->RepaintElements());
}

// The same picture without the scene: the tile copies the canvas drew, each element's symbol and the zone
// polygons with their own pens and brushes, straight into the image. With `bands` set, every polygon is drawn a
// few device rows at a time, as the canvas does: the difference between the two is the raster engine's hand-off of
// taller fills to its worker threads.
void barePainterLoop(benchmark::State& state, bool bands)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    f.render(); // lets the tiles pick their copies
    const float s = f.model->ScaleFactor();
    std::vector<std::pair<QRectF, QImage>> tiles;
    for (PlanTileItem* tile : f.canvas->Tiles())
        tiles.emplace_back(tile->boundingRect(), tile->Bitmap().Levels[std::max(0, tile->LastLevel())]);
    struct Polygon
    {
        QPolygonF points;
        QPen pen;
        QBrush brush;
    };
    std::vector<Polygon> polygons;
    for (const auto& [area, polygon] : f.canvas->ZoneRenderer()->Polygons())
        polygons.push_back({polygon->polygon().translated(polygon->pos()), polygon->pen(), polygon->brush()});
    std::vector<std::pair<QRectF, QImage>> symbols;
    for (auto* control : f.canvas->ElementRenderer()->Controls())
        symbols.emplace_back(control->mapRectToScene(control->SymbolRect()), control->SymbolImage());
    for (auto _ : state) {
        QPainter painter(&f.frame);
        painter.fillRect(QRect(QPoint(), kView), Qt::white);
        painter.setTransform(QTransform::fromScale(s, s));
        for (const auto& [rect, image] : tiles)
            painter.drawImage(rect, image);
        for (const Polygon& polygon : polygons) {
            painter.setPen(polygon.pen);
            painter.setBrush(polygon.brush);
            const qreal reach = polygon.pen.widthF() / 2;
            if (bands)
                DeviceRowBands::Paint(&painter, polygon.points.boundingRect().adjusted(-reach, -reach, reach, reach),
                                      [&] { painter.drawPolygon(polygon.points); });
            else
                painter.drawPolygon(polygon.points);
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const auto& [rect, image] : symbols)
            painter.drawImage(rect, image);
    }
}

void BM_BarePainterLoop(benchmark::State& state)
{
    barePainterLoop(state, false);
}

void BM_BarePainterLoopInRowBands(benchmark::State& state)
{
    barePainterLoop(state, true);
}

} // namespace

BENCHMARK(BM_BarePainterLoop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_BarePainterLoopInRowBands)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_ZoomStepUntilSharp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_RepaintElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FloorChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The canvas goes before the application does.
    g_floorplan.reset();
    return 0;
}
