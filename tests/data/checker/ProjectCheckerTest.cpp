#include "data/checker/CheckerFixture.h"

#include "data/checker/ElementPropertiesRule.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectErrorSystemVM.h"
#include "data/checker/ProjectErrorZoneVM.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <future>

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A rule whose findings the test writes; optionally held inside Execute until released, or failing.
class ScriptedRule final : public IProjectCheckerRules
{
public:
    ScriptedRule(int id, std::function<std::vector<ProjectCheckFinding>()> findings) : m_id(id), m_findings(std::move(findings)) {}

    int RuleId() const override { return m_id; }
    QString RuleName() const override { return QStringLiteral("ScriptedRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot&) const override
    {
        ++executions;
        entered = true;
        if (held)
            release.wait();
        if (fails)
            throw InvalidOperationError(QStringLiteral("broken rule"));
        return m_findings();
    }

    mutable std::atomic<int> executions{0};
    mutable std::atomic<bool> entered{false};
    bool held = false;
    bool fails = false;
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();

private:
    int m_id;
    std::function<std::vector<ProjectCheckFinding>()> m_findings;
};

struct ChangeCounter
{
    int changes = 0;
    ScopedConnection connection;
    explicit ChangeCounter(ObservableCollection<std::shared_ptr<IProjectError>>& list)
        : connection(list.CollectionChanged.connect([this](const auto&) { ++changes; }))
    {
    }
};

void waitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 2000 && !done(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

} // namespace

TEST(ProjectCheckerTest, AnUnchangedProjectRaisesNoChangeAndKeepsItsFindings)
{
    CheckerFixture f;
    auto a = f.actuator(QStringLiteral("1"), QString());
    f.actuator(QStringLiteral("2"), QString());
    auto checker = f.checker(ProjectRuleSet::Create(f.services()));
    runSync(checker->Refresh());
    ASSERT_GT(checker->ProjectErrors().Count(), 2);
    const auto first = checker->ProjectErrors().items();
    first[0]->SetSelectedElement(a);
    const int undisposed = ProjectErrorBase::Undisposed();

    const int made = ProjectErrorBase::Made();

    ChangeCounter counter(checker->ProjectErrors());
    runSync(checker->Refresh());
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(checker->ProjectErrors().items(), first);
    EXPECT_EQ(first[0]->SelectedElement(), a);
    // Findings are compared before any object is made: nothing was made, nothing is left over.
    EXPECT_EQ(ProjectErrorBase::Made(), made);
    EXPECT_EQ(ProjectErrorBase::Undisposed(), undisposed);

    // One repair: exactly that finding goes, the others stay as they were.
    a->setAlarmState(QStringLiteral("Zu"));
    runSync(checker->Refresh());
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(checker->ProjectErrors().Count(), int(first.size()) - 1);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const auto& e) { return e->IsDisposed(); }));
    checker->Dispose();
}

// What makes a finding the same: a renamed zone, another level or another alarm state is a new finding in place of
// the old one; a zone the project does not list (so the snapshot has no name for it) is named from the zone itself.
TEST(ProjectCheckerTest, AFindingStaysOnlyWhileItsTextsTargetAndLevelStay)
{
    CheckerFixture f;
    auto a = f.actuator(QStringLiteral("1"));
    auto child = f.alarmState(a, QStringLiteral("2"), QStringLiteral("Auf"));
    auto zone = f.zone(QStringLiteral("Z1"));
    auto unlisted = squareZone(f.floor, QStringLiteral(" Außen "), 0, 0, 10);
    IssueLevel level = IssueLevel::Error;
    std::shared_ptr<PlanElement> about;
    auto rule = std::make_shared<ScriptedRule>(1, [&] {
        auto finding = ProjectCheckFinding::ForElement(a, std::vector{zone, unlisted}, std::vector{f.floor},
                                                       QStringLiteral("m"), about);
        finding.level = level;
        return std::vector<ProjectCheckFinding>{finding};
    });
    auto checker = f.checker({rule});
    runSync(checker->Refresh());
    ASSERT_EQ(checker->ProjectErrors().Count(), 1);
    EXPECT_EQ(checker->ProjectErrors()[0]->FloorNamesZoneNamesConcat(),
              QStringLiteral("Z1, Außen ") + f.floor->ShortName().trimmed());

    const auto replaced = [&](const std::function<void()>& change) {
        const auto before = checker->ProjectErrors()[0];
        change();
        runSync(checker->Refresh());
        return checker->ProjectErrors().Count() == 1 && checker->ProjectErrors()[0] != before && before->IsDisposed();
    };
    EXPECT_FALSE(replaced([] {}));
    EXPECT_TRUE(replaced([&] { zone->SetName(QStringLiteral("Z2")); }));
    EXPECT_TRUE(checker->ProjectErrors()[0]->FloorNamesZoneNamesConcat()->startsWith(QStringLiteral("Z2, Außen ")));
    EXPECT_TRUE(replaced([&] { unlisted->SetName(QStringLiteral("Innen")); }));
    EXPECT_TRUE(replaced([&] { level = IssueLevel::Warning; }));
    EXPECT_EQ(checker->ProjectErrors()[0]->Level(), IssueLevel::Warning);
    EXPECT_TRUE(replaced([&] { about = child; }));
    EXPECT_FALSE(replaced([] {}));
    checker->Dispose();
}

TEST(ProjectCheckerTest, AFailingRuleIsLoggedAndTheOthersAreMerged)
{
    CheckerFixture f;
    auto a = f.actuator(QStringLiteral("1"));
    auto broken = std::make_shared<ScriptedRule>(7, [] { return std::vector<ProjectCheckFinding>{}; });
    broken->fails = true;
    auto good = std::make_shared<ScriptedRule>(8, [a] {
        return std::vector<ProjectCheckFinding>{ProjectCheckFinding::ForElement(a, {}, {}, QStringLiteral("m"))};
    });
    auto checker = f.checker({broken, good});
    runSync(checker->Refresh());
    EXPECT_EQ(describeAll(checker->ProjectErrors()), QStringList{"m @ 1"});
    EXPECT_TRUE(f.model.logger->contains(QStringLiteral("Rule \"ScriptedRule\" (id 7) threw during Execute()")));
    EXPECT_TRUE(f.model.logger->contains(QStringLiteral("ProjectChecker evaluated 2 rules, produced 1 errors")));
    checker->Dispose();
}

TEST(ProjectCheckerTest, WithoutRulesTheListIsEmptied)
{
    CheckerFixture f;
    auto checker = f.checker({});
    runSync(checker->Refresh());
    EXPECT_EQ(checker->ProjectErrors().Count(), 0);
    EXPECT_TRUE(f.model.logger->contains(QStringLiteral("ProjectChecker evaluated 0 rules, produced 0 errors")));
}

TEST(ProjectCheckerTest, ARefreshWhileOneRunsReturnsAtOnce)
{
    CheckerFixture f;
    auto held = std::make_shared<ScriptedRule>(1, [] { return std::vector<ProjectCheckFinding>{}; });
    held->held = true;
    auto checker = f.checker({held});
    auto running = checker->Refresh();
    waitUntil([&] { return held->entered.load(); });
    ASSERT_TRUE(checker->IsRefreshing());
    runSync(checker->Refresh());
    EXPECT_EQ(held->executions, 1);
    held->released.set_value();
    runSync(std::move(running));
    EXPECT_FALSE(checker->IsRefreshing());
    runSync(checker->Refresh());
    EXPECT_EQ(held->executions, 2);
}

TEST(ProjectCheckerTest, DisposeDuringARefreshMergesNothing)
{
    CheckerFixture f;
    auto a = f.actuator(QStringLiteral("1"));
    auto held = std::make_shared<ScriptedRule>(1, [a] {
        return std::vector<ProjectCheckFinding>{ProjectCheckFinding::ForElement(a, {}, {}, QStringLiteral("m"))};
    });
    held->held = true;
    auto checker = f.checker({held});
    ChangeCounter counter(checker->ProjectErrors());
    auto running = checker->Refresh();
    waitUntil([&] { return held->entered.load(); });
    checker->Dispose();
    const int afterDispose = counter.changes;
    held->released.set_value();
    runSync(std::move(running));
    EXPECT_EQ(counter.changes, afterDispose);
    EXPECT_EQ(checker->ProjectErrors().Count(), 0);
    // The checker may even be gone before the rule ends.
    auto second = std::make_shared<ScriptedRule>(2, [] { return std::vector<ProjectCheckFinding>{}; });
    second->held = true;
    auto gone = f.checker({second});
    auto late = gone->Refresh();
    waitUntil([&] { return second->entered.load(); });
    gone->Dispose();
    gone.reset();
    second->released.set_value();
    runSync(std::move(late));
}

TEST(ProjectCheckerTest, AfterDisposeTheListIsEmptyAndNoTickComes)
{
    CheckerFixture f;
    auto rule = std::make_shared<ScriptedRule>(1, [] {
        return std::vector<ProjectCheckFinding>{ProjectCheckFinding::ForElement(nullptr, {}, {}, QStringLiteral("m"))};
    });
    auto checker = f.checker({rule});
    EXPECT_FALSE(f.timer->IsRunning());
    checker->EnableTimer();
    EXPECT_TRUE(f.timer->IsRunning());
    EXPECT_EQ(f.timer->IntervalMs(), 4000);
    f.timer->Fire();
    waitUntil([&] { return checker->ProjectErrors().Count() == 1; });
    ASSERT_EQ(checker->ProjectErrors().Count(), 1);
    const auto finding = checker->ProjectErrors()[0];
    checker->Dispose();
    EXPECT_EQ(checker->ProjectErrors().Count(), 0);
    EXPECT_TRUE(finding->IsDisposed());
    EXPECT_FALSE(f.timer->IsRunning());
    f.timer->Start(4000);
    f.timer->Fire();
    QCoreApplication::processEvents();
    EXPECT_EQ(rule->executions, 1);
}

TEST(ProjectCheckerTest, QuilletModeParksTheRoomRuleAndReturnsItOnce)
{
    CheckerFixture f;
    auto checker = f.checker(ProjectRuleSet::Create(f.services()));
    const auto has = [&] {
        return int(std::count_if(checker->ActiveRules().begin(), checker->ActiveRules().end(),
                                 [](const auto& r) { return std::dynamic_pointer_cast<ElementPropertiesRule>(r) != nullptr; }));
    };
    EXPECT_EQ(has(), 1);
    f.model.projectInfo->SetInQuilletMode(true);
    EXPECT_EQ(has(), 0);
    EXPECT_EQ(checker->ActiveRules().size(), 15u);
    f.model.projectInfo->SetInQuilletMode(false);
    f.model.projectInfo->SetInQuilletMode(false);
    EXPECT_EQ(has(), 1);
    EXPECT_EQ(checker->ActiveRules().size(), 16u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ElementPropertiesRule>(checker->ActiveRules().back()));
}

TEST(ProjectCheckerTest, OrderIsByMessageAndNameCodeUnitByCodeUnit)
{
    CheckerFixture f;
    auto lower = f.actuator(QStringLiteral("abc"));
    auto upper = f.actuator(QStringLiteral("Abc"));
    auto rule = std::make_shared<ScriptedRule>(1, [&] {
        return std::vector<ProjectCheckFinding>{ProjectCheckFinding::ForElement(lower, {}, {}, QStringLiteral("m")),
                                                ProjectCheckFinding::ForElement(upper, {}, {}, QStringLiteral("m"))};
    });
    auto checker = f.checker({rule});
    runSync(checker->Refresh());
    EXPECT_EQ(describeAll(checker->ProjectErrors()), (QStringList{"m @ Abc", "m @ abc"}));
    const auto& list = checker->ProjectErrors();
    EXPECT_LT(list[0]->CompareTo(list[1].get()), 0);
    EXPECT_EQ(list[0]->CompareTo(nullptr), 1);
    checker->Dispose();
}

TEST(ProjectCheckerTest, FindingsFollowTheirTargetsAndCompareByValue)
{
    CheckerFixture f;
    auto a = f.actuator(QStringLiteral("1"));
    auto zone = f.zone(QStringLiteral("Z"));
    auto rule = std::make_shared<ScriptedRule>(1, [] { return std::vector<ProjectCheckFinding>{}; });
    ProjectErrorVM finding(a, {zone}, {f.floor}, QStringLiteral("m"), rule, nullptr);
    ProjectErrorVM same(a, {zone}, {f.floor}, QStringLiteral("m"), rule, nullptr);
    ProjectErrorVM child(a, {zone}, {f.floor}, QStringLiteral("m"), rule, a);
    EXPECT_TRUE(finding.Equals(&same));
    EXPECT_EQ(finding.GetHashCode(), same.GetHashCode());
    EXPECT_FALSE(finding.Equals(&child));
    EXPECT_FALSE(finding.Equals(nullptr));
    EXPECT_EQ(finding.FloorNamesZoneNamesConcat(), QStringLiteral("Z ") + f.floor->ShortName().trimmed());

    QStringList raised;
    ScopedConnection c = finding.PropertyChanged.connect([&](const QString& name) { raised << name; });
    a->setNumber(QStringLiteral("7"));
    EXPECT_TRUE(raised.contains(QStringLiteral("Name")));
    raised.clear();
    finding.SetSelectedElement(a);
    EXPECT_EQ(raised, (QStringList{"SelectedElement", "IsElementSelected"}));
    EXPECT_TRUE(finding.IsElementSelected());
    finding.Dispose();
    raised.clear();
    a->setNumber(QStringLiteral("8"));
    EXPECT_TRUE(raised.isEmpty());

    ProjectErrorVM project(nullptr, {}, {}, QStringLiteral("p"), rule, nullptr);
    project.SetSelectedElement(a);
    EXPECT_FALSE(project.IsElementSelected());
    EXPECT_EQ(project.Name(), QString());

    ProjectErrorZoneVM zoneFinding(zone, QStringLiteral("z"), rule);
    EXPECT_EQ(zoneFinding.FullName(), QStringLiteral("Auslösebereich Z"));
    EXPECT_EQ(zoneFinding.Element(), zone);
    raised.clear();
    ScopedConnection z = zoneFinding.PropertyChanged.connect([&](const QString& name) { raised << name; });
    zone->SetName(QStringLiteral("Y"));
    EXPECT_TRUE(raised.contains(QStringLiteral("Name")) && raised.contains(QStringLiteral("FullName")));
    try {
        ProjectErrorZoneVM(nullptr, QStringLiteral("z"), rule);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("zone"));
    }
}
