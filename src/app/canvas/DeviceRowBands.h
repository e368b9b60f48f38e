#pragma once

#include <QRectF>
#include <functional>

class QPainter;

namespace vanrik {

// Paints a shape a few device rows at a time. The raster engine hands every fill that spans more than about a
// hundred rows to its worker threads and waits for them; for the many mid-sized translucent fills of a plan that
// hand-off costs several times the fill itself. Every device row still belongs to exactly one band, so the
// picture is the same as one plain paint.
class DeviceRowBands
{
public:
    // Stays below the engine's threshold even where a shape has two spans per row.
    static constexpr int kRows = 40;

    // Calls `draw` once per band of the item-coordinate rectangle `bounds` (widened by a pixel for pens and
    // rounding), clipped to that band; once and unclipped where the transform rotates or shears, the device
    // has a fractional pixel ratio or the painter is not the raster engine.
    static void Paint(QPainter* painter, const QRectF& bounds, const std::function<void()>& draw);
};

} // namespace vanrik
