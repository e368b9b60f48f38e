#include "uicomponents/composition/CompositionShape.h"

namespace vanrik {

QTransform CompositionShape::LocalTransform() const
{
    // Row vectors: a * b applies a first.
    const qreal cx = m_centerPoint.x(), cy = m_centerPoint.y();
    QTransform rotation;
    rotation.rotate(m_rotation);
    return QTransform::fromTranslate(-cx, -cy) * QTransform::fromScale(m_scale.x(), m_scale.y()) * rotation
           * QTransform::fromTranslate(cx, cy) * m_matrix * QTransform::fromTranslate(m_offset.x(), m_offset.y());
}

AnimatableSlot CompositionShape::FindProperty(const QString& name)
{
    if (name == QLatin1String("Offset"))
        return AnimatableSlot::Vector2(&m_offset);
    if (name == QLatin1String("Scale"))
        return AnimatableSlot::Vector2(&m_scale);
    if (name == QLatin1String("RotationAngleInDegrees"))
        return AnimatableSlot::Scalar(&m_rotation);
    if (name == QLatin1String("CenterPoint"))
        return AnimatableSlot::Vector2(&m_centerPoint);
    return CompositionObject::FindProperty(name);
}

} // namespace vanrik
