#pragma once

#include "data/model/VanrikColor.h"
#include "uicomponents/composition/CompositionObject.h"

namespace vanrik {

// A solid colour; "Color" can be animated. Made without a colour it is transparent black.
class CompositionColorBrush final : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;

    VanrikColor Color() const { return m_color; }
    void SetColor(VanrikColor color) { ThrowIfClosed(); m_color = color; }

    AnimatableSlot FindProperty(const QString& name) override;

private:
    VanrikColor m_color;
};

} // namespace vanrik
