#pragma once

#include <QPainterPath>
#include <QPointF>

namespace vanrik {

// Builds an outline figure by figure: lines and cubic segments, filled by the winding or the alternate rule.
class CanvasPathBuilder
{
public:
    enum class FilledRegionDetermination { Alternate, Winding };
    enum class FigureLoop { Open, Closed };

    void SetFilledRegionDetermination(FilledRegionDetermination rule);
    void BeginFigure(QPointF start);
    void AddLine(QPointF end);
    void AddCubicBezier(QPointF controlPoint1, QPointF controlPoint2, QPointF end);
    void EndFigure(FigureLoop loop);

    const QPainterPath& Path() const { return m_path; }

private:
    void ThrowUnlessInFigure() const;

    QPainterPath m_path;
    bool m_inFigure = false;
};

} // namespace vanrik
