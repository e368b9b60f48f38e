#pragma once

#include "uicomponents/composition/CompositionGeometry.h"

#include <QVector2D>

namespace vanrik {

// An ellipse around its centre; the outline is made again only when centre or radius change.
class CompositionEllipseGeometry final : public CompositionGeometry
{
public:
    using CompositionGeometry::CompositionGeometry;

    QVector2D Center() const { return m_center; }
    void SetCenter(QVector2D center);
    QVector2D Radius() const { return m_radius; }
    void SetRadius(QVector2D radius);

    const QPainterPath& Path() const override { return m_path; }

private:
    void Rebuild();

    QVector2D m_center;
    QVector2D m_radius;
    QPainterPath m_path;
};

} // namespace vanrik
