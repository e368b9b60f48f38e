#include "uicomponents/composition/VisualPainter.h"

#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/ShapeVisual.h"
#include "uicomponents/composition/SpriteShape.h"

#include <QPainter>

namespace vanrik {

namespace {

bool collapsed(const QTransform& t)
{
    // A scale of 0 along an axis draws nothing.
    return t.determinant() == 0;
}

void paintShape(QPainter& painter, const CompositionShape& shape, const QTransform& parent)
{
    const QTransform world = shape.LocalTransform() * parent;
    if (collapsed(world))
        return;
    if (const auto* container = dynamic_cast<const ContainerShape*>(&shape)) {
        for (const auto& child : container->Shapes())
            paintShape(painter, *child, world);
        return;
    }
    const auto& sprite = static_cast<const SpriteShape&>(shape);
    if (!sprite.Geometry() || !sprite.FillBrush())
        return;
    const VanrikColor color = sprite.FillBrush()->Color();
    if (color.A == 0 || sprite.Geometry()->Path().isEmpty())
        return;
    painter.setTransform(world);
    painter.fillPath(sprite.Geometry()->Path(), QColor(color.R, color.G, color.B, color.A));
}

void paintVisual(QPainter& painter, const CompositionVisual& visual, const QTransform& parent)
{
    if (visual.IsClosed())
        return;
    const auto* container = dynamic_cast<const ContainerVisual*>(&visual);
    if (!container)
        return;
    if (const auto* shapes = dynamic_cast<const ShapeVisual*>(&visual)) {
        painter.save();
        painter.setTransform(parent);
        painter.setClipRect(QRectF(0, 0, visual.Size().x(), visual.Size().y()), Qt::IntersectClip);
        for (const auto& shape : shapes->Shapes())
            paintShape(painter, *shape, parent);
        painter.restore();
    }
    for (const auto& child : container->Children())
        paintVisual(painter, *child, parent);
}

} // namespace

void VisualPainter::Paint(QPainter& painter, const CompositionVisual& visual)
{
    const QTransform base = painter.transform();
    paintVisual(painter, visual, base);
    painter.setTransform(base);
}

} // namespace vanrik
