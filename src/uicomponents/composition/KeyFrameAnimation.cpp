#include "uicomponents/composition/KeyFrameAnimation.h"

#include "uicomponents/composition/AnimationController.h"
#include "uicomponents/composition/AnimationInstance.h"
#include "uicomponents/composition/CompositionEasingFunction.h"
#include "utility/Errors.h"

#include <algorithm>
#include <optional>

namespace vanrik {

namespace {

class KeyFrameInstance final : public AnimationInstance
{
public:
    struct Frame
    {
        float progress;
        AnimatableSlot::Value value;
        std::optional<CompositionExpression> expression;
        std::shared_ptr<CompositionEasingFunction> easing;
    };

    using AnimationInstance::AnimationInstance;
    std::vector<Frame> frames;
    int components = 1;

protected:
    AnimatableSlot::Value ValueOf(const Frame& frame) const
    {
        if (!frame.expression)
            return frame.value;
        const auto v = frame.expression->Evaluate();
        return {v[0], v[1], 0, 0};
    }

    AnimatableSlot::Value Compute() const override
    {
        const float p = std::clamp(m_controller->Progress(), 0.0f, 1.0f);
        const auto next = std::lower_bound(frames.begin(), frames.end(), p,
                                           [](const Frame& f, float value) { return f.progress < value; });
        if (next == frames.begin())
            return ValueOf(frames.front());
        if (next == frames.end())
            return ValueOf(frames.back());
        const Frame& previous = *(next - 1);
        const float t = (p - previous.progress) / (next->progress - previous.progress);
        const float eased = next->easing ? next->easing->Ease(t) : t;
        // The step easings give exactly 0 or 1: only the frame in force is evaluated.
        if (eased == 0)
            return ValueOf(previous);
        if (eased == 1)
            return ValueOf(*next);
        const auto from = ValueOf(previous);
        const auto to = ValueOf(*next);
        AnimatableSlot::Value result{};
        for (int i = 0; i < components; ++i)
            result[i] = from[i] + (to[i] - from[i]) * eased;
        return result;
    }
};

} // namespace

KeyFrameAnimation::KeyFrameAnimation(std::shared_ptr<Compositor> compositor, AnimatableSlot::Kind kind)
    : CompositionAnimation(std::move(compositor)), m_kind(kind) {}

void KeyFrameAnimation::SetDurationTicks(std::int64_t ticks)
{
    ThrowIfClosed();
    if (ticks <= 0)
        throw ArgumentOutOfRangeError(QStringLiteral("The duration must be positive."));
    m_durationTicks = ticks;
}

void KeyFrameAnimation::Insert(KeyFrame frame)
{
    ThrowIfClosed();
    if (!(frame.progress >= 0 && frame.progress <= 1))
        throw ArgumentOutOfRangeError(QStringLiteral("A key frame's progress must lie between 0 and 1."));
    const auto at = std::lower_bound(m_keyFrames.begin(), m_keyFrames.end(), frame.progress,
                                     [](const KeyFrame& f, float value) { return f.progress < value; });
    if (at != m_keyFrames.end() && at->progress == frame.progress)
        *at = std::move(frame); // a key frame at the same progress replaces the old one
    else
        m_keyFrames.insert(at, std::move(frame));
}

void KeyFrameAnimation::InsertExpressionKeyFrame(float progress, const QString& text,
                                                 const std::shared_ptr<CompositionEasingFunction>& easing)
{
    Insert({progress, {}, text, easing});
}

std::shared_ptr<AnimationInstance> KeyFrameAnimation::Instantiate(const AnimatableSlot& target,
                                                                  std::shared_ptr<AnimationController> controller) const
{
    ThrowIfClosed();
    if (target.kind != m_kind)
        throw ArgumentError(QStringLiteral("The key-frame animation does not fit the property's type."));
    if (m_keyFrames.empty())
        throw InvalidOperationError(QStringLiteral("The key-frame animation has no key frames."));
    // Without a controller of the caller's the animation gets one of its own.
    if (!controller)
        controller = std::make_shared<AnimationController>(SharedCompositor());
    auto instance = std::make_shared<KeyFrameInstance>(target, std::move(controller));
    instance->components = m_kind == AnimatableSlot::Kind::Color ? 4 : m_kind == AnimatableSlot::Kind::Vector2 ? 2 : 1;
    instance->frames.reserve(m_keyFrames.size());
    for (const KeyFrame& frame : m_keyFrames) {
        KeyFrameInstance::Frame copy{frame.progress, frame.value, std::nullopt, frame.easing};
        if (!frame.expression.isEmpty()) {
            copy.expression = CompileFor(*instance, frame.expression);
            if (copy.expression->IsVector() != (m_kind == AnimatableSlot::Kind::Vector2))
                throw ArgumentError(QStringLiteral("The expression \"%1\" does not fit the property's type.")
                                        .arg(frame.expression));
        }
        instance->frames.push_back(std::move(copy));
    }
    return instance;
}

} // namespace vanrik
