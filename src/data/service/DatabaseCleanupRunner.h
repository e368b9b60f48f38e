#pragma once

#include "data/service/IDatabaseCleanupService.h"
#include "utility/ILogger.h"

#include <memory>
#include <vector>

namespace vanrik {

// Runs the purge jobs in order after an open; a failing job is logged and the next one runs.
class DatabaseCleanupRunner
{
public:
    DatabaseCleanupRunner(std::vector<std::shared_ptr<IDatabaseCleanupService>> jobs, std::shared_ptr<ILogger> logger);
    QCoro::Task<void> RunAll(int days);

private:
    std::vector<std::shared_ptr<IDatabaseCleanupService>> m_jobs;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
