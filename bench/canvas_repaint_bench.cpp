// Repainting the plan canvas of a large floor, beside bare QPainter and QGraphicsScene loops doing the same work.
//
// Two floors alike (made once per run in a new project), each a 10 000 x 7 000 plan with 2 000 elements of mixed
// types (1 400 sensors of four types, 600 actuators of three), every sensor connected to three actuators near it,
// 200 zones in a 20 x 10 grid that overlap their right and lower neighbours, and 50 plan flags on the first.
// A sensor with forty connections is selected, so the symbols carry their related-element marks. The view is
// 1 600 x 1 000 pixels, zoomed to show the whole floor.
//
// Reported, each beside its peer: a full frame of the whole floor rendered into a QImage of the view's size, and
// the bare loop drawing the same tiles (the copies the canvas chose), element symbols, marks and zone polygons into
// the same image, once plainly and once in row bands as the canvas paints its zones; a pan step by whole and by
// fractional pixels (as a pointer reports them under fractional display scaling), beside the bare shift of the
// image with the uncovered strip drawn; a zoom step (one wheel notch) with the frame it shows at once, and with
// the sharp frame that follows when the wheel rests (that frame alone: the row sharp_ms), beside the bare full
// frame (the banded loop, the faster of the two); the floor change until its
// frame shows (zones, elements, marks, flags and the plan rebuilt, tiles decoded), beside a bare scene built from
// the same decoded tiles, symbols and polygons and its frame; a full element repaint with its marks and frame,
// beside the same number of pixmap and mark items added to a bare scene and rendered. The goals: a frame within
// 16 ms, a pan or zoom step within 8 ms, an element repaint within 100 ms and a floor change within 300 ms. CPU is
// the whole process's: the raster engine hands large fills to the thread pool.
#include "app/ProjectScopeSupport.h"
#include "common/SourcePaths.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanTileItem.h"
#include "app/canvas/PlanTiles.h"
#include "app/canvas/ZoneRenderer.h"
#include "app/canvas/DeviceRowBands.h"
#include "app/canvas/ConnectedAdorner.h"
#include "data/database/IElementDatabaseService.h"
#include "data/model/PlanImages.h"
#include "data/model/Sensor.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/QtContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QtConcurrent/QtConcurrentRun>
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
constexpr int kElementColumns = 50;
constexpr int kElements = 2000;
// Every tenth element in a row of ten is an actuator from the seventh column on: 600 of 2 000.
constexpr int kConnectionsPerSensor = 3;
constexpr int kSelectedConnections = 40;
constexpr int kZoneColumns = 20;
constexpr int kZoneRows = 10;
constexpr int kFlags = 50;
const QSize kView(1600, 1000);
constexpr float kPanStep = 40.0f;
// A pointer under 125 % display scaling reports positions in fifths of a pixel.
constexpr float kFractionalPanStep = 40.4f;

bool isActuatorSlot(int i)
{
    return i % 10 >= 7;
}

// A symbol's bubble row, if it has one that shows (asking the control would make one).
const ConnectedAdorner* shownBubbles(const PlanElementControl* control)
{
    for (const QGraphicsItem* child : control->childItems())
        if (const auto* bubbles = dynamic_cast<const ConnectedAdorner*>(child))
            return bubbles->isVisible() && bubbles->Bubbles().Count() > 0 ? bubbles : nullptr;
    return nullptr;
}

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
    std::shared_ptr<PlanElement> selected;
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
            QFile::copy(vanrik::test::shippedAssets() + QStringLiteral("/config_default.json"), config);
        if (!(openProject(*scope, xdg.file(QStringLiteral("Gross.vanrik")), true) == DirectlyOpenProjectResult::Opened()))
            throw std::runtime_error("the project did not open");
        model = get<VisualModel>(*scope);
        first = model->SelectedFloor();
        const QByteArray plan = drawnPlan();
        runSync(first->SetBackgroundImage(plan));
        second = runSync(get<IFloorRepository>(*scope)->CreateFloorBelow(QStringLiteral("UG")));
        runSync(second->SetBackgroundImage(plan));
        QElapsedTimer made;
        made.start();
        furnish(first);
        furnish(second);
        std::fprintf(stderr, "floors furnished in %lld ms\n", qint64(made.elapsed()));
        auto flags = get<IPlanFlagRepository>(*scope);
        for (int i = 0; i < kFlags; ++i)
            runSync(flags->AddNewFlag(QVector2D(float(i % 10) * 1000 + 500, float(i / 10) * 1400 + 300), first));

        canvas = std::make_unique<DrawingCanvas>(scope.get());
        canvas->resize(kView);
        canvas->SetModel(model);
        canvas->show();
        waitForImage();
        get<IVanrikSelectionService>(*scope)->SetSelectedElement(selected);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        fitWholeFloor();
        size_t marked = 0;
        for (auto* control : canvas->ElementRenderer()->Controls())
            marked += shownBubbles(control) != nullptr;
        std::fprintf(stderr, "floor: %zu tiles, %zu element symbols (%zu marked), %zu zone polygons\n",
                     canvas->Tiles().size(), canvas->ElementRenderer()->Controls().size(), marked,
                     canvas->ZoneRenderer()->Polygons().size());
    }

    // Overlapping zones, then sensors and actuators of several types, each sensor wired to actuators near it.
    void furnish(const std::shared_ptr<Floor>& floor)
    {
        auto zones = get<CreateZoneService>(*scope);
        const float w = float(kPlanWidth) / kZoneColumns, h = float(kPlanHeight) / kZoneRows;
        for (int r = 0; r < kZoneRows; ++r)
            for (int c = 0; c < kZoneColumns; ++c) {
                auto zone = runSync(zones->CreateZone(QVector2D(c * w + 10, r * h + 10), floor));
                // Reaching a third into the neighbours to the right and below.
                const float ow = c + 1 < kZoneColumns ? w * 1.33f : w - 20;
                const float oh = r + 1 < kZoneRows ? h * 1.33f : h - 20;
                zone->GetFirstZoneArea(floor.get())
                    ->UpdatePoints({{0, 0}, {ow, 0}, {ow, oh * 0.6f}, {ow * 0.5f, oh}, {0, oh}});
            }
        auto create = get<ICreateElementService>(*scope);
        auto types = get<IElementTypeRepository>(*scope);
        const auto sensorTypes = types->Sensortypes().toVector();
        // Types the catalogue connects to nothing by itself: the connections are the ones made below.
        std::vector<std::shared_ptr<Actortype>> actuatorTypes;
        for (const auto& type : types->Actortypes().toVector())
            if (types->GetAutomaticConnections(type).empty())
                actuatorTypes.push_back(type);
        if (actuatorTypes.empty() || sensorTypes.empty())
            throw std::runtime_error("the catalogue has no element types to place");
        std::vector<std::shared_ptr<PlanElement>> elements;
        elements.reserve(kElements);
        for (int i = 0; i < kElements; ++i) {
            const QVector2D at(float(i % kElementColumns) * 200 + 60, float(i / kElementColumns) * 175 + 60);
            std::shared_ptr<PlanElementType> type;
            if (isActuatorSlot(i))
                type = actuatorTypes[size_t(i / 10) % std::min<size_t>(3, actuatorTypes.size())];
            else
                type = sensorTypes[size_t(i) % std::min<size_t>(4, sensorTypes.size())];
            elements.push_back(runSync(create->AddElement(at, type, floor)));
        }
        std::vector<std::shared_ptr<PlanElement>> actuators;
        // The floor's connections written as one unit: one by one they take minutes.
        auto written = get<IElementDatabaseService>(*scope);
        written->setWriteThroughSuspended(true);
        std::vector<std::shared_ptr<Sensor>> sensors;
        for (int i = 0; i < kElements; ++i)
            if (isActuatorSlot(i))
                actuators.push_back(elements[size_t(i)]);
        for (int i = 0; i < kElements; ++i) {
            auto sensor = std::dynamic_pointer_cast<Sensor>(elements[size_t(i)]);
            if (!sensor)
                continue;
            // The actuators of its own row of ten and the next ones.
            const size_t base = size_t(i / 10) * 3;
            const bool chosen = !selected && i == kElements / 2;
            const int count = chosen ? kSelectedConnections : kConnectionsPerSensor;
            for (int k = 0; k < count; ++k)
                sensor->AddRelatedElement(actuators[(base + size_t(k) * (chosen ? 7 : 1)) % actuators.size()]);
            if (chosen)
                selected = sensor;
            sensors.push_back(sensor);
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        written->setWriteThroughSuspended(false);
        runSync(written->WriteConnectionsAsOneUnit(sensors));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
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
    state.SetLabel("peer=BM_BarePainterLoopInRowBands");
}

void panSteps(benchmark::State& state, float by)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    f.render();
    int step = 0;
    for (auto _ : state) {
        const float dx = (step++ % 2) ? -by : by;
        f.model->SetDisplayOffset(f.model->DisplayOffset() + QVector2D(dx, 0));
        f.render();
    }
    state.SetLabel("peer=BM_BarePanStep");
}

void BM_PanStep(benchmark::State& state)
{
    panSteps(state, kPanStep);
}

void BM_PanStepFractional(benchmark::State& state)
{
    panSteps(state, kFractionalPanStep);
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
    state.SetLabel("peer=BM_BarePainterLoopInRowBands");
}

// A wheel notch and then the sharp frame drawn when the wheel rests.
void BM_ZoomStepUntilSharp(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    f.render();
    int step = 0;
    QElapsedTimer sharp;
    qint64 sharpNs = 0;
    for (auto _ : state) {
        wheelStep(f, step++);
        f.render();
        sharp.start();
        f.render();
        sharpNs += sharp.nsecsElapsed();
    }
    // The sharp frame alone, the one the goal is about.
    state.counters["sharp_ms"] = double(sharpNs) / 1e6 / double(std::max<qint64>(1, step));
    state.SetLabel("peer=BM_BarePainterLoopInRowBands;rows=sharp_ms");
}

// As a floor button does it: the editor's floor changes, the canvas follows on its own, and the time ends with the
// new floor's frame.
void BM_FloorChange(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    for (auto _ : state) {
        bool repainted = false;
        auto connection = QObject::connect(f.canvas.get(), &DrawingCanvas::ImageRepainted, [&] { repainted = true; });
        f.model->SetSelectedFloor(f.model->SelectedFloor() == f.first ? f.second : f.first);
        while (!repainted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        QObject::disconnect(connection);
        f.render();
    }
    if (f.model->SelectedFloor() != f.first) {
        bool repainted = false;
        auto connection = QObject::connect(f.canvas.get(), &DrawingCanvas::ImageRepainted, [&] { repainted = true; });
        f.model->SetSelectedFloor(f.first);
        while (!repainted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        QObject::disconnect(connection);
    }
    f.fitWholeFloor();
    state.SetLabel("peer=BM_BareFloorChange");
}

// Every symbol made afresh with the selection's marks, as after a change of the shown kinds, and the frame.
void BM_RepaintElements(benchmark::State& state)
{
    Floorplan& f = floorplan();
    f.fitWholeFloor();
    for (auto _ : state) {
        runSync(f.canvas->ElementRenderer()->RepaintElements());
        f.canvas->ElementRenderer()->AdornRelatedElements(f.selected);
        f.render();
    }
    state.SetLabel("peer=BM_BareSceneElements");
}

// What the bare loops draw: the floor's content as plain pictures and shapes.
struct BarePicture
{
    std::vector<std::pair<QRectF, QImage>> tiles;
    std::vector<int> tileLevels;
    struct Polygon
    {
        QPolygonF points;
        QPen pen;
        QBrush brush;
    };
    std::vector<Polygon> polygons;
    std::vector<std::pair<QRectF, QImage>> symbols;
    // The related-element marks: one bubble each, in scene units.
    std::vector<QRectF> marks;

    explicit BarePicture(Floorplan& f)
    {
        f.fitWholeFloor();
        f.render(); // lets the tiles pick their copies
        for (PlanTileItem* tile : f.canvas->Tiles())
        {
            tiles.emplace_back(tile->boundingRect(), tile->Bitmap().Levels[std::max(0, tile->LastLevel())]);
            tileLevels.push_back(std::max(0, tile->LastLevel()));
        }
        for (const auto& [area, polygon] : f.canvas->ZoneRenderer()->Polygons())
            polygons.push_back({polygon->polygon().translated(polygon->pos()), polygon->pen(), polygon->brush()});
        for (auto* control : f.canvas->ElementRenderer()->Controls()) {
            symbols.emplace_back(control->mapRectToScene(control->SymbolRect()), control->SymbolImage());
            if (const ConnectedAdorner* bubbles = shownBubbles(control))
                marks.push_back(bubbles->sceneBoundingRect());
        }
    }

    void paint(QPainter& painter, float scale, bool bands) const
    {
        painter.fillRect(QRect(QPoint(), kView), Qt::white);
        painter.setTransform(QTransform::fromScale(scale, scale));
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
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 160, 0));
        for (const QRectF& mark : marks)
            painter.drawEllipse(QRectF(mark.topLeft(), QSizeF(mark.height(), mark.height())));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
};

// The same picture without the scene: the tile copies the canvas drew, each element's symbol, the marks and the
// zone polygons with their own pens and brushes, straight into the image. With `bands` set, every polygon is drawn
// a few device rows at a time, as the canvas does: the difference between the two is the raster engine's hand-off
// of taller fills to its worker threads.
void barePainterLoop(benchmark::State& state, bool bands)
{
    Floorplan& f = floorplan();
    const BarePicture picture(f);
    const float s = f.model->ScaleFactor();
    for (auto _ : state) {
        QPainter painter(&f.frame);
        picture.paint(painter, s, bands);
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

// A pan step's floor: the image moved by the step and the strip it uncovers drawn bare.
void BM_BarePanStep(benchmark::State& state)
{
    Floorplan& f = floorplan();
    const BarePicture picture(f);
    const float s = f.model->ScaleFactor();
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? -int(kPanStep) : int(kPanStep);
        DrawingCanvasView::ShiftImage(f.frame, QPoint(dx, 0));
        QPainter painter(&f.frame);
        painter.setClipRect(dx > 0 ? QRect(0, 0, dx, kView.height()) : QRect(kView.width() + dx, 0, -dx, kView.height()));
        picture.paint(painter, s, true);
    }
}

// Items standing for the canvas's own: a decoded tile, and an element symbol drawn from its picture.
class BareImageItem : public QGraphicsItem
{
public:
    BareImageItem(QRectF rect, QImage image, bool smooth) : m_rect(rect), m_image(std::move(image)), m_smooth(smooth) {}
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
        painter->drawImage(m_rect, m_image);
    }

private:
    QRectF m_rect;
    QImage m_image;
    bool m_smooth;
};

// The symbols and marks of the floor as plain items of a scene; they go with the scene's clear.
void addBareElements(QGraphicsScene& scene, const BarePicture& picture)
{
    for (const auto& [rect, image] : picture.symbols)
        scene.addItem(new BareImageItem(rect, image, true));
    for (const QRectF& mark : picture.marks)
        scene.addEllipse(QRectF(mark.topLeft(), QSizeF(mark.height(), mark.height())), QPen(Qt::black, 1),
                         QColor(255, 160, 0));
}

void renderBareScene(QGraphicsScene& scene, Floorplan& f)
{
    QPainter painter(&f.frame);
    painter.fillRect(QRect(QPoint(), kView), Qt::white);
    scene.render(&painter, QRectF(QPoint(), kView), QRectF(0, 0, kPlanWidth, kPlanWidth * kView.height() / kView.width()));
}

// An element repaint's floor: as many symbol and mark items made on a bare scene, and its frame.
void BM_BareSceneElements(benchmark::State& state)
{
    Floorplan& f = floorplan();
    const BarePicture picture(f);
    QGraphicsScene scene(QRectF(0, 0, kPlanWidth, kPlanHeight));
    for (auto _ : state) {
        scene.clear();
        addBareElements(scene, picture);
        renderBareScene(scene, f);
    }
}

// A floor change's floor: the other floor's tiles decoded, and a bare scene of those tiles, the zone polygons,
// the symbols and marks, and its frame.
void BM_BareFloorChange(benchmark::State& state)
{
    Floorplan& f = floorplan();
    const BarePicture picture(f);
    std::vector<VanrikImagePtr> tiles;
    for (const auto& row : f.second->Tiles())
        for (const auto& tile : row)
            tiles.push_back(tile);
    QGraphicsScene scene(QRectF(0, 0, kPlanWidth, kPlanHeight));
    for (auto _ : state) {
        scene.clear();
        QFuture<std::vector<PlanTileBitmap>> decoding = PlanTiles::StartDecodeAll(tiles);
        const std::vector<PlanTileBitmap> bitmaps = decoding.result();
        for (size_t i = 0; i < picture.tiles.size() && i < bitmaps.size(); ++i)
            if (!bitmaps[i].IsNull())
                scene.addItem(new BareImageItem(picture.tiles[i].first,
                                                bitmaps[i].Levels[std::min<qsizetype>(bitmaps[i].Levels.size() - 1,
                                                                                      picture.tileLevels[i])],
                                                false));
        for (const BarePicture::Polygon& polygon : picture.polygons)
            scene.addPolygon(polygon.points, polygon.pen, polygon.brush);
        addBareElements(scene, picture);
        renderBareScene(scene, f);
    }
}

} // namespace

BENCHMARK(BM_BarePainterLoop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_BarePainterLoopInRowBands)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_BarePanStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_PanStepFractional)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_ZoomStepUntilSharp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_BareSceneElements)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_RepaintElements)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_BareFloorChange)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(4);
BENCHMARK(BM_FloorChange)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(4);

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
