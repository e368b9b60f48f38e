#include "common/TestSupport.h"
#include "utility/EventLoopTurn.h"

#include <QCoroTask>
#include <QTimer>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <chrono>

using namespace vanrik;
using namespace std::chrono_literals;

namespace {

// Three steps, each noted, with a turn of the loop between two of them.
QCoro::Task<void> steps(std::vector<QString>& log, QString name)
{
    for (int i = 0; i < 3; ++i) {
        log.push_back(name + QString::number(i));
        co_await EventLoopTurn::Next();
    }
}

} // namespace

TEST(EventLoopTurn, EventsWaitingAtATurnRunBeforeTheNextStepsAndTwoPiecesOfWorkTakeTurns)
{
    std::vector<QString> log;
    // Waiting already when the two begin: handled before either goes on.
    QTimer::singleShot(0, [&] { log.push_back(QStringLiteral("event")); });
    auto a = steps(log, QStringLiteral("a"));
    auto b = steps(log, QStringLiteral("b"));
    EXPECT_FALSE(a.isReady());
    test::runSync(std::move(a));
    test::runSync(std::move(b));
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a0"), QStringLiteral("b0"), QStringLiteral("event"),
                                         QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("a2"),
                                         QStringLiteral("b2")}));
}

TEST(EventLoopTurn, AStepWithinItsBudgetOrOffTheWindowsThreadGoesOnAtOnce)
{
    EventLoopTurn roomy(1h);
    EXPECT_FALSE(roomy.Due());
    EXPECT_TRUE(roomy.IfDue().isReady());

    EventLoopTurn spent(0ms);
    EXPECT_TRUE(spent.Due());
    auto waiting = spent.IfDue();
    EXPECT_FALSE(waiting.isReady());
    test::runSync(std::move(waiting));

    // A worker runs no event loop of its own to wait for.
    EXPECT_TRUE(QtConcurrent::run([] { return EventLoopTurn(0ms).IfDue().isReady(); }).result());
}
