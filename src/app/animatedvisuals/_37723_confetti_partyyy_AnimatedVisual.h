#pragma once

#include "app/animatedvisuals/ConfettiData.h"
#include "app/animatedvisuals/Confetti_partyyy.h"
#include "data/model/VanrikColor.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vanrik {

class AnimationController;
class CanvasGeometry;
class ColorKeyFrameAnimation;
class CompositionAnimation;
class CompositionColorBrush;
class CompositionEasingFunction;
class CompositionEllipseGeometry;
class CompositionGeometry;
class CompositionObject;
class CompositionPathGeometry;
class CompositionShape;
class ContainerVisual;
class CubicBezierEasingFunction;
class ExpressionAnimation;
class ScalarKeyFrameAnimation;
class ShapeVisual;
class SpriteShape;
class StepEasingFunction;
class Vector2KeyFrameAnimation;

// The confetti scene built on a compositor: the whole tree is made in the constructor, every animation started and
// paused under the root's "Progress". The families of builders (offsets, scales, rotations, ...) take the member's
// number and read its data from ConfettiData. A shared object is made by its first user in build order and kept in
// its cache field; later users take it from there.
class Confetti_partyyy::_37723_confetti_partyyy_AnimatedVisual final : public IAnimatedVisual
{
public:
    explicit _37723_confetti_partyyy_AnimatedVisual(std::shared_ptr<Compositor> compositor);

    std::shared_ptr<CompositionVisual> RootVisual() const override;
    std::int64_t Duration() const override { return Confetti_partyyy::Duration; }
    QVector2D Size() const override { return {1500, 2000}; }
    void Dispose() override;

    // What the build made, for inspection: every animation by family and number, and the cached objects.
    struct Built
    {
        std::vector<std::shared_ptr<Vector2KeyFrameAnimation>> offsets;
        std::vector<std::shared_ptr<Vector2KeyFrameAnimation>> scales;
        std::vector<std::shared_ptr<ScalarKeyFrameAnimation>> rotations;
        std::vector<std::shared_ptr<Vector2KeyFrameAnimation>> visibilities;
        std::vector<std::shared_ptr<ScalarKeyFrameAnimation>> parameters;
    };
    const Built& BuiltAnimations() const { return m_built; }
    // The objects of the cache fields, in field order; null where a field was never written.
    std::vector<std::shared_ptr<CompositionObject>> CachedObjects() const;

private:
    std::shared_ptr<ContainerVisual> Root();
    std::shared_ptr<ShapeVisual> ShapeVisual_0();
    std::shared_ptr<AnimationController> AnimationController_0();
    void BindProperty(CompositionObject& target, const QString& propertyName, const QString& expression,
                      const QString& referenceParameterName, const std::shared_ptr<CompositionObject>& referencedObject);
    static void StartProgressBoundAnimation(CompositionObject& target, const QString& animatedPropertyName,
                                            const std::shared_ptr<CompositionAnimation>& animation,
                                            const std::shared_ptr<ExpressionAnimation>& controllerProgressExpression);
    std::shared_ptr<ExpressionAnimation> RootProgressRemapped(int number);
    std::shared_ptr<StepEasingFunction> HoldThenStepEasingFunction();
    std::shared_ptr<StepEasingFunction> StepThenHoldEasingFunction();
    std::shared_ptr<CubicBezierEasingFunction> CubicBezierEasingFunction_0();
    std::shared_ptr<CompositionEasingFunction> Easing(ConfettiData::Easing easing);

    std::shared_ptr<CompositionColorBrush> ColorBrush(int brush);
    std::shared_ptr<CompositionColorBrush> AnimatedColorBrush_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D();
    std::shared_ptr<ColorKeyFrameAnimation> ColorAnimation_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D();
    std::shared_ptr<CompositionEllipseGeometry> Ellipse(int ellipse);
    static std::shared_ptr<CanvasGeometry> Geometry(int number);
    std::shared_ptr<CompositionPathGeometry> PathGeometry(int number);
    std::shared_ptr<CompositionGeometry> LayerGeometry(const ConfettiData::Layer& layer);

    std::shared_ptr<ScalarKeyFrameAnimation> CreateScalarKeyFrameAnimation(float initialProgress, float initialValue,
                                                                           ConfettiData::Easing initialEasing);
    std::shared_ptr<ColorKeyFrameAnimation> CreateColorKeyFrameAnimation(float initialProgress, VanrikColor initialValue,
                                                                         ConfettiData::Easing initialEasing);
    std::shared_ptr<ScalarKeyFrameAnimation> RotationAngleInDegreesScalarAnimation(int index);
    std::shared_ptr<Vector2KeyFrameAnimation> ScaleVector2Animation(int number);
    std::shared_ptr<Vector2KeyFrameAnimation> OffsetVector2Animation(int number);
    std::shared_ptr<Vector2KeyFrameAnimation> ShapeVisibilityAnimation(int number);
    std::shared_ptr<ScalarKeyFrameAnimation> ParameterScalarAnimation_0_to_1(int number);

    std::shared_ptr<CompositionShape> Layer(int layer);
    std::shared_ptr<CompositionShape> Piece(int layer);
    std::shared_ptr<SpriteShape> PlacedSprite(const ConfettiData::Layer& layer);
    void StartPieceAnimations(CompositionShape& shape, int layer);
    void Start(CompositionShape& shape, const QString& property, const std::shared_ptr<CompositionAnimation>& animation,
               int source);

    std::shared_ptr<Compositor> _compositor;
    std::shared_ptr<ExpressionAnimation> _reusableExpressionAnimation;
    std::shared_ptr<AnimationController> _animationController_0;
    std::array<std::shared_ptr<CompositionColorBrush>, 12> _colorBrushes;
    std::array<std::shared_ptr<CompositionEllipseGeometry>, 7> _ellipses;        // the shared ones
    std::array<std::shared_ptr<CompositionPathGeometry>, 16> _pathGeometries;    // the shared ones
    std::shared_ptr<ContainerVisual> _root;
    std::shared_ptr<CubicBezierEasingFunction> _cubicBezierEasingFunction_0;
    std::array<std::shared_ptr<ExpressionAnimation>, 7> _rootProgressRemapped;
    std::array<std::shared_ptr<ScalarKeyFrameAnimation>, 54> _rotationAnimations; // the shared ones
    std::shared_ptr<StepEasingFunction> _holdThenStepEasingFunction;
    std::shared_ptr<StepEasingFunction> _stepThenHoldEasingFunction;
    std::array<std::shared_ptr<Vector2KeyFrameAnimation>, 55> _scaleAnimations;       // the shared ones
    std::array<std::shared_ptr<Vector2KeyFrameAnimation>, 15> _shapeVisibilityAnimations; // the shared ones
    Built m_built;
};

} // namespace vanrik
