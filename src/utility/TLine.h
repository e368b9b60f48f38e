#pragma once

#include <QVector2D>
#include <utility>

namespace vanrik {

// A segment from Start to End.
struct TLine
{
    QVector2D Start;
    QVector2D End;

    TLine() = default;
    TLine(QVector2D start, QVector2D end) : Start(start), End(end) {}

    // Whether the two segments meet (end points count) and where. Parallel and collinear segments
    // never do: their divisions give infinities or NaN, which fail the range tests.
    std::pair<bool, QVector2D> Intersects(const TLine& other) const;
};

} // namespace vanrik
