#include "utility/WorkerPriority.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vanrik;

TEST(WorkerPriority, AWorkerGivesWayAndTheApplicationsThreadKeepsItsPriority)
{
    const int before = WorkerPriority::CurrentNiceness();
    WorkerPriority::LowerCurrentThread();
    EXPECT_EQ(WorkerPriority::CurrentNiceness(), before);

    // A thread of its own, so that no other test's worker keeps what this one did.
    int lowered = 0;
    std::thread worker([&] {
        WorkerPriority::LowerCurrentThread();
        lowered = WorkerPriority::CurrentNiceness();
    });
    worker.join();
    EXPECT_GE(lowered, WorkerPriority::kWorkerNiceness);
    EXPECT_EQ(WorkerPriority::CurrentNiceness(), before);
}

// Background work gives way to the other workers as well, and a thread lowered that far stays there.
TEST(WorkerPriority, BackgroundWorkGoesLowerAndStaysThere)
{
    int worker = 0;
    int background = 0;
    int afterwards = 0;
    std::thread thread([&] {
        WorkerPriority::LowerCurrentThread();
        worker = WorkerPriority::CurrentNiceness();
        WorkerPriority::LowerCurrentThread(WorkerPriority::kBackgroundNiceness);
        background = WorkerPriority::CurrentNiceness();
        WorkerPriority::LowerCurrentThread();
        afterwards = WorkerPriority::CurrentNiceness();
    });
    thread.join();
    EXPECT_GE(worker, WorkerPriority::kWorkerNiceness);
    EXPECT_GE(background, WorkerPriority::kBackgroundNiceness);
    EXPECT_EQ(afterwards, background);
}
