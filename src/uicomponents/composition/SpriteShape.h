#pragma once

#include "uicomponents/composition/CompositionColorBrush.h"
#include "uicomponents/composition/CompositionGeometry.h"
#include "uicomponents/composition/CompositionShape.h"

namespace vanrik {

// Fills its geometry with its brush.
class SpriteShape final : public CompositionShape
{
public:
    SpriteShape(std::shared_ptr<Compositor> compositor, std::shared_ptr<CompositionGeometry> geometry)
        : CompositionShape(std::move(compositor)), m_geometry(std::move(geometry)) {}

    const std::shared_ptr<CompositionGeometry>& Geometry() const { return m_geometry; }
    const std::shared_ptr<CompositionColorBrush>& FillBrush() const { return m_fillBrush; }
    void SetFillBrush(std::shared_ptr<CompositionColorBrush> brush) { ThrowIfClosed(); m_fillBrush = std::move(brush); }

private:
    std::shared_ptr<CompositionGeometry> m_geometry;
    std::shared_ptr<CompositionColorBrush> m_fillBrush;
};

} // namespace vanrik
