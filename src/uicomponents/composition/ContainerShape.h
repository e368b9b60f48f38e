#pragma once

#include "uicomponents/composition/CompositionShape.h"
#include "uicomponents/composition/CompositionShapeCollection.h"

namespace vanrik {

class ContainerShape final : public CompositionShape
{
public:
    using CompositionShape::CompositionShape;

    CompositionShapeCollection& Shapes() { ThrowIfClosed(); return m_shapes; }
    const CompositionShapeCollection& Shapes() const { return m_shapes; }

private:
    CompositionShapeCollection m_shapes;
};

} // namespace vanrik
