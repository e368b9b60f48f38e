#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vanrik {

void FreedMemory::ReturnToSystem() noexcept
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace vanrik
