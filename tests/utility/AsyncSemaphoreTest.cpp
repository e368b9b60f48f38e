#include "common/TestSupport.h"
#include "utility/AsyncSemaphore.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

// Takes the slot, notes it, and gives it back when released by the test (or at once without a gate).
QCoro::Task<void> enter(AsyncSemaphore& semaphore, std::vector<QString>& log, QString name, std::stop_token stop = {})
{
    try {
        auto waiting = semaphore.WaitAsync(stop);
        co_await std::move(waiting);
    } catch (const OperationCanceledError&) {
        log.push_back(name + QStringLiteral(" cancelled"));
        co_return;
    }
    log.push_back(name + QStringLiteral(" in"));
    semaphore.Release();
}

} // namespace

TEST(AsyncSemaphore, WaitersAreServedInOrderAndAStoppedWaiterLeavesTheQueue)
{
    AsyncSemaphore semaphore;
    std::vector<QString> log;
    test::runSync(semaphore.WaitAsync());
    EXPECT_TRUE(semaphore.IsTaken());
    std::stop_source stopB;
    auto a = enter(semaphore, log, QStringLiteral("a"));
    auto b = enter(semaphore, log, QStringLiteral("b"), stopB.get_token());
    auto c = enter(semaphore, log, QStringLiteral("c"));
    stopB.request_stop();
    test::runSync(std::move(b));
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("b cancelled")}));
    semaphore.Release();
    test::runSync(std::move(a));
    test::runSync(std::move(c));
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("b cancelled"), QStringLiteral("a in"), QStringLiteral("c in")}));
    EXPECT_FALSE(semaphore.IsTaken());
}

TEST(AsyncSemaphore, AStoppedTokenNeverTakesTheSlot)
{
    AsyncSemaphore semaphore;
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(test::runSync(semaphore.WaitAsync(stop.get_token())), OperationCanceledError);
    EXPECT_FALSE(semaphore.IsTaken());
}
