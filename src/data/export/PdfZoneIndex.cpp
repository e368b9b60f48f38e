#include "data/export/PdfZoneIndex.h"

#include "data/export/PdfDrawingExtensions.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

PdfZoneIndex::PdfZoneIndex(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
                           std::shared_ptr<IClock> clock, std::shared_ptr<IZoneRepository> zones,
                           std::shared_ptr<IFloorRepository> floors)
    : PdfIndex(std::move(settings), std::move(projects), std::move(clock)),
      m_zones(std::move(zones)),
      m_floors(std::move(floors))
{
    m_floorFont = QFont(QStringLiteral("Arial"));
    m_floorFont.setPointSizeF(9);
    m_floorFont.setBold(true);
}

void PdfZoneIndex::DrawZoneRect(QPainter& painter, const Zone& zone, const QPointF& point)
{
    const VanrikColor color = zone.ZoneColor();
    painter.setPen(QPen(QColor(color.R, color.G, color.B), 1.0));
    painter.setBrush(PdfDrawingExtensions::ToXColor(color));
    painter.drawRect(QRectF(point, QSizeF(24, 24)));
}

QPointF PdfZoneIndex::AddPageBreak(PdfDocument& document)
{
    QPainter& painter = CreateNewA4PortraitPage(document);
    const double end = PrintHeader(1, painter, Resources::Text(u"PdfZoneIndex_HeaderIndex"), QString(), 0, true);
    return QPointF(30, end + 10);
}

void PdfZoneIndex::PrintIndexPageContent(PdfDocument* document, QPainter* painter, double y, bool withHeader)
{
    if (!m_floors)
        throw ArgumentNullError(QStringLiteral("floorRepo"));
    if (!m_zones)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!document)
        throw ArgumentNullError(QStringLiteral("doc"));
    if (!painter)
        throw ArgumentNullError(QStringLiteral("gfx"));
    QPainter& gfx = document->Painter();
    // A section whose heading and first floor would not fit starts on a new page instead of below its bottom.
    if (kPageHeight - (y + 50) < 150)
        y = AddPageBreak(*document).y() - 10;
    QPointF cursor(30, PrintHeader(0, gfx, Resources::Text(u"PdfZoneIndex_Header"),
                                   Resources::Text(u"PdfZoneIndex_HeaderZones"), y, withHeader));
    for (const std::shared_ptr<Floor>& floor : m_floors->AllFloors()) {
        if (kPageHeight - cursor.y() < 150)
            cursor = AddPageBreak(*document);
        PdfDrawingExtensions::DrawString(gfx, floor->ShortName(), m_floorFont, cursor);
        gfx.setPen(QPen(Qt::black, 1.0));
        gfx.drawLine(cursor + QPointF(-5, 11), cursor + QPointF(545, 11));
        cursor.ry() += 18;

        QList<std::shared_ptr<Zone>> zones = m_zones->GetList(floor.get());
        std::vector<std::pair<QString, std::shared_ptr<Zone>>> ordered;
        for (const auto& zone : zones)
            ordered.emplace_back(CommonStringFormatters::ToOrderable(zone->Name()), zone);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int column = 0;
        for (const auto& [key, zone] : ordered) {
            const QPointF origin = cursor + QPointF(column * 275.0, 0);
            DrawZoneRect(gfx, *zone, origin);
            const auto [first, second] = SplitIntoTwoLines(Font(), gfx, zone->LongName(), 220);
            if (second.isEmpty()) {
                PdfDrawingExtensions::DrawString(gfx, first, Font(), origin + QPointF(30, 12),
                                                 Qt::AlignLeft | Qt::AlignVCenter);
            } else {
                PdfDrawingExtensions::DrawString(gfx, first, Font(), origin + QPointF(30, 7),
                                                 Qt::AlignLeft | Qt::AlignVCenter);
                PdfDrawingExtensions::DrawString(gfx, second, Font(), origin + QPointF(30, 19),
                                                 Qt::AlignLeft | Qt::AlignVCenter);
            }
            if (++column == 2) {
                column = 0;
                cursor.ry() += 35;
                if (kPageHeight - cursor.y() < 95)
                    cursor = AddPageBreak(*document);
            }
        }
        if (column == 1)
            cursor.ry() += 35;
        cursor.ry() += 10;
    }
}

} // namespace vanrik
