#pragma once

#include <QCoroTask>

namespace vanrik {

// Starts a task nobody awaits; any failure goes to the unhandled-failure handler, never lost.
void fireAndForget(QCoro::Task<void>&& task);

} // namespace vanrik
