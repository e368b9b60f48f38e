#pragma once

#include "uicomponents/composition/CompositionShapeCollection.h"
#include "uicomponents/composition/ContainerVisual.h"

namespace vanrik {

// Draws its shapes within its size.
class ShapeVisual final : public ContainerVisual
{
public:
    using ContainerVisual::ContainerVisual;

    CompositionShapeCollection& Shapes() { ThrowIfClosed(); return m_shapes; }
    const CompositionShapeCollection& Shapes() const { return m_shapes; }

private:
    CompositionShapeCollection m_shapes;
};

} // namespace vanrik
