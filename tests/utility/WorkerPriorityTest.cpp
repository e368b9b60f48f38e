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
