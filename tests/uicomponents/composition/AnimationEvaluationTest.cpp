#include "uicomponents/composition/AnimationController.h"
#include "uicomponents/composition/ColorKeyFrameAnimation.h"
#include "uicomponents/composition/CompositionColorBrush.h"
#include "uicomponents/composition/CompositionPropertySet.h"
#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/ContainerShape.h"
#include "uicomponents/composition/ContainerVisual.h"
#include "uicomponents/composition/CubicBezierEasingFunction.h"
#include "uicomponents/composition/ExpressionAnimation.h"
#include "uicomponents/composition/ScalarKeyFrameAnimation.h"
#include "uicomponents/composition/StepEasingFunction.h"
#include "uicomponents/composition/Vector2KeyFrameAnimation.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vanrik;

namespace {

float below(float key) { return std::nextafter(key, 0.0f); }
float above(float key) { return std::nextafter(key, 1.0f); }

// A root whose "Progress" drives a paused controller, as a player moves it.
struct Scene
{
    std::shared_ptr<Compositor> compositor = Compositor::Create();
    std::shared_ptr<ContainerVisual> root = compositor->CreateContainerVisual();
    std::shared_ptr<AnimationController> controller = compositor->CreateAnimationController();
    std::shared_ptr<StepEasingFunction> holdThenStep = compositor->CreateStepEasingFunction();
    std::shared_ptr<StepEasingFunction> stepThenHold = compositor->CreateStepEasingFunction();
    std::shared_ptr<CubicBezierEasingFunction> linear =
        compositor->CreateCubicBezierEasingFunction({0.167f, 0.167f}, {0.833f, 0.833f});

    Scene()
    {
        holdThenStep->SetIsFinalStepSingleFrame(true);
        stepThenHold->SetIsInitialStepSingleFrame(true);
        root->Properties().InsertScalar(QStringLiteral("Progress"), 0);
        root->Properties().InsertScalar(QStringLiteral("t0"), 0);
        controller->Pause();
        const auto bind = compositor->CreateExpressionAnimation(QStringLiteral("_.Progress"));
        bind->SetReferenceParameter(QStringLiteral("_"), root);
        controller->StartAnimation(QStringLiteral("Progress"), bind);
    }
    void At(float progress)
    {
        root->Properties().InsertScalar(QStringLiteral("Progress"), progress);
        compositor->EvaluateAnimations();
    }
    float Scalar(const char* name) const { return *root->Properties().TryGetScalar(QString::fromLatin1(name)); }
};

} // namespace

TEST(AnimationEvaluationTest, KeysAreComparedExactlyAndEasingsGovernTheSpanBeforeTheirKey)
{
    Scene scene;
    const float k8 = 8.0f / 180, k27 = 27.0f / 180;
    const auto animation = scene.compositor->CreateScalarKeyFrameAnimation();
    animation->InsertKeyFrame(0, 10, scene.holdThenStep);
    animation->InsertKeyFrame(k8, 20, scene.holdThenStep);
    animation->InsertKeyFrame(k27, 30, scene.stepThenHold);
    animation->InsertKeyFrame(0.5f, 40, scene.linear);
    const auto shape = scene.compositor->CreateContainerShape();
    shape->StartAnimation(QStringLiteral("RotationAngleInDegrees"), animation, scene.controller);

    struct { float progress; float angle; } cases[] = {
        {0, 10}, {below(k8), 10}, {k8, 20}, {above(k8), 30}, {below(k27), 30}, {k27, 30},
        {(k27 + 0.5f) / 2, 35}, {0.5f, 40}, {1, 40}};
    for (const auto& c : cases) {
        scene.At(c.progress);
        EXPECT_FLOAT_EQ(shape->RotationAngleInDegrees(), c.angle) << c.progress;
    }
}

TEST(AnimationEvaluationTest, ExpressionKeyFramesFollowParametersEvaluatedBeforeThem)
{
    Scene scene;
    const float k8 = 8.0f / 180, k27 = 27.0f / 180;
    // The parameter climbs 0 to 1 over the segment; the offset's curve frame reads it.
    const auto t0 = scene.compositor->CreateScalarKeyFrameAnimation();
    t0->InsertKeyFrame(0, 0, scene.stepThenHold);
    t0->InsertKeyFrame(below(k8), 1, scene.linear);
    const auto offset = scene.compositor->CreateVector2KeyFrameAnimation();
    offset->InsertKeyFrame(0, {-370, 1396}, scene.holdThenStep);
    offset->SetReferenceParameter(QStringLiteral("_"), scene.root);
    offset->InsertExpressionKeyFrame(below(k8), QStringLiteral("Vector2(-370,1396)+_.t0*Vector2(740,-788)"),
                                     scene.stepThenHold);
    offset->InsertKeyFrame(k8, {370, 608}, scene.stepThenHold);
    offset->InsertKeyFrame(k27, {692, 396}, scene.linear);
    const auto shape = scene.compositor->CreateContainerShape();
    // Started before the parameter: the compositor orders by what each reads, not by start order.
    shape->StartAnimation(QStringLiteral("Offset"), offset, scene.controller);
    scene.root->Properties().StartAnimation(QStringLiteral("t0"), t0, scene.controller);

    scene.At(0);
    EXPECT_EQ(shape->Offset(), QVector2D(-370, 1396));
    scene.At(below(k8) / 2);
    EXPECT_NEAR(scene.Scalar("t0"), 0.5, 1e-6);
    EXPECT_NEAR(shape->Offset().x(), 0, 1e-3);
    EXPECT_NEAR(shape->Offset().y(), 1002, 1e-3);
    scene.At(below(k8));
    EXPECT_EQ(shape->Offset(), QVector2D(370, 608));
    scene.At((k8 + k27) / 2);
    EXPECT_NEAR(shape->Offset().x(), 531, 1e-3);
    EXPECT_EQ(scene.Scalar("t0"), 1); // after its last key the parameter holds 1
}

TEST(AnimationEvaluationTest, AnAnimationStartedAloneGetsAControllerThatAnExpressionCanDrive)
{
    Scene scene;
    const auto animation = scene.compositor->CreateScalarKeyFrameAnimation();
    animation->InsertKeyFrame(0, 0, scene.stepThenHold);
    animation->InsertKeyFrame(1, 100, scene.linear);
    scene.root->Properties().StartAnimation(QStringLiteral("t0"), animation);
    const auto controller = scene.root->Properties().TryGetAnimationController(QStringLiteral("t0"));
    ASSERT_TRUE(controller);
    EXPECT_NE(controller, scene.controller);
    controller->Pause();
    const auto remap = scene.compositor->CreateExpressionAnimation(QStringLiteral("_.Progress*0.9375"));
    remap->SetReferenceParameter(QStringLiteral("_"), scene.root);
    controller->StartAnimation(QStringLiteral("Progress"), remap);

    const float root = 0.7f;
    scene.At(root);
    EXPECT_EQ(controller->Progress(), root * 0.9375f);
    EXPECT_FLOAT_EQ(scene.Scalar("t0"), root * 0.9375f * 100);
    scene.At(1);
    EXPECT_EQ(controller->Progress(), 0.9375f);
    EXPECT_FALSE(scene.root->Properties().TryGetAnimationController(QStringLiteral("Progress")));
}

TEST(AnimationEvaluationTest, StartingCopiesTheAnimationSoReusingItChangesNothingStarted)
{
    Scene scene;
    const auto reusable = scene.compositor->CreateExpressionAnimation();
    const auto a = scene.compositor->CreateContainerShape();
    const auto b = scene.compositor->CreateContainerShape();
    reusable->SetExpression(QStringLiteral("_.Progress*10"));
    reusable->SetReferenceParameter(QStringLiteral("_"), scene.root);
    a->StartAnimation(QStringLiteral("RotationAngleInDegrees"), reusable);
    reusable->ClearAllParameters();
    reusable->SetExpression(QStringLiteral("_.Progress*20"));
    reusable->SetReferenceParameter(QStringLiteral("_"), scene.root);
    b->StartAnimation(QStringLiteral("RotationAngleInDegrees"), reusable);
    scene.At(0.5f);
    EXPECT_EQ(a->RotationAngleInDegrees(), 5);
    EXPECT_EQ(b->RotationAngleInDegrees(), 10);

    // A new start on the same property replaces the old animation.
    const auto fixed = scene.compositor->CreateScalarKeyFrameAnimation();
    fixed->InsertKeyFrame(0, 42, scene.linear);
    a->StartAnimation(QStringLiteral("RotationAngleInDegrees"), fixed, scene.controller);
    scene.At(0.25f);
    EXPECT_EQ(a->RotationAngleInDegrees(), 42);
}

TEST(AnimationEvaluationTest, ColoursInterpolateInRgbWithAlpha)
{
    Scene scene;
    const auto brush = scene.compositor->CreateColorBrush();
    const auto color = scene.compositor->CreateColorKeyFrameAnimation();
    color->SetInterpolationColorSpace(ColorKeyFrameAnimation::ColorSpace::Rgb);
    color->InsertKeyFrame(0, VanrikColor(238, 53, 77, 0), scene.stepThenHold);
    color->InsertKeyFrame(0.2f, VanrikColor(238, 53, 77, 0), scene.holdThenStep);
    color->InsertKeyFrame(0.4f, VanrikColor(238, 53, 77, 255), scene.linear);
    brush->StartAnimation(QStringLiteral("Color"), color, scene.controller);
    scene.At(0.1f);
    EXPECT_EQ(brush->Color(), VanrikColor(238, 53, 77, 0));
    scene.At(0.3f);
    EXPECT_EQ(brush->Color().A, 128);
    scene.At(0.4f);
    EXPECT_EQ(brush->Color(), VanrikColor(238, 53, 77, 255));
}

TEST(AnimationEvaluationTest, WrongTypesMissingPropertiesAndClosedObjectsAreRefused)
{
    Scene scene;
    const auto shape = scene.compositor->CreateContainerShape();
    const auto scalar = scene.compositor->CreateScalarKeyFrameAnimation();
    scalar->InsertKeyFrame(0, 1, scene.linear);
    EXPECT_THROW(shape->StartAnimation(QStringLiteral("Offset"), scalar, scene.controller), ArgumentError);
    EXPECT_THROW(shape->StartAnimation(QStringLiteral("Nothing"), scalar, scene.controller), ArgumentError);
    EXPECT_THROW(scene.root->Properties().StartAnimation(QStringLiteral("t9"), scalar), ArgumentError);
    EXPECT_THROW(scalar->InsertKeyFrame(1.5f, 1, scene.linear), ArgumentOutOfRangeError);

    scalar->Close();
    EXPECT_THROW(scalar->InsertKeyFrame(0.5f, 1, scene.linear), ObjectDisposedError);
    scene.root->Close();
    EXPECT_THROW(scene.root->Children(), ObjectDisposedError);
    EXPECT_THROW(scene.root->Properties(), ObjectDisposedError);
}
