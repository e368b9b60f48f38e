#include "data/service/ProjectWriteUnit.h"

#include "sqlite/IDatabase.h"

namespace vanrik {

ProjectWriteUnit::ProjectWriteUnit(std::shared_ptr<IDatabase> db) : m_db(std::move(db)) {}

ProjectWriteUnit::~ProjectWriteUnit()
{
    Rollback();
}

void ProjectWriteUnit::join(bool on)
{
    if (!m_db || m_joined == on)
        return;
    m_joined = on;
    m_db->joinUnit(on ? +1 : -1);
}

QCoro::Task<void> ProjectWriteUnit::Begin()
{
    if (!m_db || m_open)
        co_return;
    auto begin = m_db->BeginUnit();
    co_await std::move(begin);
    m_open = true;
    join(true);
}

QCoro::Task<void> ProjectWriteUnit::Pause(std::function<QCoro::Task<void>()> pause)
{
    const bool joined = m_joined;
    join(false);
    std::exception_ptr failure;
    try {
        auto wait = pause();
        co_await std::move(wait);
    } catch (...) {
        failure = std::current_exception();
    }
    join(joined);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ProjectWriteUnit::Commit()
{
    if (!m_open)
        co_return;
    join(false);
    std::exception_ptr failure;
    try {
        auto commit = m_db->CommitUnitAsync();
        co_await std::move(commit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        join(true);
        std::rethrow_exception(failure);
    }
    m_open = false;
}

void ProjectWriteUnit::Rollback() noexcept
{
    join(false);
    if (!m_open)
        return;
    m_open = false;
    m_db->RollbackUnit();
}

QCoro::Task<void> ProjectWriteUnit::KeepFirstFailure(QCoro::Task<void> task, std::exception_ptr& failure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
}

} // namespace vanrik
