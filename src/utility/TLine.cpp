#include "utility/TLine.h"

namespace vanrik {

std::pair<bool, QVector2D> TLine::Intersects(const TLine& other) const
{
    const QVector2D r = End - Start;
    const QVector2D s = other.End - other.Start;
    const QVector2D w = Start - other.Start;
    const float h = r.x() * s.y() - s.x() * r.y();
    const float u = (r.x() * w.y() - r.y() * w.x()) / h; // position on the other segment
    if (u >= 0.0f && u <= 1.0f) {
        const float t = (s.x() * w.y() - s.y() * w.x()) / h; // position on this segment
        if (t >= 0.0f && t <= 1.0f)
            return {true, Start + t * r};
    }
    return {false, QVector2D(0.0f, 0.0f)};
}

} // namespace vanrik
