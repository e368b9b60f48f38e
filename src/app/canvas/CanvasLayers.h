#pragma once

#include <QtGlobal>

namespace vanrik {

// Stacking order of everything on the plan scene, bottom to top. One place, so the element, zone and flag
// painters never fight over z-values.
struct CanvasLayers
{
    static constexpr qreal kPaper = -30;
    static constexpr qreal kPlanTiles = -20;          // plan frame and tiles
    static constexpr qreal kZoneBandBottom = 0;       // zones lie in (0, 1], see ZoneZ
    static constexpr qreal kElementSymbols = 9;       // one item painting every element's symbol
    static constexpr qreal kElements = 10;
    static constexpr qreal kElementAdorners = 11;     // connection bubbles, equality marks, system outlines
    static constexpr qreal kFlags = 20;
    static constexpr qreal kZoneAdorners = 30;        // corner markers and zone labels
    static constexpr qreal kPreview = 40;             // zone-drawing lines and rectangle
    static constexpr qreal kMarker = 50;

    // Smaller zones above larger ones at any size, so an inner zone (and what lies in it) stays reachable.
    static constexpr qreal ZoneZ(double area)
    {
        return kZoneBandBottom + 1.0 / (1.0 + (area < 0 ? 0 : area));
    }
};

} // namespace vanrik
