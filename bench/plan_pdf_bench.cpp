// An A1 floor (594 x 841 mm, a 7016 x 9933 plan raster at 300 DPI) with 200 zones and 2000 elements printed as a
// plan PDF through the export (snapshot of the project, drawing on the worker, the qpdf pass, the write), beside a
// bare QPdfWriter/QPainter loop that decodes the same raster and draws it with the same polygons, labels, key,
// icons, number boxes and texts.
// Argument: 0, the plan in colour (OptimiseOutput off); 1, in grey (OptimiseOutput on, the export's default; the
// peer converts with Qt's own grey format).
#include "common/TestSupport.h"
#include "data/export/PdfRenderer.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Project.h"
#include "data/export/ExportTestSupport.h"
#include "data/model/VanrikImage.h"
#include "data/service/ProjectModelFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kRasterWidth = 7016;
constexpr int kRasterHeight = 9933;
constexpr int kZoneColumns = 10;
constexpr int kZoneRows = 20;
constexpr int kElementsPerZone = 10;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vanrik-plan-pdf-bench-XXXXXX"));
    return dir;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A plan-like raster at 300 DPI: white paper, walls in a grid, doors and furniture as short lines, a red layer.
QByteArray planRaster()
{
    QImage image(kRasterWidth, kRasterHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 12));
    for (int x = 200; x < kRasterWidth; x += 680)
        p.drawLine(x, 200, x, kRasterHeight - 200);
    for (int y = 200; y < kRasterHeight; y += 480)
        p.drawLine(200, y, kRasterWidth - 200, y);
    QRandomGenerator rng(45);
    p.setPen(QPen(Qt::darkGray, 3));
    for (int i = 0; i < 30000; ++i) {
        const int x = rng.bounded(kRasterWidth);
        const int y = rng.bounded(kRasterHeight);
        p.drawLine(x, y, x + rng.bounded(-60, 60), y + rng.bounded(-60, 60));
    }
    p.setPen(QPen(QColor(200, 30, 30), 4));
    for (int i = 0; i < 3000; ++i) {
        const int x = rng.bounded(kRasterWidth);
        const int y = rng.bounded(kRasterHeight);
        p.drawEllipse(QPoint(x, y), 20, 20);
    }
    p.end();
    return png(image);
}

// A pictogram as the catalogue's rendered ones: 256 x 256, a coloured disc with a symbol.
QByteArray icon(int kind)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 10));
    p.setBrush(QColor::fromHsv((kind * 36) % 360, 160, 240));
    p.drawEllipse(QRect(12, 12, 232, 232));
    p.setPen(QPen(Qt::black, 14));
    for (int i = 0; i <= kind % 4; ++i)
        p.drawLine(70 + i * 40, 70, 70 + i * 40, 186);
    p.end();
    return png(image);
}

struct ZoneShape
{
    QString name;
    QString keyText;
    VanrikColor colour;
    QPolygonF points; // storage coordinates
};

struct ElementShape
{
    QPointF position; // storage coordinates
    QString number;
    int type;
};

struct Generated
{
    std::unique_ptr<ProjectModel> model;
    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
    std::shared_ptr<Floor> floor;
    QByteArray raster;
    QVector2D scale;
    QSizeF page;
    std::vector<ZoneShape> zones;
    std::vector<ElementShape> elements;
    std::vector<QImage> icons;

    Generated()
    {
        model = std::make_unique<ProjectModel>(workDir().filePath(QStringLiteral("bench.vanrik")));
        model->initialize(true);
        floor = model->restore(true);
        floor->SetShortName(QStringLiteral("EG"));
        raster = planRaster();
        runSync(floor->SetBackgroundImage(raster));
        floor->SetPaperSizeMM(QVector2D(594, 841));
        scale = PdfRenderer::PageScale(*floor);
        page = PdfRenderer::GetPDFPageDimensions(*floor, QVector2D()).SizeInPoints();
        const QVector2D extent = floor->Dimensions();

        std::vector<std::shared_ptr<PlanElementType>> types;
        for (int k = 0; k < 10; ++k) {
            const QByteArray bytes = icon(k);
            icons.push_back(QImage::fromData(bytes));
            std::shared_ptr<PlanElementType> type;
            if (k < 6) {
                auto t = sensorType(QStringLiteral("S%1").arg(k));
                t->setIcon(std::make_shared<VanrikImage>(bytes));
                runSync(model->types->InsertSensorType(t));
                type = t;
            } else {
                auto t = actorType(QStringLiteral("A%1").arg(k));
                t->setIcon(std::make_shared<VanrikImage>(bytes));
                runSync(model->types->InsertActorType(t, QStringLiteral("Kategorie")));
                type = t;
            }
            types.push_back(type);
        }

        const double cellW = double(extent.x()) / kZoneColumns;
        const double cellH = double(extent.y()) / kZoneRows;
        int number = 0;
        for (int row = 0; row < kZoneRows; ++row) {
            for (int column = 0; column < kZoneColumns; ++column) {
                const int index = row * kZoneColumns + column;
                const QPointF origin(column * cellW, row * cellH);
                // An L-shaped room of six corners.
                const QPolygonF shape {QPointF(8, 8), QPointF(cellW - 8, 8), QPointF(cellW - 8, cellH / 2),
                                       QPointF(cellW / 2, cellH / 2), QPointF(cellW / 2, cellH - 8),
                                       QPointF(8, cellH - 8)};
                auto zone = std::make_shared<Zone>(QStringLiteral("BA %1").arg(index + 1, 3, 10, QLatin1Char('0')));
                zone->SetDescription(QStringLiteral("Raum %1").arg(index + 1));
                zone->SetZoneColor(VanrikColor(std::uint8_t((index * 53) % 256), std::uint8_t((index * 97) % 256),
                                               std::uint8_t((index * 31) % 256), 96));
                auto area = zone->AddNewZoneArea(floor, QVector2D(origin));
                QList<QVector2D> points;
                for (const QPointF& p : shape)
                    points << QVector2D(p);
                area->SetPoints(points);
                runSync(model->zones->AddZone(zone));
                // The key names the zones as the project asks.
                const bool longNames = model->project->Project()->ShowDescriptionInPlanIndex();
                zones.push_back({zone->Name(), longNames ? zone->LongName() : zone->Name(), zone->ZoneColor(),
                                 shape.translated(origin)});

                for (int e = 0; e < kElementsPerZone; ++e) {
                    const QPointF at = origin + QPointF(20 + (e % 5) * (cellW / 2 - 40) / 5, 30 + (e / 5) * cellH / 5);
                    const int type = e < 7 ? e % 6 : 6 + (e % 4);
                    std::shared_ptr<PlanElement> element;
                    if (type < 6)
                        element = std::make_shared<Sensor>(std::static_pointer_cast<Sensortype>(types[type]));
                    else
                        element = std::make_shared<Actor>(std::static_pointer_cast<Actortype>(types[type]));
                    const QString text = QString::number(++number);
                    element->setNumber(text);
                    element->SetPosition(floor, QVector2D(at), model->zones.get());
                    runSync(model->elements->AddElement(element, true, true));
                    elements.push_back({at, text, type});
                }
            }
        }
        ProjectModel::settle();
    }

    std::shared_ptr<PdfRenderer> renderer() const
    {
        return std::make_shared<PdfRenderer>(settings, model->project, model->zones, model->elements, model->floors,
                                             model->projectInfo, nullptr, nullLogger());
    }
};

Generated& generated()
{
    static Generated g;
    return g;
}

PDFExportOptions options(bool grey)
{
    PDFExportOptions o;
    o.OptimiseOutput = grey;
    o.ShowDate = o.ShowZoneKey = o.OutputZones = o.OutputSensors = o.OutputActuators = o.ShowZoneLabels = true;
    o.NewExportMode = false;
    return o;
}

void BM_PlanPdfExport(benchmark::State& state)
{
    auto& g = generated();
    const bool grey = state.range(0) == 1;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        auto renderer = g.renderer();
        runSync(renderer->RenderExportPDF({}, {g.floor}, &out, options(grey),
                                          DateTime(2024, 3, 5, 9, 30, 0, 0, DateTimeKind::Local)));
        bytes = out.size();
    }
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetLabel("peer=BM_BareQPdfWriter");
}

QPointF scaled(const QPointF& p, const QVector2D& scale)
{
    return QPointF(p.x() * double(scale.x()), p.y() * double(scale.y()));
}

void text(QPainter& p, const QFont& font, const QString& value, QPointF at, bool centred)
{
    const QFontMetricsF metrics(font, p.device());
    if (centred)
        at.rx() -= metrics.horizontalAdvance(value) / 2;
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), value);
}

QColor colour(const VanrikColor& c, bool withAlpha)
{
    return QColor(c.R, c.G, c.B, withAlpha ? c.A : 255);
}

// What a program that only wants this picture on paper does with QPdfWriter and QPainter.
void BM_BareQPdfWriter(benchmark::State& state)
{
    auto& g = generated();
    const bool grey = state.range(0) == 1;
    QFont label(QStringLiteral("Liberation Sans"));
    label.setPointSizeF(6.75);
    QFont key(QStringLiteral("Liberation Sans"));
    key.setPointSizeF(7.5);
    QFont keyTitle = key;
    keyTitle.setBold(true);
    QFont zoneLabel(QStringLiteral("Liberation Sans"));
    zoneLabel.setPointSizeF(9);
    QFont date(QStringLiteral("Liberation Sans"));
    date.setPointSizeF(14);
    date.setBold(true);
    // A plan of this size is beyond Qt's default decoding limit of 256 MB.
    QImageReader::setAllocationLimit(0);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&out);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(g.page, QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&writer);
            QImage plan = QImage::fromData(g.raster);
            if (plan.isNull()) {
                state.SkipWithError("the plan cannot be decoded");
                return;
            }
            if (grey)
                plan = plan.convertToFormat(QImage::Format_Grayscale8);
            p.drawImage(QRectF(QPointF(0, 0), g.page), plan);

            // The key, then the zones with their labels.
            const QPointF o(67.5, 87.75);
            const QFontMetricsF keyMetrics(key, p.device());
            double total = 0;
            std::vector<double> widths;
            for (const auto& z : g.zones) {
                widths.push_back(std::max(37.5, keyMetrics.horizontalAdvance(z.keyText) + 7.5));
                total += widths.back();
            }
            p.setPen(QPen(Qt::black, 1.0));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(o + QPointF(0.75, 0.75), o + QPointF(std::max(110.0, total), 52.5)));
            text(p, keyTitle, QStringLiteral("Auslösebereichslegende"), o + QPointF(3.75, 3), false);
            double x = 0;
            for (std::size_t i = 0; i < g.zones.size(); ++i) {
                p.setPen(QPen(colour(g.zones[i].colour, false), 0.75));
                p.setBrush(colour(g.zones[i].colour, true));
                p.drawRect(QRectF(o + QPointF(x + (widths[i] - 30) / 2, 16.5), QSizeF(30, 15)));
                text(p, key, g.zones[i].keyText, QPointF(o.x() + x + widths[i] / 2, o.y() + 33), true);
                x += widths[i];
            }
            const QFontMetricsF labelMetrics(zoneLabel, p.device());
            for (const auto& z : g.zones) {
                QPolygonF polygon;
                for (const QPointF& point : z.points)
                    polygon << scaled(point, g.scale);
                p.setPen(QPen(colour(z.colour, false), 1.5));
                p.setBrush(colour(z.colour, true));
                p.drawPolygon(polygon, Qt::WindingFill);
                const QPointF anchor = polygon.boundingRect().center() + QPointF(0, 18.75);
                const double w = labelMetrics.horizontalAdvance(z.name);
                p.setPen(QPen(colour(z.colour, false), 0.75));
                p.setBrush(Qt::white);
                p.drawRoundedRect(QRectF(anchor.x() - w / 2 - 3, anchor.y(), w + 6, labelMetrics.height() + 3), 3, 3);
                text(p, zoneLabel, z.name, anchor + QPointF(0, 1.5), true);
            }

            // The elements: icon, number box, number.
            const QFontMetricsF numberMetrics(label, p.device());
            for (const auto& e : g.elements) {
                const QPointF at = scaled(e.position, g.scale) - QPointF(12, 9.75);
                p.drawImage(QRectF(at, QSizeF(24, 24)), g.icons[std::size_t(e.type)]);
                const double w = numberMetrics.horizontalAdvance(e.number);
                p.setPen(QPen(Qt::black, 0.75));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(at.x() + 12 - (w / 2 + 1.5), at.y() + 29.25, w + 3, numberMetrics.height() + 1.5));
                text(p, label, e.number, QPointF(at.x() + 12, at.y() + 30), true);
            }
            text(p, date, QStringLiteral("Matrix-Stand: 05.03.2024"), QPointF(87.75, 50), false);
        }
        bytes = out.size();
    }
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_PlanPdfExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_BareQPdfWriter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
