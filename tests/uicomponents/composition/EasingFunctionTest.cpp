#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/CubicBezierEasingFunction.h"
#include "uicomponents/composition/StepEasingFunction.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vanrik;

TEST(EasingFunctionTest, StepEasingsHoldThenStepOrStepThenHold)
{
    const auto compositor = Compositor::Create();
    const auto holdThenStep = compositor->CreateStepEasingFunction();
    holdThenStep->SetIsFinalStepSingleFrame(true);
    const auto stepThenHold = compositor->CreateStepEasingFunction();
    stepThenHold->SetIsInitialStepSingleFrame(true);
    const float after0 = std::nextafter(0.0f, 1.0f);
    const float before1 = std::nextafter(1.0f, 0.0f);
    struct { float t; float hold; float step; } cases[] = {
        {0, 0, 0}, {after0, 0, 1}, {0.5f, 0, 1}, {before1, 0, 1}, {1, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(holdThenStep->Ease(c.t), c.hold) << c.t;
        EXPECT_EQ(stepThenHold->Ease(c.t), c.step) << c.t;
    }
}

TEST(EasingFunctionTest, CubicBezierIsSolvedForTimeAndLinearOnTheDiagonal)
{
    const auto compositor = Compositor::Create();
    const auto diagonal = compositor->CreateCubicBezierEasingFunction({0.167f, 0.167f}, {0.833f, 0.833f});
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.99f, 1.0f})
        EXPECT_EQ(diagonal->Ease(t), t);

    // The usual "ease" curve: y at x = 0.5 is 0.8024.
    const auto ease = compositor->CreateCubicBezierEasingFunction({0.25f, 0.1f}, {0.25f, 1.0f});
    EXPECT_NEAR(ease->Ease(0.5f), 0.80240, 1e-4);
    // A symmetric curve passes through the middle.
    const auto inOut = compositor->CreateCubicBezierEasingFunction({0.42f, 0}, {0.58f, 1});
    EXPECT_NEAR(inOut->Ease(0.5f), 0.5, 1e-6);
    EXPECT_LT(inOut->Ease(0.25f), 0.25f);
    EXPECT_GT(inOut->Ease(0.75f), 0.75f);
}
