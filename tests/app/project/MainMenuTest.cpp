#include "app/project/MainMenu.h"

#include "app/windows/AuxWindowInstanceManager.h"
#include "app/windows/WindowTestSupport.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/project/MainMenuVM.h"
#include "data/viewmodel/MenuFakes.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct MenuView
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    RaisedWindows windows;
    std::shared_ptr<MainMenuVM> vm;
    QWidget window;
    MainMenu* menu;

    MenuView()
    {
        MainMenuVM::Services s;
        s.projectInfo = editor.model->projectInfo;
        s.selection = editor.selection;
        s.canvasSettings = editor.canvas;
        s.windows = windows.service;
        s.model = editor.visual;
        s.floors = editor.model->floors;
        s.zones = editor.model->zones;
        vm = std::make_shared<MainMenuVM>(s);
        auto* layout = new QVBoxLayout(&window);
        menu = new MainMenu(vm, &window);
        layout->addWidget(menu);
    }

    QAction* entry(const char* name) const
    {
        QAction* action = menu->Entry(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
};

} // namespace

TEST(MainMenuTest, ModesCollapseMenusAndSwapTheQuilletEntries)
{
    MenuView v;
    ProjectInfo& info = *v.editor.model->projectInfo;
    EXPECT_TRUE(v.menu->EditMenu()->menuAction()->isVisible());
    EXPECT_TRUE(v.entry("Gallery")->isVisible());
    EXPECT_FALSE(v.entry("ExportQuillet")->isVisible());

    info.SetInViewerMode(true);
    EXPECT_FALSE(v.menu->EditMenu()->menuAction()->isVisible());
    EXPECT_FALSE(v.menu->InsertMenu()->menuAction()->isVisible());
    EXPECT_FALSE(v.entry("Gallery")->isVisible());
    EXPECT_TRUE(v.menu->ViewMenu()->menuAction()->isVisible());

    info.SetInViewerMode(false);
    info.SetInQuilletMode(true);
    for (const char* hidden : {"Systems", "SensorList", "ActuatorList", "ZoneList", "FavoritesList", "Export",
                               "InsertActuator", "FloorEditing", "NewElementType", "ExportComments", "Gallery"})
        EXPECT_FALSE(v.entry(hidden)->isVisible()) << hidden;
    for (const char* shown : {"ExportQuillet", "InsertActuatorQuillet", "FloorEditingQuillet", "ExportPdf", "ImportLists"})
        EXPECT_TRUE(v.entry(shown)->isVisible()) << shown;
    // Without the comments exchange the export entry stays hidden in any project.
    info.SetInQuilletMode(false);
    EXPECT_FALSE(v.entry("ExportComments")->isVisible());
}

TEST(MainMenuTest, TheSelectionEnablesTheEditingEntriesAndFavouriteIsTwoWay)
{
    ScopedPages pages;
    pages.kind<1>(QStringLiteral("ElementPropertiesWindow"));
    MenuView v;
    for (const char* name : {"Properties", "Delete", "MoveToDrawer", "Favorite", "Connect"})
        EXPECT_FALSE(v.entry(name)->isEnabled()) << name;
    auto element = v.editor.place(v.editor.smoke, {10, 10});
    v.editor.selection->SetSelectedElement(element);
    for (const char* name : {"Properties", "Delete", "MoveToDrawer", "Favorite", "Connect"})
        EXPECT_TRUE(v.entry(name)->isEnabled()) << name;

    v.entry("Favorite")->trigger();
    EXPECT_TRUE(element->IsFavorite());
    element->setIsFavorite(false);
    EXPECT_FALSE(v.entry("Favorite")->isChecked());

    v.entry("Properties")->trigger();
    ASSERT_EQ(v.windows.raised.size(), 1u);
    EXPECT_EQ(v.windows.raised[0].Kind, WindowKind::ElementProperties);
    v.entry("Delete")->trigger();
    ProjectModel::settle();
    EXPECT_EQ(v.editor.model->elements->Elements().Count(), 0);
    EXPECT_FALSE(v.entry("Delete")->isEnabled());
}

TEST(MainMenuTest, ToggleEntriesFollowAndWriteTheirSettings)
{
    MenuView v;
    IDrawingCanvasSettings& settings = *v.editor.canvas;
    const bool legend = settings.ShowZoneLegend();
    EXPECT_EQ(v.entry("ZoneLegend")->isChecked(), legend);
    v.entry("ZoneLegend")->trigger();
    EXPECT_EQ(settings.ShowZoneLegend(), !legend);
    settings.SetDisplayLabel(!settings.DisplayLabel());
    EXPECT_EQ(v.entry("ElementLabels")->isChecked(), settings.DisplayLabel());

    v.entry("Drawer")->trigger();
    EXPECT_TRUE(v.editor.visual->ShowDrawer());

    // Turning the flags off disables the resolved flags without unchecking them.
    settings.SetShowResolvedFlagsOnPlan(true);
    v.entry("PlanFlags")->trigger();
    EXPECT_FALSE(settings.ShowFlagsOnPlan());
    EXPECT_FALSE(v.entry("ResolvedPlanFlags")->isEnabled());
    EXPECT_TRUE(v.entry("ResolvedPlanFlags")->isChecked());
}

TEST(MainMenuTest, ClipboardKeysActOnlyWithinTheCanvas)
{
    MenuView v;
    auto* canvas = new QWidget(&v.window);
    canvas->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit(&v.window);
    v.window.layout()->addWidget(canvas);
    v.window.layout()->addWidget(field);
    v.menu->SetDrawingCanvas(canvas);
    v.editor.selection->SetSelectedElement(v.editor.place(v.editor.smoke, {10, 10}));
    v.window.show();
    v.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.window));
    ASSERT_TRUE(v.entry("Copy")->isEnabled());
    QSignalSpy copied(v.entry("Copy"), &QAction::triggered);

    field->setFocus();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied.count(), 0);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied.count(), 1);
}

// An entry that opens a window is disabled while that window's page is not registered, and offered once it is.
TEST(MainMenuTest, EntriesLeadingToAnUnregisteredPageAreDisabled)
{
    const struct
    {
        const char* entry;
        WindowKind kind;
    } cases[] = {
        {"FloorEditing", WindowKind::FloorEditing},       {"Properties", WindowKind::ElementProperties},
        {"NewElementType", WindowKind::CreateElementType}, {"Gallery", WindowKind::Gallery},
        {"Comments", WindowKind::CommentsSinglePage},      {"SensorList", WindowKind::List},
        {"ActuatorList", WindowKind::List},                {"ZoneList", WindowKind::List},
        {"FavoritesList", WindowKind::List},               {"Export", WindowKind::Export},
        {"ExportPdf", WindowKind::Export},                 {"ImportLists", WindowKind::Import},
        {"ImportComments", WindowKind::ImportComments},    {"DocuGen", WindowKind::Documentation},
        {"TestDataGenerator", WindowKind::TestDataGenerator},
    };
    for (const auto& c : cases) {
        const QString page = AuxWindowInstanceManager::StringToType(c.kind);
        ScopedPages pages;
        pages.remove(page);
        {
            MenuView v;
            v.editor.selection->SetSelectedElement(v.editor.place(v.editor.smoke, {10, 10}));
            EXPECT_FALSE(v.entry(c.entry)->isEnabled()) << c.entry;
            v.entry(c.entry)->trigger();
            EXPECT_TRUE(v.windows.raised.empty()) << c.entry;
        }
        pages.kind<2>(page);
        MenuView v;
        v.editor.selection->SetSelectedElement(v.editor.place(v.editor.smoke, {10, 10}));
        EXPECT_TRUE(v.entry(c.entry)->isEnabled()) << c.entry;
    }
}
