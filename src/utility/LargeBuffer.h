#pragma once

#include <cstddef>
#include <memory>

namespace vanrik {

// Memory for buffers of many megabytes that are filled from end to end (decoded plan rasters, tile scratch):
// backed by huge pages where the system offers them, so filling them costs a few page faults instead of one per
// 4 KiB page. The bytes are not initialised.
class LargeBuffer
{
public:
    // Null when the memory is not available.
    static void* Allocate(std::size_t bytes) noexcept;
    static void Free(void* buffer) noexcept;

    struct Deleter
    {
        void operator()(char* buffer) const noexcept { Free(buffer); }
    };
    using Ptr = std::unique_ptr<char[], Deleter>;

    // Throws std::bad_alloc when the memory is not available.
    static Ptr Make(std::size_t bytes);
};

} // namespace vanrik
