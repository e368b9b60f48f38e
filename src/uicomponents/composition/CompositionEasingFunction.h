#pragma once

#include "uicomponents/composition/CompositionObject.h"

namespace vanrik {

// Maps the elapsed fraction of a key frame's span (0 to 1) to the fraction of the way from the previous value.
class CompositionEasingFunction : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;
    virtual float Ease(float t) const = 0;
};

} // namespace vanrik
