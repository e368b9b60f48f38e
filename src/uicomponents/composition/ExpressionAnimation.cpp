#include "uicomponents/composition/ExpressionAnimation.h"

#include "uicomponents/composition/AnimationInstance.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

class ExpressionInstance final : public AnimationInstance
{
public:
    using AnimationInstance::AnimationInstance;
    CompositionExpression expression;

protected:
    AnimatableSlot::Value Compute() const override
    {
        const auto value = expression.Evaluate();
        return {value[0], value[1], 0, 0};
    }
};

} // namespace

std::shared_ptr<AnimationInstance> ExpressionAnimation::Instantiate(const AnimatableSlot& target,
                                                                    std::shared_ptr<AnimationController>) const
{
    ThrowIfClosed();
    if (m_expression.isEmpty())
        throw InvalidOperationError(QStringLiteral("The expression animation has no expression."));
    auto instance = std::make_shared<ExpressionInstance>(target, nullptr);
    instance->expression = CompileFor(*instance, m_expression);
    const auto wanted = instance->expression.IsVector() ? AnimatableSlot::Kind::Vector2 : AnimatableSlot::Kind::Scalar;
    if (target.kind != wanted)
        throw ArgumentError(QStringLiteral("The expression \"%1\" does not fit the property's type.").arg(m_expression));
    return instance;
}

} // namespace vanrik
