#include "common/TestSupport.h"
#include "platform/QueuedFileLock.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vanrik;
using namespace std::chrono_literals;
using Result = QueuedFileLock::Result;

namespace {

std::chrono::steady_clock::time_point in(std::chrono::milliseconds wait)
{
    return std::chrono::steady_clock::now() + wait;
}

// Whether someone waits in the queue: its byte (0) is locked while a waiter stands at the lock itself.
bool someoneQueued(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    const bool queued = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return queued;
}

struct LockFolder
{
    // Locks on a disk behave as the processes of the system meet them.
    QTemporaryDir dir {test::diskTempFolder() + QStringLiteral("/vanrik-lock-XXXXXX")};
    QString path = dir.filePath(QStringLiteral("settings.db.queue"));
};

} // namespace

TEST(QueuedFileLockTest, WhoLetsGoAndAsksAgainQueuesBehindTheWaiter)
{
    LockFolder folder;
    QueuedFileLock first(folder.path);
    ASSERT_EQ(first.Acquire(in(1s)), Result::Held);
    EXPECT_EQ(first.Acquire(in(1s)), Result::Held);

    std::mutex mutex;
    std::vector<char> order;
    auto second = std::async(std::launch::async, [&] {
        QueuedFileLock lock(folder.path);
        const Result result = lock.Acquire(in(20s));
        std::lock_guard guard(mutex);
        order.push_back('B');
        return result;
    });
    const auto until = in(20s);
    while (!someoneQueued(folder.path) && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(someoneQueued(folder.path));

    // Asking again at once: a polling waiter would lose this race every time.
    first.Release();
    ASSERT_EQ(first.Acquire(in(20s)), Result::Held);
    {
        std::lock_guard guard(mutex);
        order.push_back('A');
    }
    EXPECT_EQ(second.get(), Result::Held);
    EXPECT_EQ(order, (std::vector<char> {'B', 'A'}));
}

TEST(QueuedFileLockTest, GivesUpAtTheDeadlineAndTheAbandonedWaitLetsGo)
{
    LockFolder folder;
    QueuedFileLock first(folder.path);
    ASSERT_EQ(first.Acquire(in(1s)), Result::Held);
    QueuedFileLock second(folder.path);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(second.Acquire(in(200ms)), Result::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.Acquire(std::chrono::steady_clock::now()), Result::TimedOut);

    first.Release();
    ASSERT_EQ(second.Acquire(in(20s)), Result::Held);
    EXPECT_EQ(first.Acquire(in(200ms)), Result::TimedOut);
    second.Release();
    EXPECT_EQ(first.Acquire(in(20s)), Result::Held);
}

TEST(QueuedFileLockTest, AFolderWithoutTheLockFileIsUnavailable)
{
    LockFolder folder;
    QueuedFileLock lock(folder.dir.filePath(QStringLiteral("missing/settings.db.queue")));
    EXPECT_EQ(lock.Acquire(in(1s)), Result::Unavailable);
    EXPECT_FALSE(lock.IsHeld());
}
