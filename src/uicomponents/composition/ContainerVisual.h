#pragma once

#include "uicomponents/composition/CompositionVisual.h"
#include "uicomponents/composition/VisualCollection.h"

namespace vanrik {

class ContainerVisual : public CompositionVisual
{
public:
    using CompositionVisual::CompositionVisual;

    VisualCollection& Children() { ThrowIfClosed(); return m_children; }
    const VisualCollection& Children() const { return m_children; }

private:
    VisualCollection m_children;
};

} // namespace vanrik
