#pragma once

#include "data/service/IBreadcrumbRecorder.h"
#include "utility/Guid.h"

#include <QString>
#include <chrono>
#include <exception>

namespace vanrik {

// The crash-reporting client. Without an endpoint it stays inactive and every event id is empty; it keeps
// breadcrumbs in either state.
class ICrashReportingClient : public IBreadcrumbRecorder
{
public:
    virtual bool IsEnabled() const = 0;
    // Sends the failure with the newest breadcrumbs; returns the event's id (empty when nothing was sent).
    // `handled` is false for a failure nothing caught, which ends the process.
    virtual Guid CaptureException(const std::exception_ptr& failure, bool handled = true) = 0;
    // Whether the previous run crashed: "yes", "no", or "unknown, native crash handler not running".
    virtual QString CrashedLastRun() const { return QStringLiteral("unknown, native crash handler not running"); }
    // The session of this run, reported with the failures: started with the process, ended with its exit status.
    virtual void StartSession() {}
    virtual void EndSession(int exitStatus) { (void)exitStatus; }
    // Sends what is still to go, for at most the time given (the process is ending).
    virtual void Flush(std::chrono::milliseconds bound) { (void)bound; }
};

} // namespace vanrik
