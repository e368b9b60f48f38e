#pragma once

#include "data/model/VanrikColor.h"

#include <QVector2D>

#include <memory>
#include <vector>

namespace vanrik {

class AnimationController;
class AnimationInstance;
class ColorKeyFrameAnimation;
class CompositionColorBrush;
class CompositionEllipseGeometry;
class CompositionGeometry;
class CompositionPath;
class CompositionPathGeometry;
class ContainerShape;
class ContainerVisual;
class CubicBezierEasingFunction;
class ExpressionAnimation;
class ScalarKeyFrameAnimation;
class ShapeVisual;
class SpriteShape;
class StepEasingFunction;
class Vector2KeyFrameAnimation;

// Makes the composition objects and evaluates every animation started on them. Nothing moves by itself: a frame is
// EvaluateAnimations() after the driving properties were set, then painting. Evaluation runs each started animation
// after those whose properties it reads (root progress, then controllers, then what follows them).
class Compositor : public std::enable_shared_from_this<Compositor>
{
public:
    static std::shared_ptr<Compositor> Create();

    std::shared_ptr<ContainerVisual> CreateContainerVisual();
    std::shared_ptr<ShapeVisual> CreateShapeVisual();
    std::shared_ptr<ContainerShape> CreateContainerShape();
    std::shared_ptr<SpriteShape> CreateSpriteShape(std::shared_ptr<CompositionGeometry> geometry = nullptr);
    std::shared_ptr<CompositionPathGeometry> CreatePathGeometry();
    std::shared_ptr<CompositionPathGeometry> CreatePathGeometry(const CompositionPath& path);
    std::shared_ptr<CompositionEllipseGeometry> CreateEllipseGeometry();
    std::shared_ptr<CompositionColorBrush> CreateColorBrush();
    std::shared_ptr<CompositionColorBrush> CreateColorBrush(VanrikColor color);
    std::shared_ptr<ScalarKeyFrameAnimation> CreateScalarKeyFrameAnimation();
    std::shared_ptr<Vector2KeyFrameAnimation> CreateVector2KeyFrameAnimation();
    std::shared_ptr<ColorKeyFrameAnimation> CreateColorKeyFrameAnimation();
    std::shared_ptr<ExpressionAnimation> CreateExpressionAnimation();
    std::shared_ptr<ExpressionAnimation> CreateExpressionAnimation(const QString& expression);
    std::shared_ptr<AnimationController> CreateAnimationController();
    std::shared_ptr<StepEasingFunction> CreateStepEasingFunction();
    std::shared_ptr<CubicBezierEasingFunction> CreateCubicBezierEasingFunction(QVector2D controlPoint1,
                                                                               QVector2D controlPoint2);

    void EvaluateAnimations();
    // Started animations whose target still exists.
    int AnimationCount();

    // Called by the objects when an animation is started on them.
    void Register(const std::shared_ptr<AnimationInstance>& instance);

private:
    Compositor() = default;
    void Order();

    std::vector<std::weak_ptr<AnimationInstance>> m_instances;
    std::vector<std::weak_ptr<AnimationInstance>> m_ordered; // weak: a stopped or replaced animation drops out
    bool m_dirty = false;
};

} // namespace vanrik
