#pragma once

#include "app/canvas/PlanTiles.h"

#include <QGraphicsItem>

namespace vanrik {

// One plan tile on the scene: draws the copy that matches the current zoom into its canvas rectangle.
class PlanTileItem : public QGraphicsItem
{
public:
    PlanTileItem(PlanTileBitmap bitmap, const QRectF& rect);

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const PlanTileBitmap& Bitmap() const { return m_bitmap; }
    // The copy the last paint used (0: the full tile).
    int LastLevel() const { return m_lastLevel; }

private:
    PlanTileBitmap m_bitmap;
    QRectF m_rect;
    int m_lastLevel = -1;
};

} // namespace vanrik
