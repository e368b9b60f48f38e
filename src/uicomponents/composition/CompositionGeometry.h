#pragma once

#include "uicomponents/composition/CompositionObject.h"

#include <QPainterPath>

namespace vanrik {

// The outline a sprite shape fills, in the shape's own coordinates.
class CompositionGeometry : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;
    virtual const QPainterPath& Path() const = 0;
};

} // namespace vanrik
