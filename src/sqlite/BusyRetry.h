#pragma once

#include <chrono>
#include <functional>

namespace vanrik {

// On a busy database, preparing, reading rows and BEGIN/COMMIT are tried this many times in all,
// this far apart (on top of SQLite's own busy timeout).
constexpr int kBusyAttempts = 17;
constexpr std::chrono::milliseconds kBusyPause{150};

// How a busy retry waits; injectable so tests count attempts instead of sleeping.
using BusySleeper = std::function<void(std::chrono::milliseconds)>;

// Blocks the calling thread.
BusySleeper threadSleeper();

// True for 5 (busy), 6 (locked) and 262 (locked in shared cache).
bool isBusyResult(int resultCode) noexcept;

} // namespace vanrik
