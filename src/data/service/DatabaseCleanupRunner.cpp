#include "data/service/DatabaseCleanupRunner.h"

#include <exception>

namespace vanrik {

namespace {

struct JobOutcome
{
    int count = 0;
    std::exception_ptr error;
};

// One job per coroutine, and no co_await inside a loop body or a catch block: g++ 12 mis-compiles those shapes
// (the awaiting coroutine was never resumed).
QCoro::Task<JobOutcome> runJob(std::shared_ptr<IDatabaseCleanupService> job, int days)
{
    JobOutcome outcome;
    QCoro::Task<int> run;
    try {
        run = job->DeleteOldItemsAsync(days);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    if (outcome.error)
        co_return outcome;
    try {
        outcome.count = co_await std::move(run);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

} // namespace

DatabaseCleanupRunner::DatabaseCleanupRunner(std::vector<std::shared_ptr<IDatabaseCleanupService>> jobs,
                                             std::shared_ptr<ILogger> logger)
    : m_jobs(std::move(jobs)), m_logger(std::move(logger)) {}

QCoro::Task<void> DatabaseCleanupRunner::RunAll(int days)
{
    std::shared_ptr<IDatabaseCleanupService> job;
    QCoro::Task<JobOutcome> running;
    JobOutcome outcome;
    for (std::size_t index = 0; index < m_jobs.size(); ++index) {
        job = m_jobs[index];
        running = runJob(job, days);
        outcome = co_await std::move(running);
        logOutcome(*job, outcome.count, outcome.error, days);
    }
}

void DatabaseCleanupRunner::logOutcome(const IDatabaseCleanupService& job, int count, std::exception_ptr error,
                                       int days) const
{
    if (!error) {
        if (count > 0)
            m_logger->LogInformation(QStringLiteral("Cleanup service {Service} deleted {Count} items older than {Days} days."),
                                     {job.Name(), count, days});
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Cleanup service {Service} failed."), {job.Name()}, &e);
    } catch (...) {
        m_logger->LogError(QStringLiteral("Cleanup service {Service} failed."), {job.Name()});
    }
}

} // namespace vanrik
