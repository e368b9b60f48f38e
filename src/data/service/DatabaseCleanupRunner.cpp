#include "data/service/DatabaseCleanupRunner.h"

namespace vanrik {

DatabaseCleanupRunner::DatabaseCleanupRunner(std::vector<std::shared_ptr<IDatabaseCleanupService>> jobs,
                                             std::shared_ptr<ILogger> logger)
    : m_jobs(std::move(jobs)), m_logger(std::move(logger)) {}

QCoro::Task<void> DatabaseCleanupRunner::RunAll(int days)
{
    for (const auto& job : m_jobs) {
        try {
            auto run = job->DeleteOldItemsAsync(days);
            const int count = co_await std::move(run);
            if (count > 0)
                m_logger->LogInformation(QStringLiteral("Cleanup service {Service} deleted {Count} items older than {Days} days."),
                                         {job->Name(), count, days});
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Cleanup service {Service} failed."), {job->Name()}, &e);
        }
    }
}

} // namespace vanrik
