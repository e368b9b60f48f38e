#pragma once

#include "uicomponents/composition/KeyFrameAnimation.h"

#include <QVector2D>

namespace vanrik {

class Vector2KeyFrameAnimation final : public KeyFrameAnimation
{
public:
    explicit Vector2KeyFrameAnimation(std::shared_ptr<Compositor> compositor)
        : KeyFrameAnimation(std::move(compositor), AnimatableSlot::Kind::Vector2) {}

    void InsertKeyFrame(float progress, QVector2D value, const std::shared_ptr<CompositionEasingFunction>& easing)
    {
        Insert({progress, {value.x(), value.y(), 0, 0}, {}, easing});
    }
};

} // namespace vanrik
