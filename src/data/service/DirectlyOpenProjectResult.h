#pragma once

#include <QString>

namespace vanrik {

// The outcome of one attempt to open a project. Only four combinations occur: (true, false, false) open;
// (false, false, false) failed or cancelled, the user has been told; (false, true, false) try the same request
// again; (false, true, true) try again with the application-id check skipped.
struct DirectlyOpenProjectResult
{
    bool Success = false;
    bool Retry = false;
    bool RetryWithSkipUnsupportedClientCheck = false;

    bool operator==(const DirectlyOpenProjectResult&) const = default;

    // "DirectlyOpenProjectResult { Success = True, Retry = False, RetryWithSkipUnsupportedClientCheck = False }"
    QString toString() const;

    static DirectlyOpenProjectResult Opened() { return {true, false, false}; }
    static DirectlyOpenProjectResult Failed() { return {false, false, false}; }
};

} // namespace vanrik
