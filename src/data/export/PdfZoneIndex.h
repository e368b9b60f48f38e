#pragma once

#include "data/export/PdfIndex.h"

#include <QPointF>

namespace vanrik {

class IFloorRepository;
class IZoneRepository;
class Zone;

// The zone section of the legend: per floor, every zone with its colour and long name.
class PdfZoneIndex : public PdfIndex
{
public:
    PdfZoneIndex(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
                 std::shared_ptr<IClock> clock, std::shared_ptr<IZoneRepository> zones,
                 std::shared_ptr<IFloorRepository> floors);

    // Draws the section from y on, adding pages as needed; the painter then draws on the last page.
    void PrintIndexPageContent(PdfDocument* document, QPainter* painter, double y, bool withHeader);
    // A 24 x 24 swatch with its top left at the point.
    static void DrawZoneRect(QPainter& painter, const Zone& zone, const QPointF& point);
    // A new page with the continuation header; returns the cursor below it.
    QPointF AddPageBreak(PdfDocument& document);

private:
    friend class PdfElementTypeIndex;

    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<IFloorRepository> m_floors;
    QFont m_floorFont;
};

} // namespace vanrik
