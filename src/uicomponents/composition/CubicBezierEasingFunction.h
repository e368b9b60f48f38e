#pragma once

#include "uicomponents/composition/CompositionEasingFunction.h"

#include <QVector2D>

namespace vanrik {

// The timing curve from (0, 0) to (1, 1) through two control points: the eased fraction is the curve's y where its
// x is the elapsed fraction. Control points on the diagonal give a straight line, so the easing is linear then.
class CubicBezierEasingFunction final : public CompositionEasingFunction
{
public:
    CubicBezierEasingFunction(std::shared_ptr<Compositor> compositor, QVector2D controlPoint1, QVector2D controlPoint2);

    QVector2D ControlPoint1() const { return m_p1; }
    QVector2D ControlPoint2() const { return m_p2; }

    float Ease(float t) const override;

private:
    QVector2D m_p1;
    QVector2D m_p2;
    bool m_linear;
};

} // namespace vanrik
