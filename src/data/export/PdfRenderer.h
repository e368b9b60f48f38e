#pragma once

#include "data/export/PDFExportOptions.h"
#include "data/export/PdfRendererBase.h"
#include "data/model/VanrikColor.h"
#include "utility/DateTime.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QFont>
#include <QFuture>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QVector2D>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class Floor;
class IElementRepository;
class IFloorDatabaseService;
class IFloorRepository;
class ILogger;
class IProjectInfo;
class IZoneRepository;

// Prints floors as a PDF, one page per floor at its paper size: the plan (the stored PDF page as vectors, or the
// raster), zones with labels and a key, the elements' icons with their numbers, a date line and a title line.
class PdfRenderer : public PdfRendererBase
{
public:
    enum class LengthUnit { Point, Inch, Millimetre };

    struct PDFPageDimensions
    {
        QPageLayout::Orientation Orientation = QPageLayout::Portrait;
        double Width = 0;
        double Height = 0;
        LengthUnit Unit = LengthUnit::Point;

        QSizeF SizeInPoints() const;
        QString ToString() const;
        bool operator==(const PDFPageDimensions&) const = default;
    };

    // What one page needs, read on the calling thread so that the drawing can run on a worker.
    struct ZoneAreaSnapshot
    {
        QVector2D Origin;
        QList<QVector2D> Points;
        std::optional<QVector2D> ManualLabelPosition;
        bool LabelAlwaysHidden = false;
    };
    struct ZoneSnapshot
    {
        QString Name;
        QString KeyText;
        QString OrderKey;
        VanrikColor Color;
        std::vector<ZoneAreaSnapshot> Areas;
    };
    struct ElementSnapshot
    {
        bool IsSensor = false;
        bool IsActuator = false;
        QVector2D Position;
        QString Number;
        QImage Icon;
    };
    struct FloorSnapshot
    {
        std::optional<qint64> Id;
        QVector2D PaperSizeMM;
        QVector2D Scale;
        PDFPageDimensions Dimensions;
        QByteArray Raster;
        QVector2D RasterSize;
        std::optional<QByteArray> Pdf;
        std::vector<ZoneSnapshot> Zones;
        std::vector<ElementSnapshot> Elements;
    };

    PdfRenderer(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
                std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IElementRepository> elements,
                std::shared_ptr<IFloorRepository> floors, std::shared_ptr<IProjectInfo> projectInfo,
                std::shared_ptr<IFloorDatabaseService> floorData, std::shared_ptr<ILogger> logger);

    // Writes one page per floor to the output (left open); nothing is written for no floors. Progress 5, then up
    // to 100, is queued to the calling thread's event loop. The drawing runs on a worker.
    QCoro::Task<bool> RenderExportPDF(std::function<void(int)> progress, QList<std::shared_ptr<Floor>> floors,
                                      QIODevice* output, PDFExportOptions options, std::optional<DateTime> date);

    static PDFPageDimensions GetPDFPageDimensions(const Floor& floor, const QVector2D& canvasDimensions);
    // Points per plan pixel.
    static QVector2D PageScale(const Floor& floor);

    QCoro::Task<std::vector<FloorSnapshot>> TakeSnapshots(QList<std::shared_ptr<Floor>> floors,
                                                          PDFExportOptions options);
    // Worker-safe: draws the snapshots into a document of that information and returns the finished PDF (empty
    // for no floors). The callback gets the running percentage after each page.
    QByteArray Render(const std::vector<FloorSnapshot>& floors, PDFExportOptions options, const DateTime& date,
                      const std::function<void(int)>& pageDone, const PdfDocumentInfo& info) const;

private:
    struct RenderOutcome
    {
        QByteArray Pdf;
        std::exception_ptr Failure;
    };
    QFuture<RenderOutcome> StartRender(std::shared_ptr<const std::vector<FloorSnapshot>> floors,
                                       PDFExportOptions options, DateTime date, std::function<void(int)> progress,
                                       PdfDocumentInfo info) const;

    void RenderPage(QPainter& painter, bool hasBackground, const FloorSnapshot& floor, PDFExportOptions options,
                    const DateTime& date) const;
    void RenderBackgroundPlan(bool optimise, const FloorSnapshot& floor, QPainter& painter) const;
    void RenderZones(PDFExportOptions options, bool showKey, const FloorSnapshot& floor, QPainter& painter) const;
    void DrawZoneAreaLabel(QPainter& painter, const ZoneSnapshot& zone, const ZoneAreaSnapshot& area, const QPen& pen,
                           const QVector2D& scale) const;
    // The key's entries run left to right and continue on a further row where the next one would pass `right`
    // (the page's right edge less the key's margin), so that every zone of the floor shows on the page.
    void RenderZoneKey(QPainter& painter, const std::vector<const ZoneSnapshot*>& zones, const QPointF& origin,
                       double right) const;
    void RenderPlanElement(const ElementSnapshot& element, QPainter& painter, const QVector2D& scale,
                           PDFExportOptions options) const;
    std::optional<PdfDocumentFinisher::Background> PlanBackground(const FloorSnapshot& floor,
                                                                 PDFExportOptions options) const;

    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IFloorDatabaseService> m_floorData;
    std::shared_ptr<ILogger> m_logger;

    QFont m_elementLabelFont;
    QFont m_zoneKeyFont;
    QFont m_zoneKeyTitleFont;
    QFont m_zoneLabelFont;
    QFont m_dateFont;
    QFont m_titleFont;
};

} // namespace vanrik
