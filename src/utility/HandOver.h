#pragma once

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace vanrik {

// Tells the thread sanitizer that what this thread wrote before announceHandOver(address) is seen by the thread
// that calls acceptHandOver(address) with the same address. For hand-overs through Qt's thread pool and event
// queues, whose futex-based locks the sanitizer cannot see. Nothing in other builds.
inline void announceHandOver(const void* address) noexcept
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(address));
#else
    (void)address;
#endif
}

inline void acceptHandOver(const void* address) noexcept
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(address));
#else
    (void)address;
#endif
}

} // namespace vanrik
