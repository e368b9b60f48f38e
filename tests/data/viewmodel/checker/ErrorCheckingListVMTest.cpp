#include "data/checker/ElementsInDrawerRule.h"
#include "data/checker/NoBMZ.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectErrorVM.h"
#include "data/service/WindowKind.h"
#include "data/checker/ProjectInformationRule.h"
#include "data/checker/ProjectRuleSet.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/checker/ErrorCheckingListViewState.h"
#include "common/LanguageScope.h"
#include "platform/UnpackagedStateSaverFactory.h"
#include "utility/ManualContext.h"
#include "utility/ManualIntervalTimer.h"

#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A rule that finds what the test lists.
class ListedRule final : public IProjectCheckerRules
{
public:
    explicit ListedRule(int id) : m_id(id) {}
    int RuleId() const override { return m_id; }
    QString RuleName() const override { return QStringLiteral("ListedRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot&) const override { return findings; }
    std::vector<ProjectCheckFinding> findings;

private:
    int m_id;
};

struct ListFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("list.vanrik"))};
    std::shared_ptr<ManualIntervalTimer> timer = std::make_shared<ManualIntervalTimer>();
    std::shared_ptr<ManualContext> context = std::make_shared<ManualContext>();
    std::shared_ptr<ListedRule> rule = std::make_shared<ListedRule>(1);
    std::shared_ptr<ProjectChecker> checker;
    std::shared_ptr<ErrorCheckingListViewState> viewState;
    QTemporaryDir config;
    QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");

    explicit ListFixture(std::vector<std::shared_ptr<IProjectCheckerRules>> rules = {})
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        if (rules.empty())
            rules.push_back(rule);
        ProjectCheckSnapshot::Sources sources{editor.model->elements, editor.model->zones, editor.model->floors,
                                              editor.model->tags, editor.model->project, editor.model->projectInfo};
        checker = std::make_shared<ProjectChecker>(editor.model->logger, std::move(rules), editor.model->projectInfo,
                                                   [sources] { return ProjectCheckSnapshot::Take(sources); }, timer);
        viewState = std::make_shared<ErrorCheckingListViewState>(std::make_shared<UnpackagedStateSaverFactory>());
    }
    ~ListFixture()
    {
        checker->Dispose();
        qputenv("XDG_CONFIG_HOME", previousConfig);
    }

    std::shared_ptr<ErrorCheckingListVM> list(std::shared_ptr<ISelectable> filter = nullptr)
    {
        ErrorCheckingListVM::Services s;
        s.visualModel = editor.visual;
        s.windows = editor.windows;
        s.checker = checker;
        s.context = context;
        s.selection = editor.selection;
        s.projectInfo = editor.model->projectInfo;
        s.modelInitialization = editor.model->service;
        s.viewState = viewState;
        s.focus = editor.focus;
        s.logger = editor.model->logger;
        auto vm = std::make_shared<ErrorCheckingListVM>(std::move(s));
        if (filter)
            vm->SetElementFilter(std::move(filter));
        return vm;
    }
    std::shared_ptr<PlanElement> element(const QString& number)
    {
        auto e = editor.place(editor.damper, QVector2D(50, 50));
        e->setNumber(number);
        return e;
    }
    // Lets an evaluation already running (the one a new list starts) end.
    void settle()
    {
        for (int i = 0; i < 5000 && checker->IsRefreshing(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        context->runAll();
    }
    void refresh()
    {
        settle();
        runSync(checker->Refresh());
        context->runAll();
    }
};

QStringList names(ErrorCheckingListVM& vm)
{
    QStringList out;
    for (const auto& e : vm.BindableProjectErrors())
        out << e->ErrorMessage() + u' ' + e->Name();
    return out;
}

ProjectCheckFinding about(const std::shared_ptr<PlanElement>& e, const QString& message)
{
    return ProjectCheckFinding::ForElement(e, {}, {}, message);
}

} // namespace

TEST(ErrorCheckingListVMTest, SelectingPinsThatObjectsFindingsAndSortsTheRestByMovesOnly)
{
    ListFixture f;
    auto a = f.element(QStringLiteral("1"));
    auto b = f.element(QStringLiteral("2"));
    auto c = f.element(QStringLiteral("3"));
    f.rule->findings = {about(c, QStringLiteral("C")), about(b, QStringLiteral("B1")), about(a, QStringLiteral("A")),
                        about(b, QStringLiteral("B2"))};
    auto vm = f.list();
    f.refresh();
    EXPECT_EQ(names(*vm), (QStringList{"A 1", "B1 2", "B2 2", "C 3"}));

    // New findings are appended until the next sort.
    auto d = f.element(QStringLiteral("4"));
    f.rule->findings.push_back(about(d, QStringLiteral("0")));
    f.refresh();
    EXPECT_EQ(names(*vm).last(), QStringLiteral("0 4"));

    std::vector<CollectionChangeAction> actions;
    ScopedConnection c1 = vm->BindableProjectErrors().CollectionChanged.connect(
        [&](const CollectionChange<std::shared_ptr<IProjectError>>& change) { actions.push_back(change.action); });
    int scrolls = 0;
    ScopedConnection c2 = vm->ScrollToTop.connect([&] { ++scrolls; });
    f.editor.selection->SetSelectedElement(b);
    EXPECT_EQ(names(*vm), (QStringList{"B1 2", "B2 2", "0 4", "A 1", "C 3"}));
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(actions.empty());
    for (const auto action : actions)
        EXPECT_EQ(action, CollectionChangeAction::Move);
    EXPECT_TRUE(vm->BindableProjectErrors()[0]->IsElementSelected());

    // Clearing the selection only sorts.
    f.editor.selection->SetSelectedElement(nullptr);
    EXPECT_EQ(names(*vm), (QStringList{"0 4", "A 1", "B1 2", "B2 2", "C 3"}));
    EXPECT_EQ(scrolls, 1);
}

TEST(ErrorCheckingListVMTest, AnElementFilterShowsOnlyThatObjectsFindingsAlsoAboutItsAlarmStates)
{
    ListFixture f;
    auto a = f.element(QStringLiteral("1"));
    auto b = f.element(QStringLiteral("2"));
    auto child = f.element(QStringLiteral("3"));
    f.rule->findings = {about(a, QStringLiteral("A")), about(b, QStringLiteral("B")),
                        ProjectCheckFinding::ForElement(a, {}, {}, QStringLiteral("state"), child)};
    f.refresh();
    auto vm = f.list(a);
    EXPECT_EQ(names(*vm), (QStringList{"A 1", "state 1"}));
    vm->SetElementFilter(nullptr);
    EXPECT_EQ(vm->BindableProjectErrorsCount(), 3);
}

// An empty list tells what it is about: the project has findings elsewhere while this zone has none.
TEST(ErrorCheckingListVMTest, AnEmptyFilteredListSpeaksOfItsObjectNotOfTheProject)
{
    LanguageScope german(QLocale::German);
    ListFixture f;
    auto other = f.element(QStringLiteral("1"));
    auto quiet = f.element(QStringLiteral("2"));
    auto zone = runSync(f.editor.createZone->CreateZone(QVector2D(500, 500), f.editor.model->floors->AllFloors().first()));
    f.rule->findings = {about(other, QStringLiteral("A"))};
    f.refresh();
    struct Case { std::shared_ptr<ISelectable> filter; const char* text; };
    const Case cases[] = {{nullptr, "Keine Befunde: das Projekt ist in Ordnung."},
                          {zone, "Keine Befunde zu diesem Auslösebereich."},
                          {quiet, "Keine Befunde zu diesem Element."}};
    auto vm = f.list();
    QStringList changes;
    ScopedConnection watch = vm->PropertyChanged.connect([&](const QString& name) { changes << name; });
    for (const Case& c : cases) {
        vm->SetElementFilter(c.filter);
        EXPECT_EQ(vm->EmptyText(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(changes.count(QLatin1String(ErrorCheckingListVM::EmptyTextProperty)), 3);
}

TEST(ErrorCheckingListVMTest, ChangesReachTheListOnlyThroughTheContextAndGoneFindingsLeave)
{
    ListFixture f;
    auto a = f.element(QStringLiteral("1"));
    auto vm = f.list();
    f.settle();
    f.rule->findings = {about(a, QStringLiteral("A"))};
    int findingsChanged = 0;
    ScopedConnection c = vm->FindingsChanged.connect([&] { ++findingsChanged; });
    runSync(f.checker->Refresh());
    EXPECT_EQ(vm->BindableProjectErrorsCount(), 0);
    f.context->runAll();
    EXPECT_EQ(vm->BindableProjectErrorsCount(), 1);
    EXPECT_EQ(findingsChanged, 1);
    f.rule->findings.clear();
    f.refresh();
    EXPECT_EQ(vm->BindableProjectErrorsCount(), 0);
    // Work queued for a disposed list does nothing.
    f.rule->findings = {about(a, QStringLiteral("A"))};
    runSync(f.checker->Refresh());
    vm->Dispose();
    f.context->runAll();
    EXPECT_EQ(vm->BindableProjectErrorsCount(), 0);
}

// An evaluation announces its findings one by one: the list takes them all in one queued run, a large batch as one
// reset, and a removal between additions keeps its place in the order.
TEST(ErrorCheckingListVMTest, AnEvaluationsChangesReachTheListInOneRunAndABatchAsOneReset)
{
    ListFixture f;
    std::vector<std::shared_ptr<PlanElement>> elements;
    for (int i = 0; i < 8; ++i)
        elements.push_back(f.element(QString::number(i + 1)));
    auto vm = f.list();
    f.settle();
    f.rule->findings = {about(elements[0], QStringLiteral("gone"))};
    f.refresh();
    ASSERT_EQ(names(*vm), QStringList{QStringLiteral("gone 1")});

    std::vector<CollectionChangeAction> actions;
    ScopedConnection c = vm->BindableProjectErrors().CollectionChanged.connect(
        [&](const CollectionChange<std::shared_ptr<IProjectError>>& change) { actions.push_back(change.action); });
    f.rule->findings.clear();
    for (int i = 0; i < 8; ++i)
        f.rule->findings.push_back(about(elements[std::size_t(i)], QStringLiteral("F%1").arg(i)));
    runSync(f.checker->Refresh());
    EXPECT_EQ(f.context->queued(), 1u);
    EXPECT_EQ(vm->BindableProjectErrorsCount(), 1);
    f.context->runAll();
    EXPECT_EQ(actions, (std::vector<CollectionChangeAction>{CollectionChangeAction::Remove, CollectionChangeAction::Reset}));
    EXPECT_EQ(names(*vm), (QStringList{"F0 1", "F1 2", "F2 3", "F3 4", "F4 5", "F5 6", "F6 7", "F7 8"}));

    // A few new findings are added one by one.
    actions.clear();
    f.rule->findings.push_back(about(elements[0], QStringLiteral("G")));
    f.refresh();
    EXPECT_EQ(actions, std::vector<CollectionChangeAction>{CollectionChangeAction::Add});
    EXPECT_EQ(names(*vm).last(), QStringLiteral("G 1"));
}

// A context that cannot queue drops the changes of that moment; the next evaluation's changes are queued anew.
TEST(ErrorCheckingListVMTest, ChangesThatCouldNotBeQueuedDoNotHoldBackTheNextOnes)
{
    class RefusingContext final : public IContext
    {
    public:
        explicit RefusingContext(std::shared_ptr<ManualContext> inner) : m_inner(std::move(inner)) {}
        bool Invoke(std::function<void()> action) override { return !refuse && m_inner->Invoke(std::move(action)); }
        QCoro::Task<void> InvokeAsync(std::function<void()> action) override { return m_inner->InvokeAsync(std::move(action)); }
        bool isContextThread() const override { return true; }
        bool refuse = false;

    private:
        std::shared_ptr<ManualContext> m_inner;
    };
    ListFixture f;
    auto a = f.element(QStringLiteral("1"));
    auto context = std::make_shared<RefusingContext>(f.context);
    ErrorCheckingListVM::Services s;
    s.checker = f.checker;
    s.context = context;
    s.selection = f.editor.selection;
    ErrorCheckingListVM vm(std::move(s));
    context->refuse = true;
    f.rule->findings = {about(a, QStringLiteral("A"))};
    runSync(f.checker->Refresh());
    f.context->runAll();
    EXPECT_EQ(vm.BindableProjectErrorsCount(), 0);
    context->refuse = false;
    f.rule->findings.push_back(about(a, QStringLiteral("B")));
    runSync(f.checker->Refresh());
    f.context->runAll();
    EXPECT_EQ(names(vm), QStringList{QStringLiteral("B 1")});
}

TEST(ErrorCheckingListVMTest, EveryDoubleClickTarget)
{
    ListFixture f;
    auto information = std::make_shared<ProjectInformationRule>(f.editor.model->project);
    auto drawerRule = std::make_shared<ElementsInDrawerRule>(f.editor.model->floors, f.editor.model->elements);
    auto noPanel = std::make_shared<NoBMZ>(f.editor.model->elements, f.editor.model->types, f.editor.model->projectInfo,
                                           f.editor.model->project);
    auto vm = f.list();
    std::vector<WindowKind> windows;
    ScopedConnection c = f.editor.windows->OpeningWindow.connect([&](const OpenWindowEventArgs& e) { windows.push_back(e.Kind); });

    // The project information opens the project properties.
    auto project = std::make_shared<ProjectErrorVM>(nullptr, std::vector<std::shared_ptr<Zone>>{},
                                                    std::vector<std::shared_ptr<Floor>>{}, QStringLiteral("p"), information, nullptr);
    runSync(vm->SelectElement(project));
    EXPECT_EQ(windows, std::vector<WindowKind>{WindowKind::ProjectProperties});

    // No panel: the sidebar shows the actuator types.
    auto panelType = std::make_shared<Actortype>(NoBMZ::kPanelType);
    auto representative = std::make_shared<Actor>(panelType);
    f.editor.visual->SetTabState(TabState::Systems);
    runSync(vm->SelectElement(std::make_shared<ProjectErrorVM>(representative, std::vector<std::shared_ptr<Zone>>{},
                                                               std::vector<std::shared_ptr<Floor>>{}, QStringLiteral("n"),
                                                               noPanel, nullptr)));
    EXPECT_EQ(f.editor.visual->TabState(), TabState::InsertActor);

    // The drawer finding opens the drawer.
    runSync(vm->SelectElement(std::make_shared<ProjectErrorFloorVM>(f.editor.model->floors->Drawer(), QStringLiteral("d"), drawerRule)));
    EXPECT_TRUE(f.editor.visual->ShowDrawer());

    // An element on the other floor: that floor, selected, without re-sorting the list.
    auto e = f.editor.place(f.editor.damper, QVector2D(10, 10), f.editor.og);
    auto zone = f.editor.square(QVector2D(0, 0), 100, f.editor.og);
    f.rule->findings = {about(e, QStringLiteral("Z")), ProjectCheckFinding::ForZone(zone, QStringLiteral("A"))};
    f.refresh();
    const QStringList before = names(*vm);
    runSync(vm->SelectElement(vm->BindableProjectErrors()[0]));
    EXPECT_EQ(f.editor.visual->SelectedFloor(), f.editor.og);
    EXPECT_EQ(f.editor.selection->SelectedElement(), vm->BindableProjectErrors()[0]->Element());
    EXPECT_EQ(names(*vm), before);
    runSync(vm->SelectElement(vm->BindableProjectErrors()[1]));
    EXPECT_EQ(f.editor.selection->SelectedElement(), vm->BindableProjectErrors()[1]->Element());
    EXPECT_EQ(names(*vm), before);
}

TEST(ErrorCheckingListVMTest, AReadOnlyProjectIsEvaluatedOnceAndTheTimerNeverStarts)
{
    ListFixture f;
    f.editor.model->projectInfo->SetInViewerMode(true);
    auto first = f.list();
    f.settle();
    auto second = f.list();
    f.settle();
    EXPECT_EQ(f.checker->EvaluationCount(), 1);
    EXPECT_FALSE(f.timer->IsRunning());
    EXPECT_FALSE(first->IsNotReadOnly());
}

TEST(ErrorCheckingListVMTest, AListMadeAfterLoadingStartsTheChecker)
{
    ListFixture f;
    ASSERT_TRUE(f.editor.model->service->IsModelLoaded());
    auto vm = f.list();
    f.settle();
    EXPECT_TRUE(f.timer->IsRunning());
    EXPECT_EQ(f.timer->IntervalMs(), 4000);
    EXPECT_EQ(f.checker->EvaluationCount(), 1);
    EXPECT_TRUE(vm->IsNotReadOnly());
}

TEST(ErrorCheckingListVMTest, ZenModeIsSharedAndStoredAsOneOrZero)
{
    ListFixture f;
    auto first = f.list();
    auto second = f.list();
    QStringList raised;
    ScopedConnection c = second->PropertyChanged.connect([&](const QString& name) { raised << name; });
    first->SetZenMode(true);
    EXPECT_TRUE(second->ZenMode());
    EXPECT_TRUE(raised.contains(QStringLiteral("ZenMode")));
    first->Dispose();
    UnpackagedStateSaver::WaitForWrites();
    const QString file = f.config.path() + QStringLiteral("/vanrik/viewstate.ini");
    ASSERT_TRUE(QFileInfo::exists(file));
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ErrorCheckingList_ZenMode"))) << text.toStdString();

    // The next project reads it back once and removes it.
    auto next = std::make_shared<ErrorCheckingListViewState>(std::make_shared<UnpackagedStateSaverFactory>());
    next->RestoreState();
    EXPECT_TRUE(next->ZenMode());
    second->SetZenMode(false);
    second->Dispose();
    auto third = std::make_shared<ErrorCheckingListViewState>(std::make_shared<UnpackagedStateSaverFactory>());
    third->RestoreState();
    EXPECT_FALSE(third->ZenMode());
}
