#pragma once

#include "app/utility/SystemQueries.h"
#include "data/service/ISystemRequirementsChecker.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

// Runs its four checks once, when it is made, and logs the outcome; the results hold for the run.
class SystemRequirementsChecker final : public ISystemRequirementsChecker
{
public:
    explicit SystemRequirementsChecker(std::shared_ptr<ILogger> logger, SystemQueries queries = SystemQueries::platform());

    bool IsRequirementsNotSatisfied() const override;
    QString GetWarningMessage(bool detailed) const override;
    void LogResults() const;

    // Physical memory in whole GiB, rounded up.
    int MemoryGigabytes() const noexcept { return m_memoryGigabytes; }

private:
    std::shared_ptr<ILogger> m_logger;
    bool m_osFailed = false;
    bool m_memoryFailed = false;
    bool m_remoteFailed = false;
    bool m_serverFailed = false;
    int m_memoryGigabytes = 0;
    QString m_osVersion;
};

} // namespace vanrik
