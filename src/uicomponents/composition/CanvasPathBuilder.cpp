#include "uicomponents/composition/CanvasPathBuilder.h"

#include "uicomponents/composition/CanvasGeometry.h"
#include "utility/Errors.h"

namespace vanrik {

void CanvasPathBuilder::SetFilledRegionDetermination(FilledRegionDetermination rule)
{
    m_path.setFillRule(rule == FilledRegionDetermination::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void CanvasPathBuilder::BeginFigure(QPointF start)
{
    if (m_inFigure)
        throw InvalidOperationError(QStringLiteral("A figure is already open."));
    m_path.moveTo(start);
    m_inFigure = true;
}

void CanvasPathBuilder::ThrowUnlessInFigure() const
{
    if (!m_inFigure)
        throw InvalidOperationError(QStringLiteral("No figure is open."));
}

void CanvasPathBuilder::AddLine(QPointF end)
{
    ThrowUnlessInFigure();
    m_path.lineTo(end);
}

void CanvasPathBuilder::AddCubicBezier(QPointF controlPoint1, QPointF controlPoint2, QPointF end)
{
    ThrowUnlessInFigure();
    m_path.cubicTo(controlPoint1, controlPoint2, end);
}

void CanvasPathBuilder::EndFigure(FigureLoop loop)
{
    ThrowUnlessInFigure();
    if (loop == FigureLoop::Closed)
        m_path.closeSubpath();
    m_inFigure = false;
}

std::shared_ptr<CanvasGeometry> CanvasGeometry::CreatePath(const CanvasPathBuilder& builder)
{
    return std::make_shared<CanvasGeometry>(builder.Path());
}

} // namespace vanrik
