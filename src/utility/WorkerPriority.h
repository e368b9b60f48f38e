#pragma once

namespace vanrik {

// Long work on a worker (decoding a plan's tiles, cutting them, building a sheet) gives way to the window's thread:
// on two cores, workers at the same priority took most of the processor while the window waited for its turn.
class WorkerPriority
{
public:
    // Lowers the calling thread's priority once and for all (the thread stays a worker); on the application's own
    // thread, or where the system refuses, nothing changes.
    static void LowerCurrentThread();
    // The niceness the calling thread runs at.
    static int CurrentNiceness();

    static constexpr int kWorkerNiceness = 10;
};

} // namespace vanrik
