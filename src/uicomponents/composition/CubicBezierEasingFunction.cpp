#include "uicomponents/composition/CubicBezierEasingFunction.h"

#include "utility/Errors.h"

#include <cmath>

namespace vanrik {

CubicBezierEasingFunction::CubicBezierEasingFunction(std::shared_ptr<Compositor> compositor, QVector2D controlPoint1,
                                                     QVector2D controlPoint2)
    : CompositionEasingFunction(std::move(compositor)), m_p1(controlPoint1), m_p2(controlPoint2),
      m_linear(controlPoint1.x() == controlPoint1.y() && controlPoint2.x() == controlPoint2.y())
{
    // x must rise from 0 to 1 for the curve to be a function of time.
    if (controlPoint1.x() < 0 || controlPoint1.x() > 1 || controlPoint2.x() < 0 || controlPoint2.x() > 1)
        throw ArgumentOutOfRangeError(QStringLiteral("The control points' x must lie between 0 and 1."));
}

static double bezier(double a, double b, double s)
{
    // One coordinate of the curve with end points 0 and 1.
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

static double bezierSlope(double a, double b, double s)
{
    const double u = 1 - s;
    return 3 * u * u * a + 6 * u * s * (b - a) + 3 * s * s * (1 - b);
}

float CubicBezierEasingFunction::Ease(float t) const
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    if (m_linear)
        return t;
    const double x1 = m_p1.x(), x2 = m_p2.x();
    // Newton's method from s = t, falling back to bisection where the slope is flat.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(x1, x2, s) - t;
        if (std::abs(error) < 1e-9)
            return float(bezier(m_p1.y(), m_p2.y(), s));
        const double slope = bezierSlope(x1, x2, s);
        if (std::abs(slope) < 1e-9)
            break;
        s -= error / slope;
        if (s < 0 || s > 1)
            break;
    }
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (bezier(x1, x2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return float(bezier(m_p1.y(), m_p2.y(), s));
}

} // namespace vanrik
