#pragma once

#include "uicomponents/composition/CompositionAnimation.h"

namespace vanrik {

// A property computed from others at every evaluation; it has no time of its own.
class ExpressionAnimation final : public CompositionAnimation
{
public:
    using CompositionAnimation::CompositionAnimation;

    const QString& Expression() const { return m_expression; }
    void SetExpression(const QString& text) { ThrowIfClosed(); m_expression = text; }

    std::shared_ptr<AnimationInstance> Instantiate(const AnimatableSlot& target,
                                                   std::shared_ptr<AnimationController> controller) const override;

private:
    QString m_expression;
};

} // namespace vanrik
