#include "ConfettiTestScene.h"

#include "uicomponents/composition/AnimationController.h"
#include "uicomponents/composition/ScalarKeyFrameAnimation.h"
#include "uicomponents/composition/SpriteShape.h"
#include "uicomponents/composition/Vector2KeyFrameAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace vanrik;
using vanrik::test::above;
using vanrik::test::below;
using vanrik::test::ConfettiTestScene;

namespace {

void countShapes(const CompositionShape& shape, int& containers, int& sprites)
{
    if (const auto* container = dynamic_cast<const ContainerShape*>(&shape)) {
        ++containers;
        for (const auto& child : container->Shapes())
            countShapes(*child, containers, sprites);
    } else {
        ++sprites;
    }
}

} // namespace

TEST(ConfettiAnimatedVisualTest, TheTreeHasEveryLayerShapeAndKeyFrameOnce)
{
    ConfettiTestScene scene;
    EXPECT_FALSE(scene.diagnostics.isValid());
    EXPECT_EQ(scene.visual->Duration(), 30'000'000);
    EXPECT_EQ(scene.visual->Size(), QVector2D(1500, 2000));
    EXPECT_EQ(Confetti_partyyy::FrameCount, 180);
    EXPECT_EQ(Confetti_partyyy::Framerate, 60);
    EXPECT_TRUE(scene.source.Markers().isEmpty());

    ASSERT_EQ(scene.root->Children().Count(), 1);
    const auto shapes = scene.Shapes();
    ASSERT_TRUE(shapes);
    EXPECT_EQ(shapes->Size(), QVector2D(1500, 2000));
    ASSERT_EQ(shapes->Shapes().Count(), 81);
    int containers = 0, sprites = 0, wrappers = 0;
    for (const auto& layer : shapes->Shapes()) {
        countShapes(*layer, containers, sprites);
        wrappers += layer->Scale() == QVector2D(0, 0) ? 1 : 0; // hidden until their entry frame
    }
    EXPECT_EQ(containers, 69);
    EXPECT_EQ(wrappers, 18);
    EXPECT_EQ(containers - wrappers, 51);
    EXPECT_EQ(sprites, 85);

    // Each factory ran once: the shared animations are one object each.
    const auto& built = scene.Confetti().BuiltAnimations();
    ASSERT_EQ(built.offsets.size(), 81u);
    ASSERT_EQ(built.scales.size(), 55u);
    ASSERT_EQ(built.rotations.size(), 54u);
    ASSERT_EQ(built.visibilities.size(), 15u);
    ASSERT_EQ(built.parameters.size(), 169u);
    int offsetFrames = 0, expressionFrames = 0, scaleFrames = 0, rotationFrames = 0;
    for (const auto& a : built.offsets) {
        offsetFrames += a->KeyFrameCount();
        for (const auto& k : a->KeyFrames())
            expressionFrames += k.expression.isEmpty() ? 0 : 1;
    }
    for (const auto& a : built.scales)
        scaleFrames += a->KeyFrameCount();
    for (const auto& a : built.rotations)
        rotationFrames += a->KeyFrameCount();
    EXPECT_EQ(offsetFrames, 626);
    EXPECT_EQ(expressionFrames, 382);
    EXPECT_EQ(offsetFrames - expressionFrames, 244);
    EXPECT_EQ(scaleFrames, 855);
    EXPECT_EQ(rotationFrames, 633);

    // Parameters: windows of one, two and three segments; a window after another starts one float step later
    // (adjacent) or after a gap.
    int windows[4] = {0, 0, 0, 0};
    int adjacent = 0, gapped = 0;
    for (const auto& a : built.parameters) {
        const auto& k = a->KeyFrames();
        ASSERT_EQ(k.size() % 2, 0u);
        const std::size_t count = k.size() / 2;
        ASSERT_GE(count, 1u);
        ASSERT_LE(count, 3u);
        ++windows[count];
        for (std::size_t w = 1; w < count; ++w)
            (k[2 * w].progress == above(k[2 * w - 1].progress) ? adjacent : gapped) += 1;
    }
    EXPECT_EQ(windows[1], 13);
    EXPECT_EQ(windows[2], 154);
    EXPECT_EQ(windows[3], 2);
    EXPECT_EQ(adjacent, 138);
    EXPECT_EQ(gapped, 20);
}

TEST(ConfettiAnimatedVisualTest, SharedObjectsAreOnePerVisualAndTwoVisualsShareNone)
{
    ConfettiTestScene a;
    ConfettiTestScene b;
    const auto objectsA = a.Confetti().CachedObjects();
    const auto objectsB = b.Confetti().CachedObjects();
    ASSERT_EQ(objectsA.size(), 74u); // with the compositor, the 75 references a visual keeps
    std::set<CompositionObject*> setA, setB;
    for (const auto& o : objectsA) {
        ASSERT_TRUE(o);
        setA.insert(o.get());
    }
    for (const auto& o : objectsB)
        setB.insert(o.get());
    EXPECT_EQ(setA.size(), objectsA.size());
    for (CompositionObject* o : setA)
        EXPECT_EQ(setB.count(o), 0u);

    // The pieces that share a scale animation show the same scale at every instant (layers 0 to 2: number 00).
    a.At(ConfettiTestScene::Key(50));
    EXPECT_EQ(a.Piece(0)->Scale(), a.Piece(1)->Scale());
    EXPECT_EQ(a.Piece(0)->Scale(), a.Piece(2)->Scale());
}

TEST(ConfettiAnimatedVisualTest, DisposeClosesTheRootAndKeepsReturningIt)
{
    ConfettiTestScene scene;
    const auto before = scene.visual->RootVisual();
    scene.visual->Dispose();
    EXPECT_EQ(scene.visual->RootVisual(), before);
    EXPECT_TRUE(before->IsClosed());
    scene.visual->Dispose(); // a second close is harmless
    EXPECT_EQ(scene.visual->RootVisual(), before);
}

TEST(ConfettiAnimatedVisualTest, EvaluatingTheSceneGivesTheAssetsValues)
{
    ConfettiTestScene scene;
    const auto K = ConfettiTestScene::Key;
    struct Case
    {
        const char* what;
        float progress;
        std::function<void()> check;
    };
    auto offset = [&](int layer, QVector2D expected) {
        return [&scene, layer, expected] { EXPECT_EQ(scene.Piece(layer)->Offset(), expected); };
    };
    auto scale = [&](int layer, float x, float y) {
        return [&scene, layer, x, y] {
            EXPECT_NEAR(scene.Piece(layer)->Scale().x(), x, 1e-5);
            EXPECT_NEAR(scene.Piece(layer)->Scale().y(), y, 1e-5);
        };
    };
    auto wrapper = [&](int layer, QVector2D expected) {
        return [&scene, layer, expected] { EXPECT_EQ(scene.Layer(layer)->Scale(), expected); };
    };
    auto parameter = [&](int n, float expected) {
        return [&scene, n, expected] { EXPECT_EQ(scene.Parameter(n), expected); };
    };
    auto alpha = [&](int expected) {
        return [&scene, expected] {
            EXPECT_EQ(std::static_pointer_cast<SpriteShape>(scene.Piece(19))->FillBrush()->Color().A, expected);
        };
    };
    const Case cases[] = {
        {"offset 00 at its first curve frame", 0.0444444418f, offset(0, {370, 608})},
        {"offset 00 one step later", 0.0444444455f, offset(0, {370, 608})},
        {"offset 00 at its last curve frame", 0.249999985f, offset(0, {812, 576})},
        {"offset 00 at its closing frame", 0.25f, offset(0, {812, 576})},
        {"offset 00 at its last key", 0.800000012f, offset(0, {838, 1390})},
        {"offset 00 at the end", 1.0f, offset(0, {838, 1390})},
        {"offset 29 at the start", 0.0f, offset(29, {890, 1026})},
        {"offset 29 at frame 11", K(11), offset(29, {890, 1026})},
        {"scale 00 at frame 40", K(40), scale(0, -0.86333f, 0.14348f)},
        {"scale 06 at the start", 0.0f, scale(12, -0.46f, 1)},
        {"scale 06 at frame 13", K(13), scale(12, -0.46f, 1)},
        {"layer 12 hidden before its entry", below(0.0722222254f), wrapper(12, {0, 0})},
        {"layer 12 shown from its entry", 0.0722222254f, wrapper(12, {1, 1})},
        {"layer 12 shown to the end", 1.0f, wrapper(12, {1, 1})},
        {"t7 before its window", 0.0f, parameter(7, 0)},
        {"t7 at its window's start", K(134), parameter(7, 0)},
        {"t7 after its window", 1.0f, parameter(7, 1)},
        {"rotation of layer 0 at the start", 0.0f, [&scene] { EXPECT_EQ(scene.Piece(0)->RotationAngleInDegrees(), 48); }},
        {"crimson transparent at the start", 0.0f, alpha(0)},
        {"crimson transparent at 0.2 s", K(12), alpha(0)},
        {"crimson opaque at 0.4 s", K(24), alpha(255)},
        {"crimson opaque at the end", 1.0f, alpha(255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.At(c.progress);
        c.check();
    }

    // A remapped parameter sees the root's progress times its factor: "t168" stands at 0.9375 at the end.
    scene.At(1);
    const auto controller = scene.root->Properties().TryGetAnimationController(QStringLiteral("t168"));
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->IsPaused());
    EXPECT_EQ(controller->Progress(), 0.9375f);
    EXPECT_GT(scene.Parameter(168), 0);
    EXPECT_LT(scene.Parameter(168), 1);
}
