#pragma once

namespace vanrik {

// Long work on a worker (decoding a plan's tiles, cutting them, building a sheet) gives way to the window's thread:
// on two cores, workers at the same priority took most of the processor while the window waited for its turn.
class WorkerPriority
{
public:
    // Lowers the calling thread's priority to at least the niceness, for good (without privilege a thread cannot
    // raise it again): a thread of a pool keeps to work of one kind. On the application's own thread, or where the
    // system refuses, nothing changes.
    static void LowerCurrentThread(int niceness = kWorkerNiceness);
    // The niceness the calling thread runs at.
    static int CurrentNiceness();

    // Work the planner waits for: the sheet of a preview, the tiles of the plan shown.
    static constexpr int kWorkerNiceness = 10;
    // Work no one waits for (a new installation's thumbnails of the plans): gives way to the workers above too.
    static constexpr int kBackgroundNiceness = 19;
};

} // namespace vanrik
