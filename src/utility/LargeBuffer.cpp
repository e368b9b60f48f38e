#include "utility/LargeBuffer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vanrik {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) * 1024 * 1024;

#ifdef __linux__
// Faults every page in, writable, in one call (Linux 5.14); older kernels refuse it and the pages fault as usual.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

// How many huge pages the kernel holds free right now (blocks of 2 MiB and larger in /proc/buddyinfo); -1 when it
// does not say.
long long freeHugePages()
{
    std::FILE* file = std::fopen("/proc/buddyinfo", "re");
    if (!file)
        return -1;
    long long pages = 0;
    bool read = false;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        // "Node 0, zone   Normal  24617 154439 ... " : free blocks of order 0, 1, ... 10 (4 KiB << order).
        const char* at = std::strstr(line, "zone");
        if (!at)
            continue;
        at += 4;
        while (*at == ' ')
            ++at;
        while (*at && *at != ' ')
            ++at;
        char* end = nullptr;
        for (int order = 0;; ++order) {
            const long long blocks = std::strtoll(at, &end, 10);
            if (end == at)
                break;
            at = end;
            if (order >= 9)
                pages += blocks << (order - 9);
            read = true;
        }
    }
    std::fclose(file);
    return read ? pages : -1;
}
#endif

std::atomic<bool> g_firstBufferTaken{false};
} // namespace

void* LargeBuffer::Allocate(std::size_t bytes) noexcept
{
    if (bytes == 0)
        bytes = 1;
    if (bytes < kHugePage)
        return std::malloc(bytes);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* buffer = std::aligned_alloc(kHugePage, rounded);
    if (!buffer)
        return nullptr;
#ifdef __linux__
    // Only advice: without either the buffer works the same, just with more page faults. A process's first buffer
    // (the first plan an open decodes) asks for huge pages only when the kernel holds enough of them free: otherwise
    // it compacts memory on the spot to make them, which on a busy machine took 230-260 ms for a plan's 140 MB,
    // against 60-80 ms for small pages faulted in with one call (and 20-25 ms for huge pages already free). Later
    // buffers ask for them in any case: a process that decodes again and again keeps reusing the huge pages made
    // once, and those decodes (the other floors') run beside the work the user waits for.
    const bool first = !g_firstBufferTaken.exchange(true, std::memory_order_relaxed);
    const long long available = first ? freeHugePages() : -1;
    if (!first || available < 0 || available >= (long long)(rounded / kHugePage))
        madvise(buffer, rounded, MADV_HUGEPAGE);
    else
        madvise(buffer, rounded, kPopulateWrite);
#endif
    return buffer;
}

void LargeBuffer::Free(void* buffer) noexcept
{
    std::free(buffer);
}

LargeBuffer::Ptr LargeBuffer::Make(std::size_t bytes)
{
    void* buffer = Allocate(bytes);
    if (!buffer)
        throw std::bad_alloc();
    return Ptr(static_cast<char*>(buffer));
}

} // namespace vanrik
