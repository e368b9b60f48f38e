#include "app/controls/ErrorCheckingList.h"
#include "app/controls/CollectionListModel.h"
#include "app/controls/ErrorListTemplateSelector.h"
#include "app/controls/SingleWarning.h"
#include "app/controls/WidgetEvidence.h"
#include "app/controls/ZonePreview.h"
#include "data/checker/ActuatorOutside.h"
#include "data/checker/ElementsInDrawerRule.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/checker/ProjectErrorSystemVM.h"
#include "data/checker/ProjectErrorVM.h"
#include "data/checker/ProjectErrorZoneVM.h"
#include "data/checker/ProjectInformationRule.h"
#include "data/checker/ProjectRuleSet.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/ErrorCheckingListVM.h"
#include "data/viewmodel/ErrorCheckingListViewState.h"
#include "utility/ManualContext.h"
#include "utility/ManualIntervalTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class StaticRule final : public IProjectCheckerRules
{
public:
    int RuleId() const override { return 5; }
    QString RuleName() const override { return QStringLiteral("StaticRule"); }
    std::vector<ProjectCheckFinding> Execute(const ProjectCheckSnapshot&) const override { return {}; }
};

// The project's real rules over an editor's project, and a list over them.
struct ListWidgetFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("widgets.vanrik"))};
    std::shared_ptr<ManualIntervalTimer> timer = std::make_shared<ManualIntervalTimer>();
    std::shared_ptr<ProjectChecker> checker;
    std::shared_ptr<ErrorCheckingListViewState> viewState = std::make_shared<ErrorCheckingListViewState>(nullptr);

    ListWidgetFixture()
    {
        editor.model->project->Project()->setObjectName(QStringLiteral("Klinik"));
        ProjectRuleSet::Services rules{editor.model->elements, editor.model->types, editor.model->zones,
                                       editor.model->floors,   editor.model->tags,  editor.model->project,
                                       editor.model->projectInfo};
        ProjectCheckSnapshot::Sources sources{rules.elements, rules.zones, rules.floors, rules.tags, rules.project,
                                              rules.projectInfo};
        checker = std::make_shared<ProjectChecker>(editor.model->logger, ProjectRuleSet::Create(rules),
                                                   editor.model->projectInfo,
                                                   [sources] { return ProjectCheckSnapshot::Take(sources); }, timer);
    }
    ~ListWidgetFixture() { checker->Dispose(); }

    std::shared_ptr<ErrorCheckingListVM> vm()
    {
        ErrorCheckingListVM::Services s;
        s.visualModel = editor.visual;
        s.windows = editor.windows;
        s.checker = checker;
        s.selection = editor.selection;
        s.projectInfo = editor.model->projectInfo;
        s.viewState = viewState;
        s.focus = editor.focus;
        s.logger = editor.model->logger;
        return std::make_shared<ErrorCheckingListVM>(std::move(s));
    }
    void refresh()
    {
        runSync(checker->Refresh());
        QCoreApplication::processEvents();
    }
};

int rowOf(ErrorCheckingList& list, const std::function<bool(const IProjectError&)>& test)
{
    for (int row = 0; row < list.Model()->rowCount(); ++row)
        if (auto* w = list.WarningAt(row); w && w->ProjectError() && test(*w->ProjectError()))
            return row;
    return -1;
}

} // namespace

TEST(ErrorCheckingListTest, TheListShowsEveryFindingAsAWarningAndTheEmptyTextWithoutAny)
{
    ListWidgetFixture f;
    ErrorCheckingList list(f.vm());
    list.resize(320, 600);
    list.show();
    EXPECT_TRUE(list.EmptyText()->isVisible());
    EXPECT_FALSE(list.List()->isVisible());

    auto actor = f.editor.place(f.editor.damper, QVector2D(300, 300));
    f.editor.square(QVector2D(600, 600));
    f.refresh();
    ASSERT_GT(list.Model()->rowCount(), 2);
    EXPECT_FALSE(list.EmptyText()->isVisible());
    for (int row = 0; row < list.Model()->rowCount(); ++row) {
        auto* warning = list.WarningAt(row);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->ProjectError(), list.ViewModel()->BindableProjectErrors()[row]);
        EXPECT_EQ(warning->MessageLabel()->text(), warning->ProjectError()->ErrorMessage());
        EXPECT_EQ(warning->LevelColor(), QColor(139, 0, 0));
    }
    const int zoneRow = rowOf(list, [](const IProjectError& e) { return dynamic_cast<const ProjectErrorZoneVM*>(&e); });
    ASSERT_GE(zoneRow, 0);
    EXPECT_NE(qobject_cast<ZonePreview*>(list.WarningAt(zoneRow)->Preview()), nullptr);
    EXPECT_TRUE(saveEvidence(list, QStringLiteral("checker-list")));
}

TEST(ErrorCheckingListTest, TemplatesByKindOfFinding)
{
    ListWidgetFixture f;
    auto rule = std::make_shared<StaticRule>();
    auto info = std::make_shared<ProjectInformationRule>(f.editor.model->project);
    auto actor = f.editor.place(f.editor.damper, QVector2D(10, 10));
    auto zone = f.editor.square(QVector2D(0, 0));
    auto system = runSync(f.editor.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    using T = ErrorListTemplateSelector::Template;
    const std::vector<std::pair<std::shared_ptr<IProjectError>, T>> cases{
        {std::make_shared<ProjectErrorVM>(actor, std::vector<std::shared_ptr<Zone>>{}, std::vector<std::shared_ptr<Floor>>{},
                                          QStringLiteral("m"), rule, nullptr), T::PlanElementTemplate},
        {std::make_shared<ProjectErrorVM>(nullptr, std::vector<std::shared_ptr<Zone>>{}, std::vector<std::shared_ptr<Floor>>{},
                                          QStringLiteral("m"), info, nullptr), T::ProjectTemplate},
        {std::make_shared<ProjectErrorZoneVM>(zone, QStringLiteral("m"), rule), T::ZoneTemplate},
        {std::make_shared<ProjectErrorFloorVM>(f.editor.model->floors->Drawer(), QStringLiteral("m"), rule), T::FloorTemplate},
        {std::make_shared<ProjectErrorSystemVM>(system, rule, QStringLiteral("m")), T::SystemTemplate},
        {nullptr, T::None},
    };
    auto vm = f.vm();
    for (const auto& [finding, expected] : cases) {
        EXPECT_EQ(ErrorListTemplateSelector::SelectTemplateCore(finding.get()), expected);
        SingleWarning warning;
        warning.SetViewModel(vm);
        warning.SetProjectError(finding);
        // Properties only for stored sensors, actuators and zones.
        const bool properties = expected == T::PlanElementTemplate || expected == T::ZoneTemplate;
        EXPECT_EQ(warning.PropertiesCanBeOpened(), properties) << int(expected);
        EXPECT_TRUE(warning.SelectAction()->isVisible());
    }
}

TEST(ErrorCheckingListTest, TheActuatorOutsideRepairReadsItsActionAndTheFindingGoesAtOnce)
{
    ListWidgetFixture f;
    auto actor = f.editor.place(f.editor.damper, QVector2D(300, 300));
    ErrorCheckingList list(f.vm());
    list.resize(360, 700);
    list.show();
    f.refresh();
    const auto isOutside = [](const IProjectError& e) { return bool(std::dynamic_pointer_cast<ActuatorOutside>(e.Rule())); };
    const int row = rowOf(list, isOutside);
    ASSERT_GE(row, 0);
    SingleWarning* warning = list.WarningAt(row);
    Q_EMIT warning->Menu()->aboutToShow();
    EXPECT_EQ(warning->RepairAction()->text(), qtTrId("SingleWarning_FixableActionPrefix")
                                                   + QStringLiteral("Als \"Senke ist im Außenbereich\" setzen"));
    EXPECT_TRUE(warning->RepairAction()->isVisible());
    EXPECT_TRUE(warning->PropertiesAction()->isVisible());
    warning->RepairAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(list, isOutside) < 0; }, 10000));
    EXPECT_TRUE(actor->IsOutside());
}

TEST(ErrorCheckingListTest, NoRepairInViewerOrQuilletMode)
{
    for (const bool viewer : {true, false}) {
        ListWidgetFixture f;
        f.editor.place(f.editor.damper, QVector2D(300, 300));
        ErrorCheckingList list(f.vm());
        f.refresh();
        if (viewer)
            f.editor.model->projectInfo->SetInViewerMode(true);
        else
            f.editor.model->projectInfo->SetInQuilletMode(true);
        ASSERT_GT(list.Model()->rowCount(), 0);
        for (int row = 0; row < list.Model()->rowCount(); ++row) {
            SingleWarning* warning = list.WarningAt(row);
            Q_EMIT warning->Menu()->aboutToShow();
            EXPECT_FALSE(warning->IsFixableProjectError());
            EXPECT_FALSE(warning->RepairAction()->isVisible());
        }
    }
}

TEST(ErrorCheckingListTest, SelectingTheTargetLooksSelectedAndADoubleClickJumpsToIt)
{
    ListWidgetFixture f;
    auto actor = f.editor.place(f.editor.damper, QVector2D(300, 300), f.editor.og);
    ErrorCheckingList list(f.vm());
    list.resize(360, 700);
    list.show();
    f.refresh();
    const auto aboutActor = [&](const IProjectError& e) { return e.Element() == actor; };
    const int row = rowOf(list, aboutActor);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.WarningAt(row)->VisualState(), QStringLiteral("Unselected"));

    // A double click on the row's message jumps to the actuator on its floor.
    QTest::mouseDClick(list.WarningAt(row)->MessageLabel(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.editor.selection->SelectedElement() == actor; }, 5000));
    EXPECT_EQ(f.editor.visual->SelectedFloor(), f.editor.og);
    const int selectedRow = rowOf(list, aboutActor);
    EXPECT_EQ(list.WarningAt(selectedRow)->VisualState(), QStringLiteral("Selected"));
    f.editor.selection->SetSelectedElement(nullptr);
    EXPECT_EQ(list.WarningAt(rowOf(list, aboutActor))->VisualState(), QStringLiteral("Unselected"));
}

TEST(ErrorCheckingListTest, ZenModeFoldsEveryListOfTheProject)
{
    ListWidgetFixture f;
    f.editor.place(f.editor.damper, QVector2D(300, 300));
    ErrorCheckingList first(f.vm());
    ErrorCheckingList second(f.vm());
    first.SetShowZenModeToggle(true);
    first.resize(320, 400);
    first.show();
    second.show();
    f.refresh();
    EXPECT_TRUE(first.ZenToggle()->isVisible());
    EXPECT_FALSE(second.ZenToggle()->isVisible());
    QTest::mouseClick(first.ZenToggle(), Qt::LeftButton, {}, QPoint(8, first.ZenToggle()->height() / 2));
    EXPECT_TRUE(f.viewState->ZenMode());
    for (ErrorCheckingList* list : {&first, &second}) {
        EXPECT_TRUE(list->CompactArea()->isVisible());
        EXPECT_FALSE(list->ListArea()->isVisible());
    }
    EXPECT_TRUE(saveEvidence(first, QStringLiteral("checker-list-zen")));
    QTest::mouseClick(first.ZenToggle(), Qt::LeftButton, {}, QPoint(8, first.ZenToggle()->height() / 2));
    EXPECT_TRUE(second.ListArea()->isVisible());
}
