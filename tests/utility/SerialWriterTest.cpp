#include "utility/SerialWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace vanrik;

// Jobs run one after another in the order they were posted, on a thread other than the poster's; a drain waits for
// what was posted before it, a job's own drain does not wait for itself, and the writer's end waits for the rest.
TEST(SerialWriterTest, JobsRunInTheirOrderOffThePostingThreadAndDrainsWaitForThem)
{
    std::vector<int> ran;
    std::atomic<bool> onPoster = false;
    const auto poster = std::this_thread::get_id();
    {
        SerialWriter writer;
        for (int i = 0; i < 100; ++i)
            writer.Post([&, i] {
                onPoster = onPoster || std::this_thread::get_id() == poster;
                ran.push_back(i);
            });
        writer.Post([&] { writer.Drain(); });
        writer.Post([] { throw std::runtime_error("a failing job"); });
        writer.Drain();
        ASSERT_EQ(ran.size(), 100u);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(ran[i], i);
        EXPECT_FALSE(onPoster);
        EXPECT_FALSE(writer.OnWriterThread());
        for (int i = 100; i < 110; ++i)
            writer.Post([&, i] { ran.push_back(i); });
    }
    EXPECT_EQ(ran.size(), 110u);
}
