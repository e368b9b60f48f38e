#pragma once

#include "uicomponents/composition/CanvasGeometry.h"

#include <memory>

namespace vanrik {

// Hands a canvas outline to the composition layer.
class CompositionPath
{
public:
    explicit CompositionPath(std::shared_ptr<CanvasGeometry> source) : m_source(std::move(source)) {}
    const QPainterPath& Path() const { return m_source->Path(); }

private:
    std::shared_ptr<CanvasGeometry> m_source;
};

} // namespace vanrik
