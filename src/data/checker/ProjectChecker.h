#pragma once

#include "data/checker/IProjectError.h"
#include "data/checker/ProjectCheckFinding.h"
#include "utility/Signal.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vanrik {

class IIntervalTimer;
class ILogger;
class IProjectCheckerRules;
class IProjectInfo;
class ProjectCheckSnapshot;

// Checks the open project against its rules every few seconds and keeps the current findings in one list. An
// evaluation takes a snapshot of the project on the user-interface thread, runs the rules on it in parallel on
// worker threads, then builds, sorts and merges the findings back on the user-interface thread, so a finding
// that stays is the same object and an unchanged project raises no change at all. One per open project.
class ProjectChecker
{
public:
    static constexpr int kIntervalMs = 4000;
    using SnapshotSource = std::function<std::shared_ptr<const ProjectCheckSnapshot>()>;

    // The timer belongs to the user-interface thread; it stays off until EnableTimer.
    ProjectChecker(std::shared_ptr<ILogger> logger, std::vector<std::shared_ptr<IProjectCheckerRules>> rules,
                   std::shared_ptr<IProjectInfo> projectInfo, SnapshotSource snapshots,
                   std::shared_ptr<IIntervalTimer> timer);
    ~ProjectChecker();
    ProjectChecker(const ProjectChecker&) = delete;
    ProjectChecker& operator=(const ProjectChecker&) = delete;

    ObservableCollection<std::shared_ptr<IProjectError>>& ProjectErrors() noexcept { return m_projectErrors; }
    IIntervalTimer& CheckerTimer() noexcept { return *m_timer; }
    // Starts the periodic evaluation; an enabled timer stays as it is.
    void EnableTimer();
    // Completes when evaluation and merge are done, or at once while another refresh runs. Never fails.
    QCoro::Task<void> Refresh();
    bool IsRefreshing() const noexcept { return m_refreshing.load(); }
    // How many evaluations have been merged so far.
    int EvaluationCount() const noexcept { return m_evaluations; }
    // Disposes the findings, empties the list and stops the timer; a refresh still running merges nothing.
    void Dispose();
    bool IsDisposed() const noexcept { return m_disposed; }

    // The rules evaluated now, in order.
    const std::vector<std::shared_ptr<IProjectCheckerRules>>& ActiveRules() const noexcept { return m_activeRules; }

private:
    struct RuleOutcome
    {
        const IProjectCheckerRules* rule = nullptr;
        std::vector<ProjectCheckFinding> findings;
        // Findings whose zones or floors the snapshot did not name; their keys are made on the user-interface
        // thread.
        std::vector<std::size_t> unnamed;
        // True when a finding's target was not in the snapshot, so its order needs the live names.
        bool unordered = false;
        std::exception_ptr failure;
    };
    // A finding of the outcomes: the rule's index and the finding's.
    using FindingRef = std::pair<std::size_t, std::size_t>;
    struct KeyedFinding
    {
        // Held here too, so no other finding can take its address while the key is kept.
        std::shared_ptr<IProjectError> finding;
        ProjectCheckFinding::Key key;
    };

    void onProjectInfoChanged(const QString& name);
    // sequence, when given, lists every finding of the outcomes in the list's order.
    void merge(std::vector<RuleOutcome>& outcomes, const std::vector<std::shared_ptr<IProjectCheckerRules>>& rules,
               const std::vector<FindingRef>* sequence);

    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    SnapshotSource m_snapshots;
    std::shared_ptr<IIntervalTimer> m_timer;
    ObservableCollection<std::shared_ptr<IProjectError>> m_projectErrors;
    // Guards every change of the list; recursive so a change handler may read the list.
    std::recursive_mutex m_mergeLock;
    std::vector<std::shared_ptr<IProjectCheckerRules>> m_activeRules;
    std::vector<std::shared_ptr<IProjectCheckerRules>> m_parkedRules;
    // The key of every listed finding, by the finding.
    std::unordered_map<const IProjectError*, KeyedFinding> m_keys;
    std::atomic<bool> m_refreshing{false};
    bool m_disposed = false;
    int m_evaluations = 0;
    // False once disposed or destroyed; a refresh that resumes afterwards leaves the checker alone.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    ScopedConnection m_tickConnection;
    ScopedConnection m_projectInfoConnection;
};

} // namespace vanrik
