#include "app/controls/ProgressRing.h"
#include "app/comments/RelativeDateTimeControl.h"
#include "app/controls/VanrikProgressBar.h"
#include "utility/ProgressReporter.h"
#include "app/controls/WidgetEvidence.h"
#include "utility/ManualClock.h"
#include "utility/ManualIntervalTimer.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include "utility/Errors.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vanrik;

TEST(VanrikProgressBar, ReportsFromAWorkerMoveTheRingOnTheUiThread)
{
    VanrikProgressBar bar;
    auto progress = std::make_shared<ProgressReporter>();
    bar.SetProgressIndicator(progress);
    bar.show();
    EXPECT_TRUE(bar.Ring()->IsIndeterminate());
    EXPECT_EQ(bar.Ring()->Maximum(), 1.0);

    QList<double> seen;
    for (double v : {0.25, 0.5, 1.0}) {
        std::thread worker([&] { progress->Report(v); });
        worker.join();
        // Nothing changes until the user-interface thread runs the queued step.
        EXPECT_NE(bar.Ring()->Value(), v);
        QCoreApplication::processEvents();
        EXPECT_FALSE(bar.Ring()->IsIndeterminate());
        seen << bar.Ring()->Value();
    }
    EXPECT_EQ(seen, (QList<double>{0.25, 0.5, 1.0}));
    EXPECT_THROW(bar.SetProgressIndicator(nullptr), ArgumentNullError);
}

TEST(VanrikProgressBar, AReportAfterTheBarIsGoneIsDropped)
{
    auto progress = std::make_shared<ProgressReporter>();
    {
        VanrikProgressBar bar;
        bar.SetProgressIndicator(progress);
        std::thread worker([&] { progress->Report(0.5); });
        worker.join();
    }
    QCoreApplication::processEvents();
    progress->Report(0.75);
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST(VanrikProgressBar, CancelTwiceCancelsOnce)
{
    auto source = std::make_shared<std::stop_source>();
    int callbacks = 0;
    std::stop_callback callback(source->get_token(), [&] { ++callbacks; });
    VanrikProgressBar bar;
    bar.MakeOperationCancellable(source);
    bar.show();
    ASSERT_TRUE(bar.CancelButton()->isVisible());
    QTest::mouseClick(bar.CancelButton(), Qt::LeftButton);
    QTest::mouseClick(bar.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(source->stop_requested());
    EXPECT_EQ(callbacks, 1);
    test::saveEvidence(bar, QStringLiteral("progress-bar-cancellable"));
}

TEST(VanrikProgressBar, ACancelAfterTheOperationEndedDoesNothing)
{
    VanrikProgressBar bar;
    {
        auto source = std::make_shared<std::stop_source>();
        bar.MakeOperationCancellable(source);
        bar.show();
    }
    EXPECT_TRUE(bar.CancelButton()->isVisible());
    bar.Cancel();
    QTest::mouseClick(bar.CancelButton(), Qt::LeftButton);
    SUCCEED();
}

TEST(VanrikProgressBar, ButtonAndTextsAreFixedAtTheFirstShow)
{
    VanrikProgressBar bar;
    bar.show();
    auto source = std::make_shared<std::stop_source>();
    bar.MakeOperationCancellable(source);
    bar.SetBoosterMode(true);
    bar.hide();
    bar.show();
    EXPECT_FALSE(bar.CancelButton()->isVisible());
    EXPECT_TRUE(bar.NormalText()->isVisible());
    EXPECT_FALSE(bar.BoosterTextTop()->isVisible());
    // The later source is still what a cancel cancels.
    bar.Cancel();
    EXPECT_TRUE(source->stop_requested());

    VanrikProgressBar booster;
    booster.SetBoosterMode(true);
    booster.show();
    EXPECT_TRUE(booster.BoosterTextTop()->isVisible());
    EXPECT_TRUE(booster.BoosterTextBottom()->isVisible());
    EXPECT_FALSE(booster.NormalText()->isVisible());
}

namespace {

struct TimeFixture
{
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2026, 3, 10, 14, 0, 0, 0, DateTimeKind::Utc), 60);
    ManualIntervalTimer* timer = nullptr;
    std::unique_ptr<RelativeDateTimeControl> control;

    explicit TimeFixture(const QLocale& culture)
    {
        auto t = std::make_unique<ManualIntervalTimer>();
        timer = t.get();
        control = std::make_unique<RelativeDateTimeControl>(clock, std::move(t), culture);
    }
    void advanceSeconds(int s) { clock->advance(std::int64_t(s) * DateTime::TicksPerSecond); }
};

} // namespace

TEST(RelativeDateTimeControl, RelativeTextFollowsTheClockAtEachTick)
{
    struct Case
    {
        QLocale culture;
        const char* seconds;
        const char* minute;
    };
    for (const Case& c : {Case{QLocale(QLocale::German, QLocale::Germany), "vor 30 Sekunden", "vor einer Minute"},
                          Case{QLocale(QLocale::English, QLocale::UnitedStates), "30 seconds ago", "a minute ago"}}) {
        TimeFixture f(c.culture);
        f.control->show();
        EXPECT_TRUE(f.timer->IsRunning());
        EXPECT_EQ(f.timer->IntervalMs(), 10'000);
        const DateTime when = f.clock->now().addTicks(-30 * DateTime::TicksPerSecond);
        f.control->SetDateTime(when);
        EXPECT_EQ(f.control->text(), QString::fromUtf8(c.seconds));
        f.advanceSeconds(20);
        EXPECT_EQ(f.control->text(), QString::fromUtf8(c.seconds));  // stale until the tick
        f.advanceSeconds(11);
        f.timer->Fire();
        EXPECT_EQ(f.control->text(), QString::fromUtf8(c.minute));
    }
}

TEST(RelativeDateTimeControl, TimerRunsOnlyWhileShown)
{
    TimeFixture f(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_FALSE(f.timer->IsRunning());
    f.control->show();
    EXPECT_TRUE(f.timer->IsRunning());
    f.control->hide();
    EXPECT_FALSE(f.timer->IsRunning());
    const QString before = f.control->text();
    f.advanceSeconds(3600);
    f.timer->Fire();
    EXPECT_EQ(f.control->text(), before);
    f.control->show();
    EXPECT_TRUE(f.timer->IsRunning());
}

TEST(RelativeDateTimeControl, ToolTipIsTheShortDateAndTime)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    TimeFixture f(german);
    const DateTime when(2026, 3, 9, 8, 5, 0, 0, DateTimeKind::Local);
    f.control->SetDateTime(when);
    EXPECT_EQ(f.control->toolTip(), german.toString(when.toQDateTime(), QLocale::ShortFormat));
    EXPECT_TRUE(f.control->toolTip().contains(QStringLiteral("08:05")));
    EXPECT_EQ(f.control->text(), QStringLiteral("gestern"));
    EXPECT_EQ(f.control->FormatDate(std::nullopt), QString());
}
