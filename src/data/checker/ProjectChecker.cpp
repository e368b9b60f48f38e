#include "data/checker/ProjectChecker.h"

#include "data/checker/ElementPropertiesRule.h"
#include "data/checker/IProjectCheckerRules.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectErrorSystemVM.h"
#include "data/checker/ProjectErrorVM.h"
#include "data/checker/ProjectErrorZoneVM.h"
#include "data/service/IProjectInfo.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IIntervalTimer.h"
#include "utility/ILogger.h"
#include "utility/PoolWork.h"

#include <QCoroFuture>
#include <algorithm>
#include <unordered_set>

namespace vanrik {

namespace {

// Keys by value, through pointers into the outcomes and the checker's own table.
struct KeyRefHash
{
    std::size_t operator()(const ProjectCheckFinding::Key* key) const noexcept { return key->hash; }
};
struct KeyRefEqual
{
    bool operator()(const ProjectCheckFinding::Key* a, const ProjectCheckFinding::Key* b) const { return *a == *b; }
};

void logRuleFailure(ILogger& logger, const IProjectCheckerRules& rule, const std::exception_ptr& failure)
{
    const QString text = QStringLiteral("Rule \"{RuleName}\" (id {RuleId}) threw during Execute()");
    const QVariantList args{rule.RuleName(), rule.RuleId()};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        logger.LogError(text, args, &e);
    } catch (...) {
        logger.LogError(text, args);
    }
}

std::shared_ptr<IProjectError> makeFinding(ProjectCheckFinding& f, const std::shared_ptr<IProjectCheckerRules>& rule)
{
    std::shared_ptr<ProjectErrorBase> finding;
    switch (f.kind) {
    case ProjectCheckFinding::Kind::Element:
        finding = std::make_shared<ProjectErrorVM>(std::move(f.element), std::move(f.message), rule,
                                                   std::move(f.childElement), std::move(f.zoneNames),
                                                   std::move(f.floorNames));
        break;
    case ProjectCheckFinding::Kind::Floor:
        finding = std::make_shared<ProjectErrorFloorVM>(std::move(f.floor), std::move(f.message), rule);
        break;
    case ProjectCheckFinding::Kind::System:
        finding = std::make_shared<ProjectErrorSystemVM>(std::move(f.system), rule, std::move(f.message));
        break;
    case ProjectCheckFinding::Kind::Zone:
        finding = std::make_shared<ProjectErrorZoneVM>(std::move(f.zone), std::move(f.message), rule);
        break;
    }
    finding->SetLevel(f.level);
    return finding;
}

} // namespace

ProjectChecker::ProjectChecker(std::shared_ptr<ILogger> logger, std::vector<std::shared_ptr<IProjectCheckerRules>> rules,
                               std::shared_ptr<IProjectInfo> projectInfo, SnapshotSource snapshots,
                               std::shared_ptr<IIntervalTimer> timer)
    : m_logger(logger ? std::move(logger) : nullLogger()), m_projectInfo(std::move(projectInfo)),
      m_snapshots(std::move(snapshots)), m_timer(std::move(timer)), m_activeRules(std::move(rules))
{
    std::erase(m_activeRules, nullptr);
    if (!m_timer)
        throw ArgumentNullError(QStringLiteral("timer"));
    m_timer->Stop();
    m_tickConnection = m_timer->Tick.connect([this] { fireAndForget(Refresh()); });
    if (m_projectInfo)
        m_projectInfoConnection =
            m_projectInfo->PropertyChanged.connect([this](const QString& name) { onProjectInfoChanged(name); });
}

ProjectChecker::~ProjectChecker()
{
    *m_alive = false;
    m_tickConnection.disconnect();
    m_projectInfoConnection.disconnect();
}

void ProjectChecker::EnableTimer()
{
    if (m_disposed || m_timer->IsRunning())
        return;
    m_timer->Start(kIntervalMs);
}

void ProjectChecker::onProjectInfoChanged(const QString& name)
{
    if (name != QLatin1String(IProjectInfo::InQuilletModeProperty) || !m_projectInfo)
        return;
    if (m_projectInfo->InQuilletMode()) {
        for (auto it = m_activeRules.begin(); it != m_activeRules.end();) {
            if (std::dynamic_pointer_cast<ElementPropertiesRule>(*it)) {
                m_parkedRules.push_back(*it);
                it = m_activeRules.erase(it);
            } else {
                ++it;
            }
        }
    } else if (!m_parkedRules.empty()) {
        m_activeRules.insert(m_activeRules.end(), m_parkedRules.begin(), m_parkedRules.end());
        m_parkedRules.clear();
    }
}

QCoro::Task<void> ProjectChecker::Refresh()
{
    if (m_disposed || m_refreshing.exchange(true))
        co_return;
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    const std::shared_ptr<ILogger> logger = m_logger;
    try {
        // The rules of this moment: a Quillet switch during the evaluation does not touch it.
        std::vector<std::shared_ptr<IProjectCheckerRules>> rules;
        for (const auto& rule : m_activeRules) {
            try {
                rule->Prepare();
                rules.push_back(rule);
            } catch (...) {
                logRuleFailure(*logger, *rule, std::current_exception());
            }
        }
        const std::shared_ptr<const ProjectCheckSnapshot> snapshot =
            m_snapshots ? m_snapshots() : std::make_shared<const ProjectCheckSnapshot>();

        // Every rule on a worker at once, each writing its own outcome. The workers get plain pointers: the
        // suspended coroutine keeps snapshot and outcomes alive until they are done, and the last references stay on
        // this thread (a worker must not end an entity's life).
        std::vector<RuleOutcome> outcomes(rules.size());
        for (std::size_t r = 0; r < rules.size(); ++r)
            outcomes[r].rule = rules[r].get();
        std::vector<QFuture<void>> running;
        running.reserve(rules.size());
        for (RuleOutcome& each : outcomes) {
            running.push_back(PoolWork::Start(
                [outcome = &each, snapshotOnWorker = snapshot.get()] {
                    try {
                        outcome->findings = outcome->rule->Execute(*snapshotOnWorker);
                        const int ruleId = outcome->rule->RuleId();
                        for (std::size_t i = 0; i < outcome->findings.size(); ++i) {
                            ProjectCheckFinding& finding = outcome->findings[i];
                            if (!finding.FillOrder(*snapshotOnWorker))
                                outcome->unordered = true;
                            if (!finding.FillKey(*snapshotOnWorker, ruleId)) {
                                outcome->unnamed.push_back(i);
                                continue;
                            }
                            // Named now. The snapshot still holds these, so this is never their last reference.
                            finding.zones = {};
                            finding.floors = {};
                        }
                    } catch (...) {
                        outcome->failure = std::current_exception();
                    }
                },
                &each));
        }
        for (auto& future : running)
            co_await future;
        for (const RuleOutcome& each : outcomes)
            PoolWork::Received(&each);
        if (!*alive)
            co_return; // disposed meanwhile: merge nothing, touch nothing

        std::size_t foundCount = 0;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i].failure) {
                logRuleFailure(*logger, *rules[i], outcomes[i].failure);
                outcomes[i].findings.clear();
                continue;
            }
            for (const std::size_t unnamed : outcomes[i].unnamed)
                outcomes[i].findings[unnamed].FillKeyFromLiveNames(rules[i]->RuleId());
            foundCount += outcomes[i].findings.size();
        }
        logger->LogInformation(QStringLiteral("ProjectChecker evaluated {RuleCount} rules, produced {ErrorCount} errors"),
                               {int(rules.size()), int(foundCount)});

        // The list's order of all findings, sorted on a worker by the texts the rules' workers made from the
        // snapshot; when a target was missing from the snapshot, the merge orders by the live names instead.
        std::vector<FindingRef> sequence;
        bool ordered = std::none_of(outcomes.begin(), outcomes.end(), [](const RuleOutcome& o) { return o.unordered; });
        if (ordered && foundCount > 1) {
            bool sorted = false;
            QFuture<void> sorting = PoolWork::Start(
                [all = &outcomes, into = &sequence, done = &sorted] {
                    try {
                        for (std::size_t r = 0; r < all->size(); ++r)
                            for (std::size_t f = 0; f < (*all)[r].findings.size(); ++f)
                                into->emplace_back(r, f);
                        // Stable: findings of equal text keep the rules' order, as the merge would keep it.
                        std::stable_sort(into->begin(), into->end(), [all](const FindingRef& a, const FindingRef& b) {
                            return QString::compare((*all)[a.first].findings[a.second].order,
                                                    (*all)[b.first].findings[b.second].order, Qt::CaseSensitive) < 0;
                        });
                        // The texts are no longer needed: freed here rather than with the outcomes on the other
                        // thread.
                        for (auto& outcome : *all)
                            for (auto& finding : outcome.findings)
                                finding.order = QString();
                        *done = true;
                    } catch (...) {
                        // Left unordered: the merge sorts by the live names instead.
                    }
                },
                &sequence);
            co_await sorting;
            PoolWork::Received(&sequence);
            if (!*alive)
                co_return;
            ordered = sorted;
        }

        {
            std::lock_guard lock(m_mergeLock);
            merge(outcomes, rules, ordered && foundCount > 1 ? &sequence : nullptr);
        }
        ++m_evaluations;
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("ProjectChecker.Refresh failed"), {}, &e);
    } catch (...) {
        logger->LogError(QStringLiteral("ProjectChecker.Refresh failed"));
    }
    if (*alive)
        m_refreshing = false;
}

// Brings the list up to the findings of this evaluation with few changes, comparing by key before any object is
// made: a finding found again keeps its object (and its selection), one no longer found is removed and disposed,
// and only new findings become objects, appended in the list's order (by message and name). An unchanged project
// makes nothing and changes nothing.
void ProjectChecker::merge(std::vector<RuleOutcome>& outcomes,
                           const std::vector<std::shared_ptr<IProjectCheckerRules>>& rules,
                           const std::vector<FindingRef>* sequence)
{
    // The keys of the findings listed now; true once this evaluation found that key again.
    std::unordered_map<const ProjectCheckFinding::Key*, bool, KeyRefHash, KeyRefEqual> listed;
    listed.reserve(std::size_t(m_projectErrors.Count()));
    for (const auto& item : m_projectErrors.items())
        if (const auto known = m_keys.find(item.get()); known != m_keys.end())
            listed.try_emplace(&known->second.key, false);

    struct Fresh
    {
        std::shared_ptr<IProjectError> finding;
        ProjectCheckFinding::Key key;
        QString order;
    };
    std::vector<Fresh> fresh;
    const auto take = [&](std::size_t rule, ProjectCheckFinding& found) {
        if (const auto hit = listed.find(&found.key); hit != listed.end()) {
            hit->second = true;
            return;
        }
        Fresh f;
        f.key = std::move(found.key); // the finding is used up here
        f.finding = makeFinding(found, rules[rule]);
        if (!sequence)
            f.order = f.finding->ErrorMessage() + f.finding->Name();
        fresh.push_back(std::move(f));
    };
    try {
        if (sequence) {
            for (const auto& [rule, index] : *sequence)
                take(rule, outcomes[rule].findings[index]);
        } else {
            for (std::size_t i = 0; i < outcomes.size(); ++i)
                for (auto& found : outcomes[i].findings)
                    take(i, found);
        }
    } catch (...) {
        for (const auto& f : fresh)
            f.finding->Dispose();
        throw;
    }
    // The order of CompareTo, with each finding's text made once (already so when the sequence is given).
    if (!sequence)
        std::stable_sort(fresh.begin(), fresh.end(), [](const Fresh& a, const Fresh& b) {
            return QString::compare(a.order, b.order, Qt::CaseSensitive) < 0;
        });

    const std::vector<std::shared_ptr<IProjectError>> before = m_projectErrors.items();
    std::vector<const IProjectError*> gone;
    for (const auto& item : before) {
        const auto known = m_keys.find(item.get());
        if (known != m_keys.end()) {
            const auto entry = listed.find(&known->second.key);
            if (entry != listed.end() && entry->second)
                continue;
        }
        try {
            m_projectErrors.Remove(item);
            item->Dispose();
            gone.push_back(item.get());
        } catch (...) {
            m_logger->LogError(QStringLiteral("ProjectChecker could not remove a finding"));
        }
    }
    // Only now: the table above points into these keys.
    listed.clear();
    for (const IProjectError* item : gone)
        m_keys.erase(item);
    for (auto& f : fresh) {
        try {
            m_projectErrors.Add(f.finding);
            m_keys.insert_or_assign(f.finding.get(), KeyedFinding{f.finding, std::move(f.key)});
        } catch (...) {
            m_logger->LogError(QStringLiteral("ProjectChecker could not add a finding"));
        }
    }
    // Forget findings that left the list some other way.
    if (m_keys.size() != std::size_t(m_projectErrors.Count())) {
        std::unordered_set<const IProjectError*> present;
        for (const auto& item : m_projectErrors.items())
            present.insert(item.get());
        std::erase_if(m_keys, [&present](const auto& entry) { return !present.contains(entry.first); });
    }
}

void ProjectChecker::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    *m_alive = false;
    {
        std::lock_guard lock(m_mergeLock);
        for (const auto& finding : m_projectErrors.items())
            finding->Dispose();
        m_projectErrors.Clear();
        m_keys.clear();
    }
    m_timer->Stop();
    m_tickConnection.disconnect();
    m_projectInfoConnection.disconnect();
}

} // namespace vanrik
