#include "data/viewmodel/SidebarFixture.h"

#include "common/LanguageScope.h"

#include "data/model/Sensor.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QStringList names(const std::vector<std::shared_ptr<Actortype>>& types)
{
    QStringList result;
    for (const auto& t : types)
        result << t->Name().value_or(QString());
    return result;
}

template <typename Group>
QStringList keys(const std::vector<Group>& groups)
{
    QStringList result;
    for (const auto& g : groups)
        result << g.Key();
    return result;
}

// Answers like ScriptedMessageBox and remembers what was selected when the question came.
class SelectionProbe : public ScriptedMessageBox
{
public:
    std::shared_ptr<IVanrikSelectionService> selection;
    std::vector<std::shared_ptr<ISelectable>> selectedAtQuestion;
    QCoro::Task<MessageBoxResult> ShowYesNo(QString m, NText t, NText p, NText c, QVariant content,
                                            std::optional<qint64> w, std::optional<MessageBoxStyleOptions> o,
                                            bool b) override
    {
        selectedAtQuestion.push_back(selection->SelectedElement());
        return ScriptedMessageBox::ShowYesNo(m, t, p, c, content, w, o, b);
    }
};

} // namespace

TEST(SidebarVMTest, ActuatorFilterFollowsModeAvailabilityCategoriesAndSearch)
{
    SidebarFixture f;
    auto hiddenCategory = f.category(QStringLiteral("Lüftung"), 1);
    hiddenCategory->setHidden(true);
    auto doors = f.category(QStringLiteral("Türen"), 2);
    auto always = f.actuator(QStringLiteral("Feststellanlage"), doors);
    always->setInfoText(QStringLiteral("hält Türen offen"));
    auto quilletOnly = f.actuator(QStringLiteral("Sprinklerpumpe"));
    quilletOnly->setAvailability(PlanElementTypeAvailability::QuilletOnly);
    auto notInQuillet = f.actuator(QStringLiteral("Aufzug"));
    notInQuillet->setAvailability(PlanElementTypeAvailability::NotInQuillet);
    f.actuator(QStringLiteral("Klappe"), hiddenCategory);
    auto removed = f.actuator(QStringLiteral("Sirene"));
    removed->setAddedToProject(false);

    struct Case
    {
        const char* name;
        bool quillet;
        NText search;
        QStringList expected;
    };
    const Case cases[] = {
        {"outside Quillet", false, std::nullopt, {"Aufzug", "Feststellanlage"}},
        {"in Quillet", true, std::nullopt, {"Feststellanlage", "Sprinklerpumpe"}},
        {"blank search", false, QStringLiteral("   "), {"Aufzug", "Feststellanlage"}},
        {"search in the category name", false, QStringLiteral("tür"), {"Feststellanlage"}},
        {"search in the info text, two terms", false, QStringLiteral("HÄLT offen"), {"Feststellanlage"}},
        {"no match", false, QStringLiteral("pumpe"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.editor.model->projectInfo->SetInQuilletMode(c.quillet);
        f.vm->setActuatorSearchTerm(c.search);
        EXPECT_EQ(names(f.vm->BuildActuatorLists().flat), c.expected);
    }
}

TEST(SidebarVMTest, GroupsPutNormalSourcesFirstAndUncategorisedActuatorsLast)
{
    SidebarFixture f;
    f.sensor(QStringLiteral("Handmelder"), true);
    f.sensor(QStringLiteral("Rauchmelder"));
    auto late = f.category(QStringLiteral("Spät"), 998);
    auto early = f.category(QStringLiteral("Früh"), 0);
    f.actuator(QStringLiteral("Ohne"));
    f.actuator(QStringLiteral("B"), late);
    f.actuator(QStringLiteral("A"), early);

    const auto sensors = f.vm->BuildSensorLists();
    EXPECT_EQ(keys(sensors.groups), QStringList({Resources::Text(u"Sensortype_CategoryNormal"),
                                                 Resources::Text(u"Sensortype_CategorySpecial")}));
    const auto actuators = f.vm->BuildActuatorLists();
    EXPECT_EQ(keys(actuators.groups), QStringList({"Früh", "Spät", ""}));
    EXPECT_EQ(names(actuators.groups.back().Items()), QStringList({"Ohne"}));
    EXPECT_EQ(names(actuators.flat), QStringList({"A", "B", "Ohne"}));
}

TEST(SidebarVMTest, SearchPlaceholderAndListViewFollowQuilletMode)
{
    SidebarFixture f;
    EXPECT_EQ(f.vm->SearchBarPlaceholder(), QStringLiteral("Senken durchsuchen"));
    EXPECT_TRUE(f.vm->ActuatorGridIsVisible());
    f.editor.model->projectInfo->SetInQuilletMode(true);
    EXPECT_EQ(f.vm->SearchBarPlaceholder(), QStringLiteral("Anlagen durchsuchen"));
    {
        LanguageScope english(QLocale::English);
        EXPECT_EQ(f.vm->SearchBarPlaceholder(), QStringLiteral("Search systems"));
    }
    EXPECT_TRUE(f.vm->ActuatorListIsVisible());
    EXPECT_TRUE(f.vm->SensorListIsVisible());
}

TEST(SidebarVMTest, SectionsFormAnAccordionOnTheTab)
{
    SidebarFixture f;
    f.vm->SetTab(TabState::Systems, true);
    EXPECT_TRUE(f.vm->SystemsExpanded());
    f.vm->SetTab(TabState::Systems, false);
    EXPECT_EQ(f.editor.visual->TabState(), TabState::Systems);
    f.vm->SetTab(TabState::Layers, true);
    EXPECT_TRUE(f.vm->LayersExpanded());
    EXPECT_FALSE(f.vm->SystemsExpanded());
}

TEST(SidebarVMTest, SavedViewStateAppliesOnce)
{
    SidebarFixture f;
    f.vm->setActuatorSelectedView(1);
    f.vm->setActuatorSearchTerm(QStringLiteral("Klappe"));
    f.vm->SaveState();

    auto next = f.make();
    next->RestoreState();
    EXPECT_EQ(next->ActuatorSelectedView(), 1);
    EXPECT_EQ(next->ActuatorSearchTerm(), QStringLiteral("Klappe"));
    EXPECT_TRUE(f.viewState->values.empty());

    auto third = f.make();
    third->RestoreState();
    EXPECT_EQ(third->ActuatorSelectedView(), 0);
    EXPECT_FALSE(third->ActuatorSearchTerm());
}

TEST(SidebarVMTest, CentredElementLandsOnTheNearestPaperEdgeAndNothingInViewerMode)
{
    SidebarFixture f;
    auto type = f.sensor(QStringLiteral("Rauchmelder"));
    const QVector2D paper = f.editor.visual->PaperCanvasSize();
    EXPECT_EQ(f.vm->CoalesceToOnPlan(paper + QVector2D(500, 500)), paper);
    EXPECT_EQ(f.vm->CoalesceToOnPlan(QVector2D(-5, 10)), QVector2D(0, 10));

    f.editor.model->projectInfo->SetInViewerMode(true);
    runSync(f.vm->AddElementCentered(DragFromSidebarArgs::kElementType, type));
    EXPECT_TRUE(f.editor.model->elements->GetList().empty());
    f.editor.model->projectInfo->SetInViewerMode(false);
    runSync(f.vm->AddElementCentered(DragFromSidebarArgs::kElementType, type));
    ASSERT_EQ(f.editor.model->elements->GetList().size(), 1u);
    EXPECT_TRUE(f.editor.canvas->ShowSensorsOnPlan());
}

TEST(SidebarVMTest, SystemsListShowsParentsBeforeTheirSubSystems)
{
    SidebarFixture f;
    f.system(QStringLiteral("Lüftung\\Zuluft"));
    f.system(QStringLiteral("Brandmelde"));
    f.system(QStringLiteral("Lüftung"));
    f.system(QStringLiteral("Lüftung\\Abluft"));
    EXPECT_EQ(f.systemNames(), QStringList({"Brandmelde", "Lüftung", "Lüftung\\Abluft", "Lüftung\\Zuluft"}));
    EXPECT_EQ(f.vm->SuperSystems().Count(), f.existing.size() + 2);
    EXPECT_TRUE(f.vm->HasSystems());
}

TEST(SidebarVMTest, NewSystemFormCreatesAMissingParentAndRefusesTwoBackslashes)
{
    SidebarFixture f;
    f.category(QStringLiteral("Türen"), 0);
    EXPECT_EQ(f.vm->NewTempSystem()->Category(), QStringLiteral("Türen"));
    f.vm->setShowNewSystemForm(true);
    f.vm->NewTempSystem()->setName(QStringLiteral("Lüftung\\Zuluft"));
    runSync(f.vm->AddNewSystem());
    EXPECT_FALSE(f.vm->ShowNewSystemForm());
    EXPECT_EQ(f.systemNames(), QStringList({"Lüftung", "Lüftung\\Zuluft"}));
    EXPECT_EQ(f.row(QStringLiteral("Lüftung"))->Category()->Name(), QStringLiteral("Türen"));
    EXPECT_EQ(f.editor.selection->SelectedElement(), f.row(QStringLiteral("Lüftung\\Zuluft"))->TheSystem());

    f.vm->setShowNewSystemForm(true);
    f.vm->NewTempSystem()->setName(QStringLiteral("A\\B\\C"));
    EXPECT_TRUE(f.vm->NewSystemNameInvalid());
    runSync(f.vm->AddNewSystem());
    EXPECT_TRUE(f.vm->ShowNewSystemForm());
    EXPECT_EQ(f.vm->NewTempSystem()->Name(), QStringLiteral("A\\B\\C"));
    EXPECT_EQ(f.systemNames().size(), 2);

    // An empty sub-system name is not flagged while typing, but creating it fails.
    f.vm->NewTempSystem()->setName(QString());
    f.vm->NewTempSystem()->setIsSubSystem(true);
    f.vm->NewTempSystem()->setSuperSystem(f.row(QStringLiteral("Lüftung")));
    EXPECT_FALSE(f.vm->NewSystemNameInvalid());
    runSync(f.vm->AddNewSystem());
    EXPECT_TRUE(f.vm->ShowNewSystemForm());
    EXPECT_TRUE(f.vm->NewSystemNameInvalid());
    EXPECT_EQ(f.systemNames().size(), 2);
}

TEST(SidebarVMTest, AParentSurvivesAMergeWithItsSubSystemFromEitherRow)
{
    for (bool fromParentRow : {true, false}) {
        SCOPED_TRACE(fromParentRow ? "command on the parent" : "command on the sub-system");
        SidebarFixture f;
        auto parent = f.system(QStringLiteral("Lüftung"));
        auto sub = f.system(QStringLiteral("Lüftung\\Zuluft"));
        f.editor.selection->SetSelectedElement(fromParentRow ? sub : parent);
        runSync(f.vm->MergeSystems(fromParentRow ? parent : sub));
        EXPECT_EQ(f.systemNames(), QStringList({"Lüftung"}));
    }
}

TEST(SidebarVMTest, RenamingAParentRenamesItsSubSystemsAndAClashRevertsTheWholeEdit)
{
    SidebarFixture f;
    f.system(QStringLiteral("Lüftung"));
    f.system(QStringLiteral("Lüftung\\Zuluft"));
    f.system(QStringLiteral("Neu\\Zuluft"));
    auto edit = [&f](const QString& from, const QString& to) {
        auto row = f.row(from);
        row->setInEditingMode(true);
        row->TheSystem()->setEditedName(to);
        row->setInEditingMode(false);
        f.vm->GenerateGroupedSystems();
    };

    // The sub-system would become "Neu\Zuluft", which exists: nothing is renamed.
    edit(QStringLiteral("Lüftung"), QStringLiteral("Neu"));
    EXPECT_EQ(f.systemNames(), QStringList({"Lüftung", "Lüftung\\Zuluft", "Neu\\Zuluft"}));
    EXPECT_TRUE(f.row(QStringLiteral("Lüftung"))->TheSystem()->EditedTagNameIsValid());

    edit(QStringLiteral("Lüftung"), QStringLiteral("Klima"));
    EXPECT_EQ(f.systemNames(), QStringList({"Klima", "Klima\\Zuluft", "Neu\\Zuluft"}));
}

TEST(SidebarVMTest, DeletingTheSelectedSystemClearsTheSelectionBeforeTheQuestion)
{
    SidebarFixture f;
    auto probe = std::make_shared<SelectionProbe>();
    probe->selection = f.editor.selection;
    probe->answers.push_back(MessageBoxResult::No);
    f.boxes = probe;
    f.vm = f.make();
    auto system = f.system(QStringLiteral("Lüftung"));
    f.editor.selection->SetSelectedElement(system);
    EXPECT_EQ(f.vm->SelectedSystemVM()->TheSystem(), system);

    runSync(f.vm->DeleteSystem(system));
    ASSERT_EQ(probe->selectedAtQuestion.size(), 1u);
    EXPECT_EQ(probe->selectedAtQuestion.front(), nullptr);
    EXPECT_EQ(f.systemNames(), QStringList({"Lüftung"}));
    EXPECT_EQ(f.editor.selection->SelectedElement(), nullptr);

    runSync(f.vm->DeleteSystem(system));
    EXPECT_TRUE(f.systemNames().isEmpty());
}

TEST(SidebarVMTest, SystemRowCountsTriggerPatternsAndConnectsAll)
{
    SidebarFixture f;
    auto system = f.system(QStringLiteral("Lüftung"));
    auto row = f.row(QStringLiteral("Lüftung"));
    EXPECT_TRUE(row->NumberOfTriggerPatterns().endsWith(u'-'));

    auto smoke = std::dynamic_pointer_cast<Sensor>(f.editor.place(f.editor.smoke, QVector2D(10, 10)));
    auto other = std::dynamic_pointer_cast<Sensor>(f.editor.place(f.editor.smoke, QVector2D(20, 10)));
    auto a1 = f.editor.place(f.editor.damper, QVector2D(30, 10));
    auto a2 = f.editor.place(f.editor.damper, QVector2D(40, 10));
    a1->setMainSystem(system);
    a2->setMainSystem(system);
    EXPECT_TRUE(row->NumberOfTriggerPatterns().endsWith(u'0'));

    f.editor.selection->SetSelectedElement(smoke);
    ASSERT_TRUE(row->ConnectToSystemAll()->IsEnabled());
    row->ConnectToSystemAll()->Execute();
    EXPECT_EQ(row->ConnectedElementsWithSelection(), 2);
    EXPECT_TRUE(row->AllConnected());
    other->AddRelatedElement(a2);
    other->AddRelatedElement(a1);
    // Both sensors trigger the same two actuators: one pattern.
    EXPECT_TRUE(row->NumberOfTriggerPatterns().endsWith(u'1'));

    row->ConnectToSystemAll()->Execute();
    EXPECT_EQ(row->ConnectedElementsWithSelection(), 0);

    f.editor.model->projectInfo->SetFileIsReadOnly(true);
    f.editor.selection->SetSelectedElement(other);
    EXPECT_FALSE(row->AssignSystemToSelection()->IsEnabled());
}
