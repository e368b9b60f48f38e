#pragma once

#include "uicomponents/composition/KeyFrameAnimation.h"

namespace vanrik {

class ScalarKeyFrameAnimation final : public KeyFrameAnimation
{
public:
    explicit ScalarKeyFrameAnimation(std::shared_ptr<Compositor> compositor)
        : KeyFrameAnimation(std::move(compositor), AnimatableSlot::Kind::Scalar) {}

    void InsertKeyFrame(float progress, float value, const std::shared_ptr<CompositionEasingFunction>& easing)
    {
        Insert({progress, {value, 0, 0, 0}, {}, easing});
    }
};

} // namespace vanrik
