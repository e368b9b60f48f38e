#include "uicomponents/composition/CompositionEllipseGeometry.h"

namespace vanrik {

void CompositionEllipseGeometry::SetCenter(QVector2D center)
{
    ThrowIfClosed();
    m_center = center;
    Rebuild();
}

void CompositionEllipseGeometry::SetRadius(QVector2D radius)
{
    ThrowIfClosed();
    m_radius = radius;
    Rebuild();
}

void CompositionEllipseGeometry::Rebuild()
{
    m_path = QPainterPath();
    m_path.addEllipse(m_center.toPointF(), m_radius.x(), m_radius.y());
}

} // namespace vanrik
