#pragma once

#include <QCoroTask>
#include <exception>

namespace vanrik {

// Awaits the task and stores its failure in `failure` (left null on success) instead of throwing, so callers can
// go on after a failure without awaiting inside a catch block. Await it at once: `failure` must outlive it.
QCoro::Task<void> captureFailure(QCoro::Task<void> task, std::exception_ptr& failure);

} // namespace vanrik
