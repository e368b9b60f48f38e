#include "app/checker/ErrorCheckingList.h"
#include "app/controls/CollectionListModel.h"
#include "app/checker/ErrorListTemplateSelector.h"
#include "app/checker/SingleWarning.h"
#include "app/checker/SingleWarningDelegate.h"
#include "app/controls/WidgetEvidence.h"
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
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/checker/ErrorCheckingListViewState.h"
#include "utility/ManualContext.h"
#include "utility/ManualIntervalTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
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
        if (auto w = list.WarningAt(row); w && w->ProjectError() && test(*w->ProjectError()))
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
        const auto warning = list.WarningAt(row);
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->ProjectError(), list.ViewModel()->BindableProjectErrors()[row]);
        EXPECT_EQ(warning->LevelColor(), QColor(139, 0, 0));
    }
    const int zoneRow = rowOf(list, [](const IProjectError& e) { return dynamic_cast<const ProjectErrorZoneVM*>(&e); });
    ASSERT_GE(zoneRow, 0);
    EXPECT_EQ(list.WarningAt(zoneRow)->PreviewTemplate(), ErrorListTemplateSelector::Template::ZoneTemplate);
    // The cards are painted: the list holds no widget per finding.
    EXPECT_TRUE(list.List()->viewport()->findChildren<QWidget*>().isEmpty());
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
        const SingleWarning warning(vm, finding);
        EXPECT_EQ(warning.PreviewTemplate(), expected);
        // Properties only for stored sensors, actuators and zones.
        const bool properties = expected == T::PlanElementTemplate || expected == T::ZoneTemplate;
        EXPECT_EQ(warning.PropertiesCanBeOpened(), properties) << int(expected);
        QMenu menu;
        const auto actions = warning.FillMenu(menu);
        EXPECT_TRUE(actions.Select->isVisible());
        EXPECT_EQ(actions.Properties->isVisible(), properties);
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
    const auto menu = list.MenuFor(row);
    EXPECT_EQ(menu.Repair->text(), qtTrId("SingleWarning_FixableActionPrefix")
                                       + QStringLiteral("Als \"Senke ist im Außenbereich\" setzen"));
    EXPECT_TRUE(menu.Repair->isVisible());
    EXPECT_TRUE(menu.Properties->isVisible());
    menu.Repair->trigger();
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
            EXPECT_FALSE(list.WarningAt(row)->IsFixableProjectError());
            EXPECT_FALSE(list.MenuFor(row).Repair->isVisible());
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
    const auto layout = SingleWarningDelegate::LayoutOf(list.List()->visualRect(list.Model()->index(row)), list.List()->font());
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, {}, layout.Message.center());
    QTest::mouseDClick(list.List()->viewport(), Qt::LeftButton, {}, layout.Message.center());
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

namespace {

// Actuators without connections, room, alarm state or zone: each gives several findings.
std::vector<std::shared_ptr<PlanElement>> placeMany(ListWidgetFixture& f, int count)
{
    std::vector<std::shared_ptr<PlanElement>> placed;
    f.editor.model->elements->BeginBulkWrite();
    for (int i = 0; i < count; ++i)
        placed.push_back(f.editor.place(f.editor.damper, QVector2D(float(10 + (i % 60) * 20), float(10 + (i / 60) * 20)),
                                        i % 2 ? f.editor.og : f.editor.eg));
    runSync(f.editor.model->elements->EndBulkWrite());
    return placed;
}

int findingsAbout(const ErrorCheckingList& list, const std::shared_ptr<PlanElement>& element)
{
    int count = 0;
    for (const auto& e : list.ViewModel()->BindableProjectErrors().items())
        count += e->Element() == element;
    return count;
}

} // namespace

// Thousands of findings are painted by one delegate; selecting an element repaints the rows of its findings and of
// the findings of the element that had the selection, no others.
TEST(ErrorCheckingListTest, ThousandsOfFindingsAreOneViewAndASelectionRepaintsOnlyItsRows)
{
    ListWidgetFixture f;
    const auto placed = placeMany(f, 700);
    ErrorCheckingList list(f.vm());
    list.resize(340, 800);
    list.show();
    f.refresh();
    ASSERT_GT(list.Model()->rowCount(), 2000);
    EXPECT_TRUE(list.List()->viewport()->findChildren<QWidget*>().isEmpty());

    std::vector<const ISelectable*> repainted;
    QObject::connect(list.Model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        for (int row = from.row(); row <= to.row(); ++row)
            repainted.push_back(list.WarningAt(row)->ProjectError()->Element().get());
    });
    const auto first = placed[10];
    const auto second = placed[500];
    f.editor.selection->SetSelectedElement(first);
    ASSERT_EQ(int(repainted.size()), findingsAbout(list, first));
    for (const ISelectable* target : repainted)
        EXPECT_EQ(target, first.get());
    EXPECT_EQ(list.WarningAt(0)->ProjectError()->Element(), first);
    EXPECT_EQ(list.WarningAt(0)->VisualState(), QStringLiteral("Selected"));

    repainted.clear();
    f.editor.selection->SetSelectedElement(second);
    EXPECT_EQ(int(repainted.size()), findingsAbout(list, first) + findingsAbout(list, second));
    for (const ISelectable* target : repainted)
        EXPECT_TRUE(target == first.get() || target == second.get());
    EXPECT_EQ(list.WarningAt(0)->ProjectError()->Element(), second);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveEvidence(list, QStringLiteral("checker-list-thousands")));
}

// Names and places too long for the card end in an ellipsis; the tool tip of the line is its whole text.
TEST(ErrorCheckingListTest, LongTextsEndInAnEllipsisWithTheWholeTextAsToolTip)
{
    ListWidgetFixture f;
    f.editor.eg->SetShortName(QStringLiteral("EG Erdgeschoss Nordflügel Bauteil A mit Tiefgarage"));
    auto actor = f.editor.place(f.editor.damper, QVector2D(300, 300));
    actor->setNumber(QStringLiteral("RLT-01 Zuluft Nord Treppenhaus Ost Brandschutzklappe 4"));
    ErrorCheckingList list(f.vm());
    list.resize(300, 700);
    list.show();
    f.refresh();
    QCoreApplication::processEvents();
    const int row = rowOf(list, [&](const IProjectError& e) { return e.Element() == actor; });
    ASSERT_GE(row, 0);
    const auto finding = list.WarningAt(row)->ProjectError();
    const QRect rect = list.List()->visualRect(list.Model()->index(row));
    const auto layout = SingleWarningDelegate::LayoutFor(*finding, rect, list.List()->font());
    const auto texts = SingleWarningDelegate::TextsOf(*finding, layout, list.List()->font());
    EXPECT_TRUE(texts.Name.endsWith(QChar(0x2026))) << texts.Name.toStdString();
    EXPECT_TRUE(texts.Location.endsWith(QChar(0x2026))) << texts.Location.toStdString();
    EXPECT_LE(QFontMetrics(list.List()->font()).horizontalAdvance(texts.Name), layout.Name.width());
    EXPECT_EQ(SingleWarningDelegate::ToolTipAt(*finding, layout, layout.Name.center()), finding->FullName());
    EXPECT_TRUE(finding->FullName().contains(QStringLiteral("Brandschutzklappe 4")));
    EXPECT_EQ(SingleWarningDelegate::ToolTipAt(*finding, layout, layout.Location.center()),
              finding->FloorNamesZoneNamesConcat().value_or(QString()));
    EXPECT_EQ(SingleWarningDelegate::ToolTipAt(*finding, layout, layout.Message.center()), finding->ErrorMessage());

    // The view asks the delegate when the pointer rests on the line.
    QHelpEvent help(QEvent::ToolTip, layout.Name.center(), list.List()->viewport()->mapToGlobal(layout.Name.center()));
    QCoreApplication::sendEvent(list.List()->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), finding->FullName());
    EXPECT_TRUE(saveEvidence(list, QStringLiteral("checker-list-long-names")));
}

// Without a mouse: Enter jumps to the current row's target, the menu key opens its menu.
TEST(ErrorCheckingListTest, KeysJumpToTheTargetAndOpenTheRowsMenu)
{
    ListWidgetFixture f;
    auto actor = f.editor.place(f.editor.damper, QVector2D(300, 300), f.editor.og);
    ErrorCheckingList list(f.vm());
    list.resize(360, 700);
    list.show();
    list.activateWindow();
    f.refresh();
    const int row = rowOf(list, [&](const IProjectError& e) {
        return e.Element() == actor && std::dynamic_pointer_cast<ActuatorOutside>(e.Rule());
    });
    ASSERT_GE(row, 0);
    list.List()->setFocus();
    list.List()->setCurrentIndex(list.Model()->index(row));
    QTest::keyClick(list.List(), Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowMenu()->isVisible(); }, 5000));
    QStringList shown;
    for (QAction* action : list.RowMenu()->actions())
        if (action->isVisible())
            shown.append(action->objectName());
    EXPECT_EQ(shown, (QStringList{u"Repair"_qs, u"Select"_qs, u"Properties"_qs}));
    list.RowMenu()->close();

    QTest::keyClick(list.List(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.editor.selection->SelectedElement() == actor; }, 5000));
    EXPECT_EQ(f.editor.visual->SelectedFloor(), f.editor.og);
}
