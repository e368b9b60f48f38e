#pragma once

#include "uicomponents/composition/AnimatableSlot.h"
#include "uicomponents/composition/CompositionAnimation.h"

#include <cstdint>
#include <vector>

namespace vanrik {

class CompositionEasingFunction;

// Key frames at progress values (0 to 1 of the duration, single precision, compared exactly). A key frame's easing
// governs the span from the previous key frame up to it; before the first key frame its value holds, and after the
// last the last one's. A key frame may carry an expression instead of a value, evaluated while it is in force.
class KeyFrameAnimation : public CompositionAnimation
{
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    struct KeyFrame
    {
        float progress;
        AnimatableSlot::Value value;
        QString expression; // empty for a value key frame
        std::shared_ptr<CompositionEasingFunction> easing;
    };

    std::int64_t DurationTicks() const { return m_durationTicks; }
    void SetDurationTicks(std::int64_t ticks);
    int KeyFrameCount() const { return int(m_keyFrames.size()); }
    const std::vector<KeyFrame>& KeyFrames() const { return m_keyFrames; }

    void InsertExpressionKeyFrame(float progress, const QString& text,
                                  const std::shared_ptr<CompositionEasingFunction>& easing);

    std::shared_ptr<AnimationInstance> Instantiate(const AnimatableSlot& target,
                                                   std::shared_ptr<AnimationController> controller) const override;

protected:
    KeyFrameAnimation(std::shared_ptr<Compositor> compositor, AnimatableSlot::Kind kind);
    void Insert(KeyFrame frame);

private:
    AnimatableSlot::Kind m_kind;
    std::int64_t m_durationTicks = kTicksPerSecond;
    std::vector<KeyFrame> m_keyFrames;
};

} // namespace vanrik
