#include "data/viewmodel/FloorSelectorFixture.h"

#include "data/model/Sensor.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Names the new pages as they come, so the order reads back from the file.
std::shared_ptr<Floor> named(FloorSelector& f, const QString& name)
{
    auto floor = f.editor->visual->SelectedFloor();
    floor->SetShortName(name);
    return floor;
}

// EG OG S1 S2
void withTwoSchemas(FloorSelector& f)
{
    runSync(f.vm->AddSchemaAsync());
    named(f, QStringLiteral("S1"));
    runSync(f.vm->AddSchemaAsync());
    named(f, QStringLiteral("S2"));
}

} // namespace

TEST(FloorSelectorViewModelTest, ListsFloorsAndSchemasApart)
{
    FloorSelector f;
    withTwoSchemas(f);
    EXPECT_EQ(f.vm->Floors().Count(), 2);
    EXPECT_EQ(f.vm->Schema().Count(), 2);
    EXPECT_EQ(f.vm->Schema().at(1)->Floor()->ShortName(), QStringLiteral("S2"));
    EXPECT_TRUE(f.vm->DrawerViewModel() && f.vm->DrawerViewModel()->Floor()->IsDrawer());
    f.vm->SetCurrentMode(1);
    EXPECT_EQ(&f.vm->Items(), &f.vm->Schema());
    EXPECT_EQ(f.vm->AddBelowCommand(), f.vm->AddSchema());
    EXPECT_THROW(FloorSelectorViewModel(FloorSelectorViewModel::Services {}), ArgumentNullError);
}

TEST(FloorSelectorViewModelTest, FloorAddedBelowStandsBeforeTheSchemas)
{
    FloorSelector f;
    withTwoSchemas(f);
    runSync(f.vm->AddFloorAsync());
    named(f, QStringLiteral("F3"));
    EXPECT_EQ(f.names(), (QStringList {"EG", "OG", "F3", "S1", "S2"}));
    EXPECT_EQ(f.sortIndexes(), (QList<int> {1, 2, 3, 4, 5}));
    EXPECT_EQ(f.reopenedNames(), (QStringList {"EG", "OG", "F3", "S1", "S2"}));
    EXPECT_EQ(f.sortIndexes(), (QList<int> {1, 2, 3, 4, 5}));
}

TEST(FloorSelectorViewModelTest, AboveCommandsPutThePageFirstOfItsKind)
{
    FloorSelector f;
    runSync(f.vm->AddSchemaAboveAsync());
    named(f, QStringLiteral("S1"));
    EXPECT_EQ(f.names(), (QStringList {"EG", "OG", "S1"}));
    EXPECT_EQ(f.floorNamed(QStringLiteral("S1"))->SortIndex(), 3);
    EXPECT_EQ(f.vm->Schema().at(0)->Floor()->ShortName(), QStringLiteral("S1"));

    runSync(f.vm->AddFloorAboveAsync());
    named(f, QStringLiteral("UG"));
    EXPECT_EQ(f.names(), (QStringList {"UG", "EG", "OG", "S1"}));
    EXPECT_EQ(f.sortIndexes(), (QList<int> {1, 2, 3, 4}));
    EXPECT_EQ(f.editor->model->analytics->events,
              (QStringList {"AddSchema", "AddFloor"}));
}

TEST(FloorSelectorViewModelTest, ConvertingMovesThePageToTheOtherList)
{
    FloorSelector f;
    runSync(f.vm->AddFloorAsync());
    named(f, QStringLiteral("F3"));
    f.editor->visual->SetSelectedFloor(f.floorNamed(QStringLiteral("OG")));
    EXPECT_TRUE(f.vm->CanConvertToSchema());

    f.vm->ConvertToSchema();
    EXPECT_EQ(f.names(), (QStringList {"EG", "F3", "OG"}));
    EXPECT_EQ(f.floorNamed(QStringLiteral("OG"))->SortIndex(), 3);
    EXPECT_EQ(f.vm->Schema().at(0)->Floor()->ShortName(), QStringLiteral("OG"));
    EXPECT_EQ(f.editor->visual->SelectedFloor()->ShortName(), QStringLiteral("EG"));

    // The only schema back to a floor: last floor, still selected.
    f.editor->visual->SetSelectedFloor(f.floorNamed(QStringLiteral("OG")));
    f.vm->ConvertToFloor();
    EXPECT_EQ(f.names(), (QStringList {"EG", "F3", "OG"}));
    EXPECT_EQ(f.vm->Floors().Count(), 3);
    EXPECT_EQ(f.editor->visual->SelectedFloor()->ShortName(), QStringLiteral("OG"));
    EXPECT_EQ(f.reopenedNames(), (QStringList {"EG", "F3", "OG"}));

    // One floor left cannot become a schema; neither in viewer mode.
    FloorSelector single;
    runSync(single.vm->DeleteSelectedFloor());
    EXPECT_FALSE(single.vm->CanConvertToSchema());
    FloorSelector viewer;
    viewer.editor->model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(viewer.vm->CanConvertToSchema());
    EXPECT_FALSE(viewer.vm->ConvertButtonEnabled());
}

TEST(FloorSelectorViewModelTest, DraggingAnEntryMovesTheFloor)
{
    FloorSelector f;
    runSync(f.vm->AddFloorAsync());
    named(f, QStringLiteral("F3"));
    // The list control removes the dragged entry and inserts it at its new place.
    auto dragged = f.vm->Floors().at(2);
    f.vm->Floors().RemoveAt(2);
    f.vm->Floors().Insert(0, dragged);
    EXPECT_EQ(f.names(), (QStringList {"F3", "EG", "OG"}));
    EXPECT_EQ(f.sortIndexes(), (QList<int> {1, 2, 3}));
    EXPECT_EQ(f.reopenedNames(), (QStringList {"F3", "EG", "OG"}));
}

TEST(FloorSelectorViewModelTest, DeletingKeepsAFloorPlan)
{
    FloorSelector f;
    runSync(f.vm->DeleteSelectedFloor());  // EG
    EXPECT_EQ(f.names(), (QStringList {"OG"}));
    // The only floor: a new empty one comes first and is shown.
    runSync(f.vm->DeleteSelectedFloor());
    ASSERT_EQ(f.names(), (QStringList {""}));
    EXPECT_EQ(f.editor->visual->SelectedFloor(), f.editor->model->floors->AllFloors().at(0));

    // With schemas the new floor stands before them; deleting a schema adds no floor.
    runSync(f.vm->AddSchemaAsync());
    named(f, QStringLiteral("S1"));
    runSync(f.vm->AddSchemaAsync());
    named(f, QStringLiteral("S2"));
    f.editor->visual->SetSelectedFloor(f.editor->model->floors->AllFloors().at(0));
    runSync(f.vm->DeleteSelectedFloor());
    EXPECT_EQ(f.names(), (QStringList {"", "S1", "S2"}));
    EXPECT_EQ(f.sortIndexes(), (QList<int> {1, 2, 3}));

    f.editor->visual->SetSelectedFloor(f.floorNamed(QStringLiteral("S2")));
    runSync(f.vm->DeleteSelectedFloor());
    EXPECT_EQ(f.names(), (QStringList {"", "S1"}));
    // The selection stays with the schemas.
    EXPECT_EQ(f.editor->visual->SelectedFloor()->ShortName(), QStringLiteral("S1"));
    EXPECT_EQ(f.reopenedNames(), (QStringList {"", "S1"}));
}

TEST(FloorSelectorViewModelTest, FailuresNameTheirCause)
{
    FloorSelector f;
    VisualModel unselected(f.editor->visual->GetServices());
    FloorSelectorViewModel vm(f.services(std::shared_ptr<VisualModel>(&unselected, [](VisualModel*) {}), nullptr,
                                         nullptr));
    try {
        runSync(vm.DeleteSelectedFloor());
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No floor selected to delete");
    }
    try {
        f.vm->EnsureSelectedFloorIsOfType(FloorType::Schema);
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Project doesn't have any schema");
    }
    vm.Dispose();
}

TEST(FloorSelectorViewModelTest, DropsOnTheDrawerParkElements)
{
    FloorSelector f;
    auto element = f.editor->place(f.editor->smoke, QVector2D(50, 50));
    DragFromCanvasArgs fromCanvas {element, QVector2D(1, 1), false};
    f.vm->DropCommand()->Execute(QVariant::fromValue(&fromCanvas));
    ProjectModel::settle();
    EXPECT_TRUE(fromCanvas.Handled);
    EXPECT_TRUE(element->IsOnFloor(f.editor->model->floors->Drawer().get()));
    EXPECT_FALSE(element->IsOnFloor(f.editor->eg.get()));

    runSync(f.vm->Drop(DragFromSidebarArgs {DragFromSidebarArgs::kPlanFlag, f.editor->smoke->Identifier(), {}}));
    EXPECT_FALSE(f.editor->visual->ShowDrawer());

    runSync(f.vm->Drop(DragFromSidebarArgs {DragFromSidebarArgs::kElementType, f.editor->smoke->Identifier(), {}}));
    const auto created = std::dynamic_pointer_cast<Sensor>(f.editor->selection->SelectedElement());
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsOnFloor(f.editor->model->floors->Drawer().get()));
    EXPECT_TRUE(f.editor->visual->ShowDrawer());
}

struct RefusedDrop
{
    const char* name;
    bool viewer;
    bool readOnly;
};

class FloorSelectorRefusedDropTest : public ::testing::TestWithParam<RefusedDrop>
{};

TEST_P(FloorSelectorRefusedDropTest, DropsChangeNothing)
{
    FloorSelector f;
    auto element = f.editor->place(f.editor->smoke, QVector2D(50, 50));
    f.editor->model->projectInfo->SetInViewerMode(GetParam().viewer);
    f.editor->model->projectInfo->SetFileIsReadOnly(GetParam().readOnly);
    const auto before = f.editor->model->elements->Elements().Count();

    DragFromCanvasArgs fromCanvas {element, QVector2D(1, 1), false};
    f.vm->DropCommand()->Execute(QVariant::fromValue(&fromCanvas));
    f.vm->DropCommand()->Execute(
        QVariant::fromValue(DragFromSidebarArgs {DragFromSidebarArgs::kElementType, f.editor->smoke->Identifier(), {}}));
    ProjectModel::settle();

    EXPECT_FALSE(fromCanvas.Handled);
    EXPECT_TRUE(element->IsOnFloor(f.editor->eg.get()));
    EXPECT_FALSE(element->IsOnFloor(f.editor->model->floors->Drawer().get()));
    EXPECT_EQ(f.editor->model->elements->Elements().Count(), before);
    EXPECT_FALSE(f.editor->visual->ShowDrawer());
}

INSTANTIATE_TEST_SUITE_P(Refused, FloorSelectorRefusedDropTest,
                         ::testing::Values(RefusedDrop {"Viewer", true, false}, RefusedDrop {"ReadOnly", false, true},
                                           RefusedDrop {"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
