#pragma once

#include "data/model/VanrikColor.h"
#include "uicomponents/composition/KeyFrameAnimation.h"

namespace vanrik {

// Colours are interpolated channel by channel in RGB, alpha included.
class ColorKeyFrameAnimation final : public KeyFrameAnimation
{
public:
    enum class ColorSpace { Rgb };

    explicit ColorKeyFrameAnimation(std::shared_ptr<Compositor> compositor)
        : KeyFrameAnimation(std::move(compositor), AnimatableSlot::Kind::Color) {}

    ColorSpace InterpolationColorSpace() const { return m_colorSpace; }
    void SetInterpolationColorSpace(ColorSpace space) { ThrowIfClosed(); m_colorSpace = space; }

    void InsertKeyFrame(float progress, VanrikColor value, const std::shared_ptr<CompositionEasingFunction>& easing)
    {
        Insert({progress, {float(value.A), float(value.R), float(value.G), float(value.B)}, {}, easing});
    }

private:
    ColorSpace m_colorSpace = ColorSpace::Rgb;
};

} // namespace vanrik
