#include "data/export/PdfRenderer.h"

#include "data/database/IFloorDatabaseService.h"
#include "data/export/PdfDocumentFinisher.h"
#include "data/export/PdfDrawingExtensions.h"
#include "data/export/PdfLibraryInitializer.h"
#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/FloorTiles.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/strings/Resources.h"
#include "utility/ConvexHull.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"
#include "utility/PointCalculations.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// The stored page is used as the page when it is this close to the paper, in millimetres.
constexpr double kPaperTolerance = 0.2;

QColor opaque(const VanrikColor& color)
{
    return QColor(color.R, color.G, color.B);
}

QPointF scaled(const QVector2D& point, const QVector2D& scale)
{
    return QPointF(double(point.x() * scale.x()), double(point.y() * scale.y()));
}

QString unitText(PdfRenderer::LengthUnit unit)
{
    switch (unit) {
    case PdfRenderer::LengthUnit::Inch:
        return QStringLiteral("in");
    case PdfRenderer::LengthUnit::Millimetre:
        return QStringLiteral("mm");
    case PdfRenderer::LengthUnit::Point:
        break;
    }
    return QStringLiteral("pt");
}

// A page of drawing plus the queued progress; the sink runs on the thread that started the export.
void post(const std::function<void(int)>& progress, int value)
{
    if (!progress)
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [progress, value] { progress(value); },
                              Qt::QueuedConnection);
}

} // namespace

QSizeF PdfRenderer::PDFPageDimensions::SizeInPoints() const
{
    switch (Unit) {
    case LengthUnit::Inch:
        return QSizeF(Width * 72.0, Height * 72.0);
    case LengthUnit::Millimetre:
        return QSizeF(Width * kPointsPerMillimetre, Height * kPointsPerMillimetre);
    case LengthUnit::Point:
        break;
    }
    return QSizeF(Width, Height);
}

QString PdfRenderer::PDFPageDimensions::ToString() const
{
    return QStringLiteral("PDFPageDimensions { Orientation = %1, Width = %2%3, Height = %4%3 }")
        .arg(Orientation == QPageLayout::Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"))
        .arg(Width)
        .arg(unitText(Unit))
        .arg(Height);
}

PdfRenderer::PdfRenderer(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
                         std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IElementRepository> elements,
                         std::shared_ptr<IFloorRepository> floors, std::shared_ptr<IProjectInfo> projectInfo,
                         std::shared_ptr<IFloorDatabaseService> floorData, std::shared_ptr<ILogger> logger)
    : PdfRendererBase(std::move(settings), std::move(projects)),
      m_zones(std::move(zones)),
      m_elements(std::move(elements)),
      m_floors(std::move(floors)),
      m_projectInfo(std::move(projectInfo)),
      m_floorData(std::move(floorData)),
      m_logger(std::move(logger))
{
    PdfLibraryInitializer::EnsureInitialized();
    m_elementLabelFont = PdfDrawingExtensions::ArialFont(6.75, false);
    m_zoneKeyFont = PdfDrawingExtensions::ArialFont(7.5, false);
    m_zoneKeyTitleFont = PdfDrawingExtensions::ArialFont(7.5, true);
    m_zoneLabelFont = PdfDrawingExtensions::ArialFont(9, false);
    m_dateFont = PdfDrawingExtensions::ArialFont(14, true);
    m_titleFont = PdfDrawingExtensions::ArialFont(20, true);
}

PdfRenderer::PDFPageDimensions PdfRenderer::GetPDFPageDimensions(const Floor& floor, const QVector2D& canvas)
{
    const QVector2D paper = floor.PaperSizeMM();
    if (paper.x() == 0 && paper.y() == 0)
        return {QPageLayout::Landscape, double(canvas.x()) / 96.0, double(canvas.y()) / 96.0, LengthUnit::Inch};
    return {paper.x() > paper.y() ? QPageLayout::Landscape : QPageLayout::Portrait, double(paper.x()),
            double(paper.y()), LengthUnit::Millimetre};
}

QVector2D PdfRenderer::PageScale(const Floor& floor)
{
    QVector2D base(1.0f, 1.0f);
    const QVector2D paper = floor.PaperSizeMM();
    if (!(paper.x() == 0 && paper.y() == 0)) {
        const Matrix3x2& m = floor.StorageToCanvasMatrix();
        base = QVector2D(m.M11 + m.M21 + m.M31, m.M12 + m.M22 + m.M32);
    }
    return base * 72.0f / 96.0f;
}

QCoro::Task<std::vector<PdfRenderer::FloorSnapshot>> PdfRenderer::TakeSnapshots(QList<std::shared_ptr<Floor>> floors,
                                                                                 PDFExportOptions options)
{
    const std::pair<float, float> canvasSize = m_floors->GetCanvasDimensions();
    const QVector2D canvas(canvasSize.first, canvasSize.second);
    const std::shared_ptr<Project> project = m_projects ? m_projects->Project() : nullptr;
    const bool longNamesInKey = !project || project->ShowDescriptionInPlanIndex();
    QHash<const PlanElementType*, QImage> icons;

    std::vector<FloorSnapshot> result;
    for (const std::shared_ptr<Floor>& floor : floors) {
        FloorSnapshot s;
        s.Id = floor->Id();
        s.PaperSizeMM = floor->PaperSizeMM();
        s.Scale = PageScale(*floor);
        s.Dimensions = GetPDFPageDimensions(*floor, canvas);
        if (floor->RawPlan())
            s.Raster = floor->RawPlan()->RawData();
        s.RasterSize = floor->Dimensions();
        if (options.NewExportMode && !options.OptimiseOutput && m_floorData)
            s.Pdf = co_await floor->GetPDF(*m_floorData);

        for (const std::shared_ptr<Zone>& zone : m_zones->GetList(floor.get())) {
            ZoneSnapshot z;
            z.Name = zone->Name();
            z.KeyText = longNamesInKey ? zone->LongName() : zone->Name();
            z.OrderKey = CommonStringFormatters::ToOrderable(zone->Name());
            z.Color = zone->ZoneColor();
            for (const std::shared_ptr<ZoneArea>& area : zone->GetZoneAreas(floor.get()))
                z.Areas.push_back({area->OriginStorage(), area->StoragePoints(), area->ManualZonePositionStorage(),
                                   area->LabelAlwaysHidden()});
            s.Zones.push_back(std::move(z));
        }
        for (const auto& element : m_elements->GetElementsOnFloor(floor.get())) {
            ElementSnapshot e;
            e.IsSensor = dynamic_cast<const Sensor*>(element.get()) != nullptr;
            e.IsActuator = dynamic_cast<const Actor*>(element.get()) != nullptr;
            e.Position = element->GetPosition(floor.get());
            e.Number = element->Number().value_or(QString());
            if (const auto& type = element->ElementType()) {
                auto it = icons.find(type.get());
                if (it == icons.end())
                    it = icons.insert(type.get(), LoadIcon(*type));
                e.Icon = *it;
            }
            s.Elements.push_back(std::move(e));
        }
        result.push_back(std::move(s));
    }
    co_return result;
}

QFuture<PdfRenderer::RenderOutcome> PdfRenderer::StartRender(std::shared_ptr<const std::vector<FloorSnapshot>> floors,
                                                              PDFExportOptions options, DateTime date,
                                                              std::function<void(int)> progress,
                                                              PdfDocumentInfo info) const
{
    // Kept out of the coroutine: the compiler mishandles lambdas with captured containers in coroutine frames.
    return QtConcurrent::run([this, floors, options, date, progress, info] {
        RenderOutcome outcome;
        try {
            outcome.Pdf = Render(*floors, options, date, [&progress](int value) { post(progress, value); }, info);
        } catch (...) {
            outcome.Failure = std::current_exception();
        }
        return outcome;
    });
}

QCoro::Task<bool> PdfRenderer::RenderExportPDF(std::function<void(int)> progress, QList<std::shared_ptr<Floor>> floors,
                                               QIODevice* output, PDFExportOptions options,
                                               std::optional<DateTime> date)
{
    if (!output)
        throw ArgumentNullError(QStringLiteral("outputStream"));
    const DateTime when = date ? *date : DateTime::fromQDateTime(QDateTime::currentDateTime());
    std::vector<FloorSnapshot> taken = co_await TakeSnapshots(floors, options);
    auto snapshots = std::make_shared<const std::vector<FloorSnapshot>>(std::move(taken));
    if (progress)
        progress(5);
    // The project's properties are read here, not on the worker, where the user may be changing them.
    QFuture<RenderOutcome> running = StartRender(snapshots, options, when, progress, DocumentInfo());
    const RenderOutcome outcome = co_await running;
    if (outcome.Failure)
        std::rethrow_exception(outcome.Failure);
    if (!outcome.Pdf.isEmpty() && output->write(outcome.Pdf) != outcome.Pdf.size())
        throw IOError(QStringLiteral("The PDF could not be written: %1").arg(output->errorString()));
    co_return true;
}

std::optional<PdfDocumentFinisher::Background> PdfRenderer::PlanBackground(const FloorSnapshot& floor,
                                                                           PDFExportOptions options) const
{
    if (!options.NewExportMode || options.OptimiseOutput || !floor.Pdf)
        return std::nullopt;
    const auto revert = [&](const QString& message) -> std::optional<PdfDocumentFinisher::Background> {
        if (m_logger)
            m_logger->LogError(
                QStringLiteral("Error loading background PDF for floor {Id}: {Message}. Reverting to blank page."),
                {floor.Id ? QVariant(*floor.Id) : QVariant(), message});
        return std::nullopt;
    };
    const std::optional<QSizeF> stored = PdfDocumentFinisher::FirstPageSize(*floor.Pdf);
    if (!stored)
        return revert(QStringLiteral("The stored PDF has no readable page."));
    const double widthMM = stored->width() / kPointsPerMillimetre;
    const double heightMM = stored->height() / kPointsPerMillimetre;
    // Page boxes hold points with a few decimals: a page 0.2 mm off reads back a hair below 0.2.
    const auto close = [](double a, double b) { return std::abs(a - b) < kPaperTolerance - 1e-6; };
    const bool matches =
        close(widthMM, double(floor.PaperSizeMM.x())) && close(heightMM, double(floor.PaperSizeMM.y()));
    // A stored page whose content does not decode cannot be drawn scaled; the page gets the raster instead, and
    // the other floors are exported all the same.
    if (!matches) {
        if (const std::optional<QString> failure = PdfDocumentFinisher::FormFailure(*floor.Pdf))
            return revert(*failure);
    }
    return PdfDocumentFinisher::Background {*floor.Pdf, matches};
}

QByteArray PdfRenderer::Render(const std::vector<FloorSnapshot>& floors, PDFExportOptions options,
                               const DateTime& date, const std::function<void(int)>& pageDone,
                               const PdfDocumentInfo& info) const
{
    if (floors.empty())
        return {};
    auto document = std::make_unique<PdfDocument>(info);
    double running = 10.0;
    for (const FloorSnapshot& floor : floors) {
        QPainter& painter = document->AddPage(floor.Dimensions.SizeInPoints());
        std::optional<PdfDocumentFinisher::Background> background = PlanBackground(floor, options);
        const bool hasBackground = background.has_value();
        if (background)
            document->SetBackground(document->PageCount() - 1, std::move(*background));
        RenderPage(painter, hasBackground, floor, options, date);
        running += 90.0 / double(floors.size());
        if (pageDone)
            pageDone(int(running));
    }
    return document->Finish();
}

void PdfRenderer::RenderPage(QPainter& painter, bool hasBackground, const FloorSnapshot& floor,
                             PDFExportOptions options, const DateTime& date) const
{
    if (!hasBackground)
        RenderBackgroundPlan(options.OptimiseOutput, floor, painter);
    RenderZones(options, options.ShowZoneKey, floor, painter);
    for (const ElementSnapshot& element : floor.Elements)
        RenderPlanElement(element, painter, floor.Scale, options);
    if (options.ShowDate) {
        const QString text = QStringLiteral("Matrix-Stand: ")
            + DotNetFormat::formatShortDate(date, Resources::IsEnglishCulture());
        PdfDrawingExtensions::DrawString(painter, text, m_dateFont, QPointF(87.75, 60),
                                         Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (m_projectInfo && m_projectInfo->InQuilletMode())
        PdfDrawingExtensions::DrawString(painter, QStringLiteral("Sicherheitstechnisches Steuerungskonzept sSk"),
                                         m_titleFont, QPointF(87.75, 78.75), Qt::AlignLeft | Qt::AlignVCenter);
}

void PdfRenderer::RenderBackgroundPlan(bool optimise, const FloorSnapshot& floor, QPainter& painter) const
{
    if (floor.Raster.isEmpty())
        return;
    const QRectF target(0, 0, double(floor.RasterSize.x() * floor.Scale.x()),
                        double(floor.RasterSize.y() * floor.Scale.y()));
    // The floor's own decoder: a large plan (an A1 sheet at 300 DPI is 280 MB of pixels) is beyond what the
    // generic image reader allocates by default.
    QImage image = FloorTiles::DecodeRaster(floor.Raster);
    if (optimise) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            FloorTiles::ConvertToGrayscale(image.scanLine(y), image.width());
    }
    painter.drawImage(target, image);
}

void PdfRenderer::RenderZones(PDFExportOptions options, bool showKey, const FloorSnapshot& floor,
                              QPainter& painter) const
{
    if (!options.OutputZones)
        return;
    if (showKey) {
        std::vector<const ZoneSnapshot*> ordered;
        for (const ZoneSnapshot& zone : floor.Zones)
            ordered.push_back(&zone);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const ZoneSnapshot* a, const ZoneSnapshot* b) { return a->OrderKey < b->OrderKey; });
        const QPointF origin(67.5, 87.75);
        RenderZoneKey(painter, ordered, origin, floor.Dimensions.SizeInPoints().width() - origin.x());
    }
    for (const ZoneSnapshot& zone : floor.Zones) {
        const QBrush fill(PdfDrawingExtensions::ToXColor(zone.Color));
        for (const ZoneAreaSnapshot& area : zone.Areas) {
            if (area.Points.size() < 2)
                continue;
            QPolygonF polygon;
            polygon.reserve(area.Points.size());
            for (const QVector2D& p : area.Points)
                polygon << scaled(p + area.Origin, floor.Scale);
            painter.setPen(QPen(opaque(zone.Color), 1.5));
            painter.setBrush(fill);
            painter.drawPolygon(polygon, Qt::WindingFill);
            if (options.ShowZoneLabels)
                DrawZoneAreaLabel(painter, zone, area, QPen(opaque(zone.Color), 0.75), floor.Scale);
        }
    }
}

void PdfRenderer::DrawZoneAreaLabel(QPainter& painter, const ZoneSnapshot& zone, const ZoneAreaSnapshot& area,
                                    const QPen& pen, const QVector2D& scale) const
{
    if (area.LabelAlwaysHidden)
        return;
    const QFontMetricsF metrics(m_zoneLabelFont, painter.device());
    const double w = metrics.horizontalAdvance(zone.Name);
    const double h = metrics.height();
    QPointF anchor;
    double offset = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    if (area.ManualLabelPosition) {
        anchor = scaled(*area.ManualLabelPosition, scale);
    } else {
        QList<QVector2D> hull = ConvexHull::ComputeConvexHull(area.Points);
        if (hull.isEmpty())
            hull = area.Points;
        QVector2D centre = PointCalculations::Center(hull);
        if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) {
            // A hull without area (all points on one line): the middle of its points.
            centre = QVector2D();
            for (const QVector2D& p : hull)
                centre += p;
            centre /= float(hull.size());
        }
        anchor = scaled(area.Origin + centre, scale) + QPointF(0, 18.75);
        offset = w / 2;
        alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(anchor.x() - offset - 3, anchor.y(), w + 6, h + 3), 3, 3);
    PdfDrawingExtensions::DrawString(painter, zone.Name, m_zoneLabelFont, QPointF(anchor.x(), anchor.y() + 1.5),
                                     alignment);
}

void PdfRenderer::RenderZoneKey(QPainter& painter, const std::vector<const ZoneSnapshot*>& zones,
                                const QPointF& origin, double right) const
{
    // A further row of entries adds this much to the frame.
    constexpr double kRowPitch = 36.0;
    const QFontMetricsF metrics(m_zoneKeyFont, painter.device());
    const double room = right - origin.x();
    struct Entry
    {
        double x;
        int row;
        double width;
    };
    std::vector<Entry> entries;
    double x = 0;
    double widest = 0;
    int row = 0;
    for (const ZoneSnapshot* zone : zones) {
        const double width = std::max(37.5, metrics.horizontalAdvance(zone->KeyText) + 7.5);
        if (x > 0 && x + width > room) {
            ++row;
            x = 0;
        }
        entries.push_back({x, row, width});
        x += width;
        widest = std::max(widest, x);
    }
    const double frameWidth = zones.empty() ? 180.0 : std::max(110.0, widest);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(origin + QPointF(0.75, 0.75), origin + QPointF(frameWidth, 52.5 + row * kRowPitch)));
    PdfDrawingExtensions::DrawString(painter, Resources::Text(u"PdfRenderer_TriggerAreaLegend"), m_zoneKeyTitleFont,
                                     origin + QPointF(3.75, 3));
    if (zones.empty()) {
        PdfDrawingExtensions::DrawString(painter, Resources::Text(u"PdfRenderer_NoTriggerAreas"), m_zoneKeyFont,
                                         origin + QPointF(3.75, 15));
        return;
    }
    for (size_t i = 0; i < zones.size(); ++i) {
        const Entry& entry = entries[i];
        const double dy = entry.row * kRowPitch;
        painter.setPen(QPen(opaque(zones[i]->Color), 0.75));
        painter.setBrush(PdfDrawingExtensions::ToXColor(zones[i]->Color));
        painter.drawRect(QRectF(origin + QPointF(entry.x + (entry.width - 30) / 2, 16.5 + dy), QSizeF(30, 15)));
        PdfDrawingExtensions::DrawString(painter, zones[i]->KeyText, m_zoneKeyFont,
                                         QPointF(origin.x() + entry.x + entry.width / 2, origin.y() + 33 + dy),
                                         Qt::AlignHCenter | Qt::AlignTop);
    }
}

void PdfRenderer::RenderPlanElement(const ElementSnapshot& element, QPainter& painter, const QVector2D& scale,
                                    PDFExportOptions options) const
{
    if (!((element.IsSensor && options.OutputSensors) || (element.IsActuator && options.OutputActuators)))
        return;
    const QPointF p = scaled(element.Position, scale) - QPointF(12, 9.75);
    DrawIcon(painter, element.Icon, p);
    const QFontMetricsF metrics(m_elementLabelFont, painter.device());
    const double w = metrics.horizontalAdvance(element.Number);
    const double h = metrics.height();
    painter.setPen(QPen(Qt::black, 0.75));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(p.x() + 12 - (w / 2 + 1.5), p.y() + 29.25, w + 3, h + 1.5));
    PdfDrawingExtensions::DrawString(painter, element.Number, m_elementLabelFont, QPointF(p.x() + 12, p.y() + 30),
                                     Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace vanrik
