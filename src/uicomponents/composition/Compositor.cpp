#include "uicomponents/composition/Compositor.h"

#include "uicomponents/composition/AnimationController.h"
#include "uicomponents/composition/AnimationInstance.h"
#include "uicomponents/composition/ColorKeyFrameAnimation.h"
#include "uicomponents/composition/CompositionColorBrush.h"
#include "uicomponents/composition/CompositionEllipseGeometry.h"
#include "uicomponents/composition/CompositionPathGeometry.h"
#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/CubicBezierEasingFunction.h"
#include "uicomponents/composition/ExpressionAnimation.h"
#include "uicomponents/composition/ScalarKeyFrameAnimation.h"
#include "uicomponents/composition/ShapeVisual.h"
#include "uicomponents/composition/SpriteShape.h"
#include "uicomponents/composition/StepEasingFunction.h"
#include "uicomponents/composition/Vector2KeyFrameAnimation.h"

#include <QHash>

namespace vanrik {

std::shared_ptr<Compositor> Compositor::Create()
{
    return std::shared_ptr<Compositor>(new Compositor());
}

std::shared_ptr<ContainerVisual> Compositor::CreateContainerVisual()
{
    return std::make_shared<ContainerVisual>(shared_from_this());
}

std::shared_ptr<ShapeVisual> Compositor::CreateShapeVisual()
{
    return std::make_shared<ShapeVisual>(shared_from_this());
}

std::shared_ptr<ContainerShape> Compositor::CreateContainerShape()
{
    return std::make_shared<ContainerShape>(shared_from_this());
}

std::shared_ptr<SpriteShape> Compositor::CreateSpriteShape(std::shared_ptr<CompositionGeometry> geometry)
{
    return std::make_shared<SpriteShape>(shared_from_this(), std::move(geometry));
}

std::shared_ptr<CompositionPathGeometry> Compositor::CreatePathGeometry()
{
    return std::make_shared<CompositionPathGeometry>(shared_from_this(), QPainterPath());
}

std::shared_ptr<CompositionPathGeometry> Compositor::CreatePathGeometry(const CompositionPath& path)
{
    return std::make_shared<CompositionPathGeometry>(shared_from_this(), path.Path());
}

std::shared_ptr<CompositionEllipseGeometry> Compositor::CreateEllipseGeometry()
{
    return std::make_shared<CompositionEllipseGeometry>(shared_from_this());
}

std::shared_ptr<CompositionColorBrush> Compositor::CreateColorBrush()
{
    return std::make_shared<CompositionColorBrush>(shared_from_this());
}

std::shared_ptr<CompositionColorBrush> Compositor::CreateColorBrush(VanrikColor color)
{
    auto brush = CreateColorBrush();
    brush->SetColor(color);
    return brush;
}

std::shared_ptr<ScalarKeyFrameAnimation> Compositor::CreateScalarKeyFrameAnimation()
{
    return std::make_shared<ScalarKeyFrameAnimation>(shared_from_this());
}

std::shared_ptr<Vector2KeyFrameAnimation> Compositor::CreateVector2KeyFrameAnimation()
{
    return std::make_shared<Vector2KeyFrameAnimation>(shared_from_this());
}

std::shared_ptr<ColorKeyFrameAnimation> Compositor::CreateColorKeyFrameAnimation()
{
    return std::make_shared<ColorKeyFrameAnimation>(shared_from_this());
}

std::shared_ptr<ExpressionAnimation> Compositor::CreateExpressionAnimation()
{
    return std::make_shared<ExpressionAnimation>(shared_from_this());
}

std::shared_ptr<ExpressionAnimation> Compositor::CreateExpressionAnimation(const QString& expression)
{
    auto animation = CreateExpressionAnimation();
    animation->SetExpression(expression);
    return animation;
}

std::shared_ptr<AnimationController> Compositor::CreateAnimationController()
{
    return std::make_shared<AnimationController>(shared_from_this());
}

std::shared_ptr<StepEasingFunction> Compositor::CreateStepEasingFunction()
{
    return std::make_shared<StepEasingFunction>(shared_from_this());
}

std::shared_ptr<CubicBezierEasingFunction> Compositor::CreateCubicBezierEasingFunction(QVector2D controlPoint1,
                                                                                       QVector2D controlPoint2)
{
    return std::make_shared<CubicBezierEasingFunction>(shared_from_this(), controlPoint1, controlPoint2);
}

void Compositor::Register(const std::shared_ptr<AnimationInstance>& instance)
{
    m_instances.push_back(instance);
    m_dirty = true;
}

void Compositor::Order()
{
    // Drop what was stopped or whose target is gone, then order by dependency: a depth-first walk that places each
    // animation after the writers of every slot it reads. A cycle is cut where it closes.
    std::vector<std::shared_ptr<AnimationInstance>> live;
    std::vector<std::weak_ptr<AnimationInstance>> kept;
    for (const auto& weak : m_instances)
        if (auto instance = weak.lock()) {
            live.push_back(instance);
            kept.push_back(weak);
        }
    m_instances = std::move(kept);

    QHash<const void*, AnimationInstance*> writerOf;
    for (const auto& instance : live)
        writerOf.insert(instance->Writes(), instance.get()); // a later start on the same slot replaced the earlier
    QHash<AnimationInstance*, std::shared_ptr<AnimationInstance>> byPointer;
    for (const auto& instance : live)
        byPointer.insert(instance.get(), instance);

    enum class Mark { None, Visiting, Done };
    QHash<AnimationInstance*, Mark> marks;
    m_ordered.clear();
    m_ordered.reserve(live.size());
    std::vector<std::pair<AnimationInstance*, std::size_t>> stack;
    for (const auto& root : live) {
        if (marks.value(root.get()) != Mark::None)
            continue;
        stack.push_back({root.get(), 0});
        marks.insert(root.get(), Mark::Visiting);
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < node->Reads().size()) {
                AnimationInstance* dependency = writerOf.value(node->Reads()[next++]);
                if (dependency && marks.value(dependency) == Mark::None) {
                    marks.insert(dependency, Mark::Visiting);
                    stack.push_back({dependency, 0});
                }
                continue;
            }
            marks.insert(node, Mark::Done);
            m_ordered.push_back(byPointer.value(node));
            stack.pop_back();
        }
    }
    m_dirty = false;
}

void Compositor::EvaluateAnimations()
{
    if (m_dirty)
        Order();
    for (const auto& weak : m_ordered)
        if (const auto instance = weak.lock())
            instance->Evaluate();
}

int Compositor::AnimationCount()
{
    if (m_dirty)
        Order();
    int count = 0;
    for (const auto& weak : m_instances)
        count += weak.expired() ? 0 : 1;
    return count;
}

} // namespace vanrik
