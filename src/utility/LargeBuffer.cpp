#include "utility/LargeBuffer.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vanrik {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) * 1024 * 1024;
}

void* LargeBuffer::Allocate(std::size_t bytes) noexcept
{
    if (bytes == 0)
        bytes = 1;
    if (bytes < kHugePage)
        return std::malloc(bytes);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* buffer = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the buffer works the same, just with more page faults.
    if (buffer)
        madvise(buffer, rounded, MADV_HUGEPAGE);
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
