#pragma once

#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>

namespace vanrik {

class IDatabase;

// The one unit of the project file that a long change (an import) makes of all its writes: begun once, joined by the
// owner's writes from then on, left while the owner awaits anything else (the window's turn), committed or rolled
// back at the end. Without a database every step does nothing and the repositories write as they always do.
class ProjectWriteUnit
{
public:
    explicit ProjectWriteUnit(std::shared_ptr<IDatabase> db);
    // A unit still open (its owner ended without Commit or Rollback) is rolled back.
    ~ProjectWriteUnit();
    ProjectWriteUnit(const ProjectWriteUnit&) = delete;
    ProjectWriteUnit& operator=(const ProjectWriteUnit&) = delete;

    // Waits for the file like any writer, then opens the unit and joins it.
    QCoro::Task<void> Begin();
    // Awaits the pause outside the unit: other writers wait for its end meanwhile, they never join it.
    QCoro::Task<void> Pause(std::function<QCoro::Task<void>()> pause);
    // Commits everything. When that fails the unit stays open, undone and joined, so the owner can take its objects
    // back (those writes go nowhere) before Rollback; the failure passes on.
    QCoro::Task<void> Commit();
    // Undoes everything and frees the file for the next writer.
    void Rollback() noexcept;

    // Awaits the task; its failure is kept in failure unless one is kept already.
    static QCoro::Task<void> KeepFirstFailure(QCoro::Task<void> task, std::exception_ptr& failure);

private:
    void join(bool on);

    std::shared_ptr<IDatabase> m_db;
    bool m_open = false;
    bool m_joined = false;
};

} // namespace vanrik
