#include "utility/LargeBuffer.h"

#include <atomic>
#include <cstdlib>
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
#endif
// The first buffer of a process goes without the huge-page advice: to find huge pages for it the kernel first
// compacts memory on the spot, which on a busy machine took longer (230 ms for 140 MB) than the small pages' faults
// it saves. Its pages are asked for in one call instead of one fault each (60 ms against 80-150 ms). Later buffers
// are advised: they take the huge pages the buffers before them gave back (25 ms), which a process that decodes
// again and again gains from.
std::atomic<bool> g_firstBufferTaken{false};
}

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
    const bool first = !g_firstBufferTaken.exchange(true, std::memory_order_relaxed);
#ifdef __linux__
    // Only advice: without either the buffer works the same, just with more page faults.
    if (first)
        madvise(buffer, rounded, kPopulateWrite);
    else
        madvise(buffer, rounded, MADV_HUGEPAGE);
#else
    (void)first;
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
