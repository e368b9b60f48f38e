#pragma once

#include "uicomponents/composition/Visual.h"
#include "uicomponents/composition/VisualCollection.h"

namespace vanrik {

class ContainerVisual : public Visual
{
public:
    using Visual::Visual;

    VisualCollection& Children() { ThrowIfClosed(); return m_children; }
    const VisualCollection& Children() const { return m_children; }

private:
    VisualCollection m_children;
};

} // namespace vanrik
