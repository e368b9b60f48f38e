#pragma once

#include "data/service/CheckUpdateResponse.h"

#include <QCoroTask>
#include <memory>

namespace vanrik {

class ProgressReporter;

// Keeps an installation that the program's own package set up up to date: reads the published manifest,
// downloads and verifies the announced package and hands it to the system's package installer.
class IUpdaterService
{
public:
    virtual ~IUpdaterService() = default;
    // Network and format errors end in a response without success, never in a failure.
    virtual QCoro::Task<CheckUpdateResponse> CheckForUpdates() = 0;
    // Downloads, verifies and hands over the package; true once the installer has it. Reports the download's
    // fraction 0 to 1 to the reporter when there is one.
    virtual QCoro::Task<bool> DoReinstall(std::shared_ptr<ProgressReporter> progress) = 0;
    // Whether a download can be verified (the build names the signing key); without it the package is never
    // downloaded and the user is sent to the download page.
    virtual bool CanInstallUpdates() const = 0;
};

} // namespace vanrik
