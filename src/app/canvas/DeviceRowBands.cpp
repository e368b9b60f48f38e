#include "app/canvas/DeviceRowBands.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace vanrik {

void DeviceRowBands::Paint(QPainter* painter, const QRectF& bounds, const std::function<void()>& draw)
{
    const QTransform transform = painter->worldTransform();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Band edges are whole logical rows; only with a whole pixel ratio are they whole device rows too. Other
    // engines (a printer, a vector file) have no hand-off and would only store each shape once per band.
    const bool raster = painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
    if (!raster || transform.type() > QTransform::TxScale || ratio != std::floor(ratio)) {
        draw();
        return;
    }
    QRect extent = transform.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (painter->hasClipping())
        extent &= transform.mapRect(painter->clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    extent &= painter->window();
    if (extent.isEmpty())
        return;
    const int rows = std::max(1, kRows / int(ratio));
    if (extent.height() <= rows) {
        draw();
        return;
    }
    for (int y = extent.top(); y <= extent.bottom(); y += rows) {
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->setClipRect(QRect(extent.left(), y, extent.width(), rows), Qt::IntersectClip);
        painter->setWorldTransform(transform);
        draw();
        painter->restore();
    }
}

} // namespace vanrik
