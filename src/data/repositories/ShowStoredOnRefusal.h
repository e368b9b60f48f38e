#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>

namespace vanrik {

// Runs and awaits the write-through of an edit. When the file refuses it, showStored sets what was edited back to what the
// file holds, while showingStored is on (so that nothing read back is written again; none where the object's
// notifications write nothing), and the refusal passes on:
// the user is told of it, and the screen keeps no value the file does not hold. A failure to read back is not told
// apart from the refusal.
QCoro::Task<void> showStoredOnRefusal(std::function<QCoro::Task<void>()> write, std::shared_ptr<bool> showingStored,
                                      std::function<void()> showStored);

} // namespace vanrik
