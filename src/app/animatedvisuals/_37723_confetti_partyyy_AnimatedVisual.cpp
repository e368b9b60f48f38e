#include "app/animatedvisuals/_37723_confetti_partyyy_AnimatedVisual.h"

#include "uicomponents/composition/AnimationController.h"
#include "uicomponents/composition/CanvasGeometry.h"
#include "uicomponents/composition/CanvasPathBuilder.h"
#include "uicomponents/composition/ColorKeyFrameAnimation.h"
#include "uicomponents/composition/CompositionColorBrush.h"
#include "uicomponents/composition/CompositionEllipseGeometry.h"
#include "uicomponents/composition/CompositionPathGeometry.h"
#include "uicomponents/composition/CompositionPropertySet.h"
#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/CubicBezierEasingFunction.h"
#include "uicomponents/composition/ExpressionAnimation.h"
#include "uicomponents/composition/ScalarKeyFrameAnimation.h"
#include "uicomponents/composition/ShapeVisual.h"
#include "uicomponents/composition/SpriteShape.h"
#include "uicomponents/composition/StepEasingFunction.h"
#include "uicomponents/composition/Vector2KeyFrameAnimation.h"

#include <algorithm>

namespace vanrik {

using AnimatedVisual = Confetti_partyyy::_37723_confetti_partyyy_AnimatedVisual;

namespace {

const QString kProgress = QStringLiteral("Progress");
const QString kOffset = QStringLiteral("Offset");
const QString kScale = QStringLiteral("Scale");
const QString kRotation = QStringLiteral("RotationAngleInDegrees");
const QString kColor = QStringLiteral("Color");

QString parameterName(int number)
{
    return QStringLiteral("t%1").arg(number);
}

} // namespace

AnimatedVisual::_37723_confetti_partyyy_AnimatedVisual(std::shared_ptr<Compositor> compositor)
    : _compositor(std::move(compositor))
{
    _reusableExpressionAnimation = _compositor->CreateExpressionAnimation();
    Root();
}

std::shared_ptr<CompositionVisual> AnimatedVisual::RootVisual() const
{
    return _root;
}

void AnimatedVisual::Dispose()
{
    if (_root)
        _root->Close();
}

std::vector<std::shared_ptr<CompositionObject>> AnimatedVisual::CachedObjects() const
{
    std::vector<std::shared_ptr<CompositionObject>> out;
    out.push_back(_reusableExpressionAnimation);
    out.push_back(_animationController_0);
    const auto add = [&out](const auto& fields, auto shared) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (shared(int(i)))
                out.push_back(fields[i]);
    };
    const auto all = [](int) { return true; };
    add(_colorBrushes, all);
    add(_ellipses, [](int i) { return ConfettiData::Ellipses()[std::size_t(i)].shared; });
    add(_pathGeometries, [](int i) { return ConfettiData::PathGeometries()[std::size_t(i)].shared; });
    out.push_back(_root);
    out.push_back(_cubicBezierEasingFunction_0);
    add(_rootProgressRemapped, all);
    add(_rotationAnimations, [](int i) { return ConfettiData::RotationAnimations()[std::size_t(i)].cached; });
    out.push_back(_holdThenStepEasingFunction);
    out.push_back(_stepThenHoldEasingFunction);
    add(_scaleAnimations, [](int i) { return ConfettiData::ScaleAnimations()[std::size_t(i)].cached; });
    add(_shapeVisibilityAnimations, [](int i) { return ConfettiData::VisibilityAnimations()[std::size_t(i)].cached; });
    return out;
}

std::shared_ptr<ContainerVisual> AnimatedVisual::Root()
{
    // The expressions of the tree refer to the root, so it exists before anything else.
    _root = _compositor->CreateContainerVisual();
    CompositionPropertySet& properties = _root->Properties();
    properties.InsertScalar(kProgress, 0);
    QStringList names;
    for (int n = 0; n < 169; ++n)
        names.append(parameterName(n));
    std::sort(names.begin(), names.end()); // ordinal order: "t0", "t1", "t10", "t100", ...
    for (const QString& name : names)
        properties.InsertScalar(name, 0);
    _root->Children().InsertAtTop(ShapeVisual_0());
    for (int n = 0; n < 169; ++n) {
        const auto animation = ParameterScalarAnimation_0_to_1(n);
        const int source = ConfettiData::ParameterAnimations()[std::size_t(n)].source;
        if (source < 0)
            properties.StartAnimation(parameterName(n), animation, _animationController_0);
        else
            StartProgressBoundAnimation(properties, parameterName(n), animation,
                                        _rootProgressRemapped[std::size_t(source)]);
    }
    return _root;
}

std::shared_ptr<ShapeVisual> AnimatedVisual::ShapeVisual_0()
{
    const auto result = _compositor->CreateShapeVisual();
    result->SetSize({1500, 2000});
    for (int layer = 0; layer < int(ConfettiData::Layers().size()); ++layer)
        result->Shapes().Append(Layer(layer));
    return result;
}

std::shared_ptr<AnimationController> AnimatedVisual::AnimationController_0()
{
    _animationController_0 = _compositor->CreateAnimationController();
    _animationController_0->Pause();
    BindProperty(*_animationController_0, kProgress, QStringLiteral("_.Progress"), QStringLiteral("_"), _root);
    return _animationController_0;
}

void AnimatedVisual::BindProperty(CompositionObject& target, const QString& propertyName, const QString& expression,
                                  const QString& referenceParameterName,
                                  const std::shared_ptr<CompositionObject>& referencedObject)
{
    _reusableExpressionAnimation->ClearAllParameters();
    _reusableExpressionAnimation->SetExpression(expression);
    _reusableExpressionAnimation->SetReferenceParameter(referenceParameterName, referencedObject);
    target.StartAnimation(propertyName, _reusableExpressionAnimation);
}

void AnimatedVisual::StartProgressBoundAnimation(CompositionObject& target, const QString& animatedPropertyName,
                                                 const std::shared_ptr<CompositionAnimation>& animation,
                                                 const std::shared_ptr<ExpressionAnimation>& controllerProgressExpression)
{
    target.StartAnimation(animatedPropertyName, animation);
    const auto controller = target.TryGetAnimationController(animatedPropertyName);
    controller->Pause();
    controller->StartAnimation(kProgress, controllerProgressExpression);
}

std::shared_ptr<ExpressionAnimation> AnimatedVisual::RootProgressRemapped(int number)
{
    auto& field = _rootProgressRemapped[std::size_t(number)];
    if (!field) {
        field = _compositor->CreateExpressionAnimation(
            QString::fromLatin1(ConfettiData::Remaps()[std::size_t(number)].expression));
        field->SetReferenceParameter(QStringLiteral("_"), _root);
    }
    return field;
}

std::shared_ptr<StepEasingFunction> AnimatedVisual::HoldThenStepEasingFunction()
{
    _holdThenStepEasingFunction = _compositor->CreateStepEasingFunction();
    _holdThenStepEasingFunction->SetIsFinalStepSingleFrame(true);
    return _holdThenStepEasingFunction;
}

std::shared_ptr<StepEasingFunction> AnimatedVisual::StepThenHoldEasingFunction()
{
    _stepThenHoldEasingFunction = _compositor->CreateStepEasingFunction();
    _stepThenHoldEasingFunction->SetIsInitialStepSingleFrame(true);
    return _stepThenHoldEasingFunction;
}

std::shared_ptr<CubicBezierEasingFunction> AnimatedVisual::CubicBezierEasingFunction_0()
{
    _cubicBezierEasingFunction_0 = _compositor->CreateCubicBezierEasingFunction({0.167f, 0.167f}, {0.833f, 0.833f});
    return _cubicBezierEasingFunction_0;
}

std::shared_ptr<CompositionEasingFunction> AnimatedVisual::Easing(ConfettiData::Easing easing)
{
    // Each easing is made by the first key frame that uses it; the build order decides which that is.
    switch (easing) {
    case ConfettiData::Easing::HoldThenStep:
        return _holdThenStepEasingFunction ? _holdThenStepEasingFunction : HoldThenStepEasingFunction();
    case ConfettiData::Easing::StepThenHold:
        return _stepThenHoldEasingFunction ? _stepThenHoldEasingFunction : StepThenHoldEasingFunction();
    case ConfettiData::Easing::CubicBezier:
        break;
    }
    return _cubicBezierEasingFunction_0 ? _cubicBezierEasingFunction_0 : CubicBezierEasingFunction_0();
}

std::shared_ptr<CompositionColorBrush> AnimatedVisual::ColorBrush(int brush)
{
    if (brush == ConfettiData::kAnimatedBrush)
        return AnimatedColorBrush_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D();
    auto& field = _colorBrushes[std::size_t(brush)];
    if (!field) {
        const auto& c = ConfettiData::Brushes()[std::size_t(brush)];
        field = _compositor->CreateColorBrush(VanrikColor(c.r, c.g, c.b, c.a));
    }
    return field;
}

std::shared_ptr<CompositionColorBrush>
AnimatedVisual::AnimatedColorBrush_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D()
{
    const auto result = _compositor->CreateColorBrush();
    result->StartAnimation(kColor, ColorAnimation_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D(),
                           _animationController_0);
    return result;
}

std::shared_ptr<ColorKeyFrameAnimation>
AnimatedVisual::ColorAnimation_TransparentAlmostCrimson_00EE354D_to_AlmostCrimson_FFEE354D()
{
    const auto keys = ConfettiData::CrimsonFade();
    const auto color = [](const ConfettiData::ColorKeyFrame& k) { return VanrikColor(k.r, k.g, k.b, k.a); };
    const auto result = CreateColorKeyFrameAnimation(keys[0].progress, color(keys[0]), keys[0].easing);
    for (std::size_t i = 1; i < keys.size(); ++i)
        result->InsertKeyFrame(keys[i].progress, color(keys[i]), Easing(keys[i].easing));
    return result;
}

std::shared_ptr<CompositionEllipseGeometry> AnimatedVisual::Ellipse(int ellipse)
{
    const auto& data = ConfettiData::Ellipses()[std::size_t(ellipse)];
    auto& field = _ellipses[std::size_t(ellipse)];
    if (data.shared && field)
        return field;
    const auto result = _compositor->CreateEllipseGeometry();
    result->SetRadius({data.radiusX, data.radiusY});
    if (data.shared)
        field = result;
    return result;
}

std::shared_ptr<CanvasGeometry> AnimatedVisual::Geometry(int number)
{
    const auto& data = ConfettiData::PathGeometries()[std::size_t(number)];
    CanvasPathBuilder builder;
    if (data.winding)
        builder.SetFilledRegionDetermination(CanvasPathBuilder::FilledRegionDetermination::Winding);
    builder.BeginFigure({data.startX, data.startY});
    for (const auto& s : ConfettiData::PathSegments().subspan(std::size_t(data.first), std::size_t(data.count))) {
        if (s.kind == ConfettiData::SegmentKind::Line)
            builder.AddLine({s.x1, s.y1});
        else
            builder.AddCubicBezier({s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3});
    }
    builder.EndFigure(CanvasPathBuilder::FigureLoop::Closed);
    return CanvasGeometry::CreatePath(builder);
}

std::shared_ptr<CompositionPathGeometry> AnimatedVisual::PathGeometry(int number)
{
    const bool shared = ConfettiData::PathGeometries()[std::size_t(number)].shared;
    auto& field = _pathGeometries[std::size_t(number)];
    if (shared && field)
        return field;
    const auto result = _compositor->CreatePathGeometry(CompositionPath(Geometry(number)));
    if (shared)
        field = result;
    return result;
}

std::shared_ptr<CompositionGeometry> AnimatedVisual::LayerGeometry(const ConfettiData::Layer& layer)
{
    if (layer.geometryKind == ConfettiData::GeometryKind::Ellipse)
        return Ellipse(layer.geometry);
    return PathGeometry(layer.geometry);
}

std::shared_ptr<ScalarKeyFrameAnimation> AnimatedVisual::CreateScalarKeyFrameAnimation(float initialProgress,
                                                                                       float initialValue,
                                                                                       ConfettiData::Easing initialEasing)
{
    const auto result = _compositor->CreateScalarKeyFrameAnimation();
    result->SetDurationTicks(Confetti_partyyy::Duration);
    result->InsertKeyFrame(initialProgress, initialValue, Easing(initialEasing));
    return result;
}

std::shared_ptr<ColorKeyFrameAnimation> AnimatedVisual::CreateColorKeyFrameAnimation(float initialProgress,
                                                                                     VanrikColor initialValue,
                                                                                     ConfettiData::Easing initialEasing)
{
    const auto result = _compositor->CreateColorKeyFrameAnimation();
    result->SetDurationTicks(Confetti_partyyy::Duration);
    result->SetInterpolationColorSpace(ColorKeyFrameAnimation::ColorSpace::Rgb);
    result->InsertKeyFrame(initialProgress, initialValue, Easing(initialEasing));
    return result;
}

std::shared_ptr<ScalarKeyFrameAnimation> AnimatedVisual::RotationAngleInDegreesScalarAnimation(int index)
{
    const auto& data = ConfettiData::RotationAnimations()[std::size_t(index)];
    auto& field = _rotationAnimations[std::size_t(index)];
    if (data.cached && field)
        return field;
    const auto keys = ConfettiData::RotationKeyFrames().subspan(std::size_t(data.first), std::size_t(data.count));
    const auto result = CreateScalarKeyFrameAnimation(keys[0].progress, keys[0].value, keys[0].easing);
    if (data.cached)
        field = result;
    for (std::size_t i = 1; i < keys.size(); ++i)
        result->InsertKeyFrame(keys[i].progress, keys[i].value, Easing(keys[i].easing));
    m_built.rotations.push_back(result);
    return result;
}

std::shared_ptr<Vector2KeyFrameAnimation> AnimatedVisual::ScaleVector2Animation(int number)
{
    const auto& data = ConfettiData::ScaleAnimations()[std::size_t(number)];
    auto& field = _scaleAnimations[std::size_t(number)];
    if (data.cached && field)
        return field;
    const auto result = _compositor->CreateVector2KeyFrameAnimation();
    result->SetDurationTicks(Confetti_partyyy::Duration);
    const auto keys = ConfettiData::ScaleKeyFrames().subspan(std::size_t(data.first), std::size_t(data.count));
    result->InsertKeyFrame(keys[0].progress, {keys[0].x, keys[0].y}, Easing(keys[0].easing));
    if (data.cached)
        field = result; // stored right after its first key frame
    for (std::size_t i = 1; i < keys.size(); ++i)
        result->InsertKeyFrame(keys[i].progress, {keys[i].x, keys[i].y}, Easing(keys[i].easing));
    m_built.scales.push_back(result);
    return result;
}

std::shared_ptr<Vector2KeyFrameAnimation> AnimatedVisual::OffsetVector2Animation(int number)
{
    const auto& data = ConfettiData::OffsetAnimations()[std::size_t(number)];
    const auto keys = ConfettiData::OffsetKeyFrames().subspan(std::size_t(data.first), std::size_t(data.count));
    const auto result = _compositor->CreateVector2KeyFrameAnimation();
    result->SetDurationTicks(Confetti_partyyy::Duration);
    result->InsertKeyFrame(keys[0].progress, {keys[0].x, keys[0].y}, Easing(keys[0].easing));
    result->SetReferenceParameter(QStringLiteral("_"), _root);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].expression)
            result->InsertExpressionKeyFrame(keys[i].progress, QString::fromLatin1(keys[i].expression),
                                             Easing(keys[i].easing));
        else
            result->InsertKeyFrame(keys[i].progress, {keys[i].x, keys[i].y}, Easing(keys[i].easing));
    }
    m_built.offsets.push_back(result);
    return result;
}

std::shared_ptr<Vector2KeyFrameAnimation> AnimatedVisual::ShapeVisibilityAnimation(int number)
{
    const auto& data = ConfettiData::VisibilityAnimations()[std::size_t(number)];
    auto& field = _shapeVisibilityAnimations[std::size_t(number)];
    if (data.cached && field)
        return field;
    const auto easing = _holdThenStepEasingFunction;
    const auto result = _compositor->CreateVector2KeyFrameAnimation();
    result->SetDurationTicks(Confetti_partyyy::Duration);
    result->InsertKeyFrame(0, {0, 0}, easing);
    if (data.cached)
        field = result;
    result->InsertKeyFrame(data.progress, {1, 1}, easing);
    m_built.visibilities.push_back(result);
    return result;
}

std::shared_ptr<ScalarKeyFrameAnimation> AnimatedVisual::ParameterScalarAnimation_0_to_1(int number)
{
    const auto& data = ConfettiData::ParameterAnimations()[std::size_t(number)];
    const auto keys = ConfettiData::ParameterKeyFrames().subspan(std::size_t(data.first), std::size_t(data.count));
    const auto result = CreateScalarKeyFrameAnimation(keys[0].progress, keys[0].value, keys[0].easing);
    for (std::size_t i = 1; i < keys.size(); ++i)
        result->InsertKeyFrame(keys[i].progress, keys[i].value, Easing(keys[i].easing));
    m_built.parameters.push_back(result);
    return result;
}

std::shared_ptr<CompositionShape> AnimatedVisual::Layer(int layer)
{
    const auto& data = ConfettiData::Layers()[std::size_t(layer)];
    if (data.visibility < 0)
        return Piece(layer);
    // A piece that enters late sits in a container that hides it until its entry frame.
    const auto wrapper = _compositor->CreateContainerShape();
    wrapper->SetScale({0, 0});
    wrapper->Shapes().Append(Piece(layer));
    wrapper->StartAnimation(kScale, ShapeVisibilityAnimation(data.visibility), _animationController_0);
    return wrapper;
}

std::shared_ptr<CompositionShape> AnimatedVisual::Piece(int layer)
{
    const auto& data = ConfettiData::Layers()[std::size_t(layer)];
    if (data.kind == ConfettiData::LayerKind::TransformContainer) {
        const auto container = _compositor->CreateContainerShape();
        container->SetCenterPoint({data.anchorX, data.anchorY});
        for (int i = 0; i < data.sprites; ++i)
            container->Shapes().Append(PlacedSprite(data));
        if (data.companion) {
            const auto companion = _compositor->CreateSpriteShape(PathGeometry(13));
            companion->SetFillBrush(ColorBrush(data.brush));
            container->Shapes().Append(companion);
        }
        StartPieceAnimations(*container, layer);
        return container;
    }
    const auto sprite = _compositor->CreateSpriteShape(LayerGeometry(data));
    sprite->SetCenterPoint({data.anchorX, data.anchorY});
    if (data.hasFixedAngle)
        sprite->SetRotationAngleInDegrees(data.fixedAngle);
    sprite->SetFillBrush(ColorBrush(data.brush));
    StartPieceAnimations(*sprite, layer);
    return sprite;
}

std::shared_ptr<SpriteShape> AnimatedVisual::PlacedSprite(const ConfettiData::Layer& layer)
{
    const auto geometry = LayerGeometry(layer);
    const auto brush = ColorBrush(layer.brush);
    const auto result = _compositor->CreateSpriteShape(geometry);
    const float* m = layer.matrix;
    result->SetTransformMatrix(QTransform(m[0], m[1], m[2], m[3], m[4], m[5]));
    result->SetFillBrush(brush);
    return result;
}

void AnimatedVisual::StartPieceAnimations(CompositionShape& shape, int layer)
{
    // The first piece makes the controller that every other animation runs under.
    if (!_animationController_0)
        AnimationController_0();
    const auto& data = ConfettiData::Layers()[std::size_t(layer)];
    if (data.rotation >= 0)
        Start(shape, kRotation, RotationAngleInDegreesScalarAnimation(data.rotation),
              ConfettiData::RotationAnimations()[std::size_t(data.rotation)].source);
    Start(shape, kScale, ScaleVector2Animation(data.scale),
          ConfettiData::ScaleAnimations()[std::size_t(data.scale)].source);
    Start(shape, kOffset, OffsetVector2Animation(layer), ConfettiData::OffsetAnimations()[std::size_t(layer)].source);
}

void AnimatedVisual::Start(CompositionShape& shape, const QString& property,
                           const std::shared_ptr<CompositionAnimation>& animation, int source)
{
    if (source < 0)
        shape.StartAnimation(property, animation, _animationController_0);
    else
        StartProgressBoundAnimation(shape, property, animation, RootProgressRemapped(source));
}

} // namespace vanrik
