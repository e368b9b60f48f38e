#include "data/service/EditorFixture.h"
#include "data/viewmodel/project/DragFromCanvasArgs.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "data/viewmodel/project/DrawerVM.h"
#include "data/viewmodel/ScriptedMessageBox.h"

#include "data/model/Floor.h"
#include "data/model/Sensor.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A project file with the editor's services and a drawer view model over them.
struct DrawerFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Drawer.vanrik"))};
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<DrawerVM> vm = make();

    std::shared_ptr<DrawerVM> make()
    {
        DrawerVMServices s;
        s.model = editor.visual;
        s.selection = editor.selection;
        s.messages = boxes;
        s.create = editor.create;
        s.elements = editor.model->elements;
        s.floors = editor.model->floors;
        s.zones = editor.model->zones;
        s.projectInfo = editor.model->projectInfo;
        s.pasteBoard = editor.pasteBoard;
        s.focus = editor.focus;
        s.logger = editor.model->logger;
        return std::make_shared<DrawerVM>(std::move(s));
    }
    void drop(const DragFromSidebarArgs& args)
    {
        vm->DropCommand()->Execute(QVariant::fromValue(args));
        ProjectModel::settle();
    }
    std::shared_ptr<Floor> drawer() const { return editor.model->floors->Drawer(); }
    std::vector<std::shared_ptr<PlanElement>> parked() const { return editor.model->elements->GetElementsOnFloor(drawer().get()); }
};

} // namespace

TEST(DrawerVMTest, ASensorTypeDroppedFromTheSidebarIsCreatedInTheDrawerSelectedAndStored)
{
    DrawerFixture f;
    std::vector<std::shared_ptr<DrawerElementVW>> focused;
    auto c = f.vm->FocusOnElementNeeded.connect([&](const auto& entry) { focused.push_back(entry); });

    f.drop({DragFromSidebarArgs::kElementType, f.editor.smoke->Identifier(), QVector2D(5, 5)});
    ASSERT_EQ(f.vm->VMElementsInDrawer().Count(), 1);
    const auto element = f.vm->VMElementsInDrawer()[0]->Element();
    ASSERT_TRUE(std::dynamic_pointer_cast<Sensor>(element));
    EXPECT_EQ(element->GetPosition(f.drawer().get()), QVector2D(0, 0));
    EXPECT_EQ(f.editor.selection->SelectedElement(), element);
    EXPECT_TRUE(f.vm->VMElementsInDrawer()[0]->IsSelected());
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused.front()->Element(), element);

    f.vm.reset();
    f.editor.open(false);
    ASSERT_EQ(f.parked().size(), 1u);
    EXPECT_EQ(f.parked().front()->Number(), element->Number());
}

TEST(DrawerVMTest, FlagsUnknownTypesAndReadOnlyFilesCreateNothing)
{
    QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DrawerFixture f;
    f.drop({DragFromSidebarArgs::kPlanFlag, std::nullopt, QVector2D(5, 5)});
    f.drop({DragFromSidebarArgs::kPlanFlag, f.editor.smoke->Identifier(), QVector2D(5, 5)});
    EXPECT_TRUE(f.boxes->boxes.empty());

    f.drop({DragFromSidebarArgs::kElementType, Guid::newGuid(), QVector2D(5, 5)});
    ASSERT_EQ(f.boxes->boxes.size(), 1u);
    EXPECT_EQ(f.boxes->boxes.front().message, QStringLiteral("Element could not be placed."));

    f.editor.model->projectInfo->SetFileIsReadOnly(true);
    f.drop({DragFromSidebarArgs::kElementType, f.editor.smoke->Identifier(), QVector2D(5, 5)});
    EXPECT_TRUE(f.parked().empty());
    EXPECT_EQ(f.vm->VMElementsInDrawer().Count(), 0);
    QLocale::setDefault(old);
}

TEST(DrawerVMTest, AnElementDroppedFromThePlanLeavesItsFloorsAndIsHandled)
{
    DrawerFixture f;
    auto element = f.editor.place(f.editor.damper, QVector2D(50, 50));
    DragFromCanvasArgs args{element, QVector2D(50, 50), false};
    f.editor.model->projectInfo->SetInViewerMode(true);
    f.vm->DropCommand()->Execute(QVariant::fromValue(&args));
    EXPECT_FALSE(args.Handled);
    EXPECT_TRUE(element->IsOnFloor(f.editor.eg.get()));

    f.editor.model->projectInfo->SetInViewerMode(false);
    f.vm->DropCommand()->Execute(QVariant::fromValue(&args));
    EXPECT_TRUE(args.Handled);
    EXPECT_FALSE(element->IsOnFloor(f.editor.eg.get()));
    ASSERT_EQ(f.vm->VMElementsInDrawer().Count(), 1);
    EXPECT_EQ(f.vm->VMElementsInDrawer()[0]->Element(), element);
}

TEST(DrawerVMTest, ConnectModeHidesTheOtherTilesOfTheSelectedKind)
{
    DrawerFixture f;
    auto park = [&f](const std::shared_ptr<PlanElementType>& type) {
        auto e = f.editor.place(type, QVector2D(10, 10));
        f.editor.model->floors->MoveElementToDrawer(e, f.editor.model->zones.get());
        return e;
    };
    auto s1 = park(f.editor.smoke);
    park(f.editor.smoke);
    park(f.editor.damper);
    auto hidden = [&f] {
        QList<bool> result;
        for (const auto& entry : f.vm->VMElementsInDrawer())
            result << entry->IsHidden();
        return result;
    };
    f.editor.selection->SetSelectedElement(s1);
    EXPECT_EQ(hidden(), QList<bool>({false, false, false}));
    f.editor.visual->SetInputState(ViewInputState::ConnectingElements);
    EXPECT_EQ(hidden(), QList<bool>({false, true, false}));
    f.editor.visual->SetInputState(ViewInputState::Normal);
    EXPECT_EQ(hidden(), QList<bool>({false, false, false}));
}

TEST(DrawerVMTest, TheSixthParkedElementRebuildsTheTilesInOneReset)
{
    DrawerFixture f;
    std::vector<std::shared_ptr<PlanElement>> elements;
    for (int i = 0; i < 6; ++i)
        elements.push_back(f.editor.place(f.editor.smoke, QVector2D(10.0f * float(i), 10)));
    for (int i = 0; i < 5; ++i)
        f.editor.model->floors->MoveElementToDrawer(elements[std::size_t(i)], f.editor.model->zones.get());

    std::vector<CollectionChangeAction> changes;
    auto c = f.vm->VMElementsInDrawer().CollectionChanged.connect(
        [&](const CollectionChange<std::shared_ptr<DrawerElementVW>>& change) { changes.push_back(change.action); });
    f.editor.model->floors->MoveElementToDrawer(elements[5], f.editor.model->zones.get());
    EXPECT_EQ(f.vm->VMElementsInDrawer().Count(), 6);
    EXPECT_EQ(changes, std::vector<CollectionChangeAction>({CollectionChangeAction::Reset}));
}

TEST(DrawerVMTest, CuttingTheConnectionCopySourceClearsItAndPasteBringsItBack)
{
    DrawerFixture f;
    auto element = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    f.editor.model->floors->MoveElementToDrawer(element, f.editor.model->zones.get());
    f.editor.visual->SetCopyConnectionsFrom(element);
    runSync(f.vm->CutFromDrawer(f.vm->VMElementsInDrawer()[0]));
    EXPECT_EQ(f.editor.visual->CopyConnectionsFrom(), nullptr);
    EXPECT_EQ(f.vm->VMElementsInDrawer().Count(), 0);

    runSync(f.vm->PasteIntoDrawer());
    ProjectModel::settle();
    ASSERT_EQ(f.vm->VMElementsInDrawer().Count(), 1);
    EXPECT_EQ(f.editor.selection->SelectedElement(), f.vm->VMElementsInDrawer()[0]->Element());
}

TEST(DrawerVMTest, WithoutADrawerFloorTheListsStayEmptyAndTheRepositoryEventsGoOn)
{
    DrawerFixture f;
    DrawerVMServices s;
    s.model = f.editor.visual;
    s.selection = f.editor.selection;
    s.elements = f.editor.model->elements;
    s.logger = f.editor.model->logger;
    auto vm = std::make_shared<DrawerVM>(std::move(s));
    auto parked = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    EXPECT_NO_THROW(runSync(f.editor.model->elements->DeleteElement(parked)));
    EXPECT_EQ(vm->ElementsInDrawer().Count(), 0);
    EXPECT_EQ(vm->VMElementsInDrawer().Count(), 0);
    const auto entries = f.editor.model->logger->entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.level == LogLevel::Warning && e.messageTemplate == QStringLiteral("Drawer not initialized");
    }));
}
