#pragma once

#include "uicomponents/composition/CompositionObject.h"

#include <QTransform>
#include <QVector2D>

namespace vanrik {

// A shape placed in its parent: about CenterPoint it is scaled and then turned, then TransformMatrix applies, then
// Offset moves it. "Offset", "Scale" and "RotationAngleInDegrees" can be animated.
class CompositionShape : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;

    QVector2D CenterPoint() const { return m_centerPoint; }
    void SetCenterPoint(QVector2D value) { ThrowIfClosed(); m_centerPoint = value; }
    QVector2D Offset() const { return m_offset; }
    void SetOffset(QVector2D value) { ThrowIfClosed(); m_offset = value; }
    QVector2D Scale() const { return m_scale; }
    void SetScale(QVector2D value) { ThrowIfClosed(); m_scale = value; }
    float RotationAngleInDegrees() const { return m_rotation; }
    void SetRotationAngleInDegrees(float value) { ThrowIfClosed(); m_rotation = value; }
    const QTransform& TransformMatrix() const { return m_matrix; }
    void SetTransformMatrix(const QTransform& value) { ThrowIfClosed(); m_matrix = value; }

    // From the shape's own coordinates to its parent's.
    QTransform LocalTransform() const;

    AnimatableSlot FindProperty(const QString& name) override;

private:
    QVector2D m_centerPoint;
    QVector2D m_offset;
    QVector2D m_scale{1, 1};
    float m_rotation = 0;
    QTransform m_matrix;
};

} // namespace vanrik
