#include "data/checker/ProjectChecker.h"

#include "data/checker/ElementPropertiesRule.h"
#include "data/checker/IProjectCheckerRules.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectErrorSystemVM.h"
#include "data/checker/ProjectErrorVM.h"
#include "data/checker/ProjectErrorZoneVM.h"
#include "data/service/IProjectInfo.h"
#include "utility/CombineCollectionHelper.h"
#include "utility/FireAndForget.h"
#include "utility/IIntervalTimer.h"
#include "utility/ILogger.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace vanrik {

namespace {

struct RuleOutcome
{
    std::vector<ProjectCheckFinding> findings;
    std::exception_ptr failure;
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
        finding = std::make_shared<ProjectErrorVM>(std::move(f.element), f.zones, f.floors, std::move(f.message), rule,
                                                   std::move(f.childElement));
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

        std::vector<QFuture<RuleOutcome>> running;
        running.reserve(rules.size());
        for (const auto& rule : rules) {
            running.push_back(QtConcurrent::run([rule, snapshot] {
                RuleOutcome outcome;
                try {
                    outcome.findings = rule->Execute(*snapshot);
                } catch (...) {
                    outcome.failure = std::current_exception();
                }
                return outcome;
            }));
        }
        std::vector<RuleOutcome> outcomes;
        outcomes.reserve(running.size());
        for (auto& future : running)
            outcomes.push_back(co_await future);
        if (!*alive)
            co_return; // disposed meanwhile: merge nothing, touch nothing

        QList<std::shared_ptr<IProjectError>> found;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i].failure) {
                logRuleFailure(*logger, *rules[i], outcomes[i].failure);
                continue;
            }
            for (auto& finding : outcomes[i].findings)
                found.append(makeFinding(finding, rules[i]));
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
        logger->LogInformation(QStringLiteral("ProjectChecker evaluated {RuleCount} rules, produced {ErrorCount} errors"),
                               {int(rules.size()), int(found.size())});

        std::vector<std::shared_ptr<IProjectError>> discarded;
        {
            std::lock_guard lock(m_mergeLock);
            CombineCollectionHelper::Combine<ObservableCollection<std::shared_ptr<IProjectError>>,
                                             std::shared_ptr<IProjectError>, ProjectErrorHash, ProjectErrorEqual>(
                m_projectErrors, found, &discarded);
            for (const auto& finding : discarded)
                finding->Dispose();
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
    }
    m_timer->Stop();
    m_tickConnection.disconnect();
    m_projectInfoConnection.disconnect();
}

} // namespace vanrik
