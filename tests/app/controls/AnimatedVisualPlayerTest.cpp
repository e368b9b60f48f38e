#include "WidgetEvidence.h"

#include "app/animatedvisuals/Confetti_partyyy.h"
#include "app/controls/AnimatedVisualPlayer.h"
#include "uicomponents/composition/ContainerVisual.h"
#include "uicomponents/composition/IAnimatedVisual.h"
#include "uicomponents/composition/ShapeVisual.h"
#include "uicomponents/composition/SpriteShape.h"
#include "utility/ManualClock.h"
#include "utility/ManualIntervalTimer.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

struct PlayerFixture
{
    ManualIntervalTimer* timer = nullptr;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<AnimatedVisualPlayer> player;

    PlayerFixture()
    {
        auto t = std::make_unique<ManualIntervalTimer>();
        timer = t.get();
        player = std::make_unique<AnimatedVisualPlayer>(std::move(t), clock);
        QPalette palette = player->palette();
        palette.setColor(QPalette::Window, Qt::white);
        player->setPalette(palette);
        player->setAutoFillBackground(true);
        player->resize(750, 1000);
        player->SetSource(std::make_shared<Confetti_partyyy>());
    }
    std::shared_ptr<CompositionShape> Layer(int layer) const
    {
        const auto root = std::dynamic_pointer_cast<ContainerVisual>(player->Visual()->RootVisual());
        return std::dynamic_pointer_cast<ShapeVisual>(*root->Children().begin())->Shapes().At(layer);
    }
    QImage Frame(double progress)
    {
        player->SetProgress(progress);
        return player->grab().toImage();
    }
};

} // namespace

TEST(AnimatedVisualPlayerTest, PaintsTheAnimationFittedIntoTheControl)
{
    PlayerFixture f;
    // Layer 19, the crimson triangle, fades in between 0.2 s and 0.4 s where it stands; its outline lies around its
    // centre point, so the centre's place on the canvas, halved for the 750 x 1000 control, is inside it.
    const auto crimson = f.Layer(19);
    auto centre = [&] {
        const QPointF p = crimson->LocalTransform().map(crimson->CenterPoint().toPointF()) / 2;
        return p.toPoint();
    };
    const QImage early = f.Frame(0.05);
    const QPoint at = centre();
    ASSERT_TRUE(QRect(0, 0, 750, 1000).contains(at));
    EXPECT_EQ(early.pixelColor(at), QColor(Qt::white));
    const QImage shown = f.Frame(0.2);
    const QColor c = shown.pixelColor(centre());
    EXPECT_NEAR(c.red(), 0xEE, 2);
    EXPECT_NEAR(c.green(), 0x35, 2);
    EXPECT_NEAR(c.blue(), 0x4D, 2);

    for (double progress : {0.1, 0.3, 0.6}) {
        const QImage image = f.Frame(progress);
        ASSERT_EQ(image.size(), QSize(750, 1000));
        // Pieces are seen: a good share of the pixels is not background.
        int coloured = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                coloured += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(coloured, 100) << progress;
        EXPECT_TRUE(test::saveEvidence(*f.player, QStringLiteral("confetti-%1").arg(progress)));
    }
}

TEST(AnimatedVisualPlayerTest, PlaysOnceOverTheDurationOnTheTimersTicks)
{
    PlayerFixture f;
    f.player->Play();
    EXPECT_TRUE(f.player->IsPlaying());
    EXPECT_TRUE(f.timer->IsRunning());
    EXPECT_EQ(f.timer->IntervalMs(), AnimatedVisualPlayer::kFrameIntervalMs);
    f.clock->advanceMs(1500);
    f.timer->Fire();
    EXPECT_DOUBLE_EQ(f.player->Progress(), 0.5);
    f.clock->advanceMs(2000);
    f.timer->Fire();
    EXPECT_DOUBLE_EQ(f.player->Progress(), 1);
    EXPECT_FALSE(f.player->IsPlaying());
    EXPECT_FALSE(f.timer->IsRunning());

    // A new source replaces the visual, whose root is closed, and starts at 0.
    const auto old = f.player->Visual()->RootVisual();
    f.player->SetSource(std::make_shared<Confetti_partyyy>());
    EXPECT_TRUE(old->IsClosed());
    EXPECT_EQ(f.player->Progress(), 0);
}
