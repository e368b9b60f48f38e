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
// The first buffer of a process goes without the huge-page advice. On a machine whose memory is fragmented, the
// kernel compacts memory on the spot to find huge pages for an advised buffer: for a first plan decode that cost
// more than the small pages' faults it saves. Later buffers are advised: by then the huge pages of the buffers
// before them are back, and a process that decodes again and again gains from them.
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
    const bool first = !g_firstBufferTaken.exchange(true, std::memory_order_relaxed);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the buffer works the same, just with more page faults.
    if (buffer && !first)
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
