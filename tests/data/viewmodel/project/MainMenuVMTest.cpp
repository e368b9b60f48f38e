#include "data/viewmodel/project/MainMenuVM.h"

#include "data/service/EditorFixture.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/IImportExportComments.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/MenuFakes.h"
#include "utility/ManualClock.h"

#include <QBuffer>
#include <QSaveFile>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class FakeComments : public IImportExportComments
{
public:
    bool fail = false;
    QCoro::Task<void> SaveFile(QIODevice& device) override
    {
        if (fail)
            throw std::runtime_error("disk full");
        device.write("vanrik-comment;version=0\n");
        co_return;
    }
    QCoro::Task<ImportResult> LoadFile(QIODevice&, bool, std::function<void(double)>) override { co_return ImportResult{}; }
};

struct Menu
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    RaisedWindows windows;
    std::shared_ptr<AnsweringMessages> messages = std::make_shared<AnsweringMessages>();
    std::shared_ptr<OpenedFolders> explorer = std::make_shared<OpenedFolders>();
    std::shared_ptr<FakeComments> comments = std::make_shared<FakeComments>();
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2025, 4, 3, 7, 5, 0, 0, DateTimeKind::Utc), 120);
    std::unique_ptr<MainMenuVM> vm;

    explicit Menu(bool withComments = true)
    {
        MainMenuVM::Services s;
        s.projectInfo = editor.model->projectInfo;
        s.selection = editor.selection;
        s.canvasSettings = editor.canvas;
        s.windows = windows.service;
        s.messages = messages;
        s.model = editor.visual;
        s.explorer = explorer;
        s.comments = withComments ? comments : nullptr;
        s.floors = editor.model->floors;
        s.zones = editor.model->zones;
        s.clock = clock;
        vm = std::make_unique<MainMenuVM>(s);
    }

    void select(std::shared_ptr<ISelectable> item) { editor.selection->SetSelectedElement(std::move(item)); }
};

} // namespace

TEST(MainMenuVMTest, ModesShowAndHideTheEntries)
{
    struct Case
    {
        bool viewer, quillet, withComments;
        bool notViewerNotQuillet, notQuillet, exportComments;
    };
    for (const Case& c : {Case{false, false, true, true, true, true}, Case{true, false, true, false, true, true},
                          Case{false, true, true, false, false, false}, Case{false, false, false, true, true, false}}) {
        Menu m(c.withComments);
        std::vector<QString> changed;
        ScopedConnection listen = m.vm->PropertyChanged.connect([&](const QString& name) { changed.push_back(name); });
        m.editor.model->projectInfo->SetInViewerMode(c.viewer);
        m.editor.model->projectInfo->SetInQuilletMode(c.quillet);
        EXPECT_EQ(m.vm->IsNotViewerAndNotInQuillet(), c.notViewerNotQuillet) << c.viewer << c.quillet;
        EXPECT_EQ(m.vm->IsNotInQuilletMode(), c.notQuillet) << c.viewer << c.quillet;
        EXPECT_EQ(m.vm->CanExportComments(), c.exportComments) << c.viewer << c.quillet << c.withComments;
        if (c.quillet) {
            EXPECT_NE(std::find(changed.begin(), changed.end(), QStringLiteral("IsNotInQuilletMode")), changed.end());
        }
        if (c.viewer) {
            EXPECT_EQ(changed.front(), QStringLiteral("IsNotViewerAndNotInQuillet"));
        }
    }
}

TEST(MainMenuVMTest, TheSelectionEnablesPropertiesDeleteAndDrawer)
{
    Menu m;
    Editor& e = m.editor;
    auto properties = m.vm->OpenElementProperties();
    auto flagWithComments = runSync(e.model->flags->AddNewFlag({50, 50}, e.eg));
    flagWithComments->setHasComments(true);
    struct Case
    {
        const char* name;
        std::shared_ptr<ISelectable> item;
        bool properties, remove, move;
    };
    const Case cases[] = {
        {"nothing", nullptr, false, false, false},
        {"element", e.place(e.smoke, {10, 10}), true, true, true},
        {"zone", e.square({200, 200}), true, true, false},
        {"system", runSync(e.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr)), false, true, false},
        {"flag", runSync(e.model->flags->AddNewFlag({90, 90}, e.eg)), true, true, false},
        {"flag with comments", flagWithComments, true, false, false},
    };
    int deleteAsked = 0;
    ScopedConnection listen = m.vm->DeleteSomething()->CanExecuteChanged.connect([&] { ++deleteAsked; });
    for (const Case& c : cases) {
        m.select(c.item);
        EXPECT_EQ(properties->IsEnabled(), c.properties) << c.name;
        EXPECT_EQ(m.vm->DeleteSomething()->CanExecute(), c.remove) << c.name;
        EXPECT_EQ(m.vm->MoveToDrawerCommand()->CanExecute(), c.move) << c.name;
        // Favourite and connect follow the plan-element selection.
        EXPECT_EQ(e.selection->IsPlanElementSelected(), c.move) << c.name;
    }
    // Every change of the selection makes the view ask the delete rule again.
    EXPECT_GE(deleteAsked, 5);
}

TEST(MainMenuVMTest, DeleteRemovesEachKindAndRefusesAnythingElse)
{
    Menu m;
    Editor& e = m.editor;
    auto element = e.place(e.smoke, {10, 10});
    auto zone = e.square({200, 200});
    auto system = runSync(e.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    auto flag = runSync(e.model->flags->AddNewFlag({90, 90}, e.eg));

    m.select(element);
    runSync(m.vm->DeleteSomethingInternal());
    EXPECT_EQ(e.model->elements->Elements().Count(), 0);
    m.select(zone);
    runSync(m.vm->DeleteSomethingInternal());
    // A soft delete: the zone can come back.
    EXPECT_TRUE(zone->IsDeleted().has_value());
    m.select(system);
    runSync(m.vm->DeleteSomethingInternal());
    EXPECT_EQ(e.model->tags->GetTag(QStringLiteral("Lüftung")), nullptr);
    m.select(flag);
    runSync(m.vm->DeleteSomethingInternal());
    EXPECT_EQ(e.model->flags->GetFlagById(flag->PlanFlagId()), nullptr);

    m.select(nullptr);
    try {
        runSync(m.vm->DeleteSomethingInternal());
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Element can't be deleted."));
    }
    // Viewer mode changes nothing.
    auto kept = e.place(e.smoke, {30, 30});
    m.select(kept);
    e.model->projectInfo->SetInViewerMode(true);
    runSync(m.vm->DeleteSomethingInternal());
    EXPECT_EQ(e.model->elements->Elements().Count(), 1);
}

TEST(MainMenuVMTest, ZoneDrawingAndConnectingToggle)
{
    Menu m;
    VisualModel& model = *m.editor.visual;
    m.select(m.editor.place(m.editor.smoke, {10, 10}));
    m.vm->AddZoneCommand()->Execute();
    EXPECT_EQ(model.InputState(), ViewInputState::AddingZone);
    EXPECT_EQ(m.editor.selection->SelectedElement(), nullptr);
    m.vm->AddZoneCommand()->Execute();
    EXPECT_EQ(model.InputState(), ViewInputState::Normal);
    model.SetInputState(ViewInputState::AddingZoneCorners);
    m.vm->AddZoneCommand()->Execute();
    EXPECT_EQ(model.InputState(), ViewInputState::Normal);

    m.vm->ToggleConnecting();
    EXPECT_EQ(model.InputState(), ViewInputState::ConnectingElements);
    EXPECT_TRUE(model.SidebarHidden());
    m.vm->ToggleConnecting();
    EXPECT_EQ(model.InputState(), ViewInputState::Normal);
    EXPECT_FALSE(model.SidebarHidden());

    m.vm->FocusSearch();
    EXPECT_TRUE(model.ShowFindbar());

    m.editor.model->projectInfo->SetInViewerMode(true);
    m.vm->AddZoneCommand()->Execute();
    EXPECT_EQ(model.InputState(), ViewInputState::Normal);
}

TEST(MainMenuVMTest, EntriesAskForTheirWindows)
{
    Menu m;
    auto zone = m.editor.square({200, 200});
    m.select(zone);
    m.vm->OpenElementProperties()->Execute();
    m.vm->OpenZoneList()->Execute();
    m.vm->OpenExportWindow()->Execute(QStringLiteral("sensorlist"));
    m.vm->ExportAsPDF()->Execute();
    m.vm->OpenImportComments()->Execute();
    runSync(m.vm->OpenGalleryPage());
    runSync(m.vm->OpenFloorEditing());
    EXPECT_EQ(m.windows.kinds(),
              (std::vector<WindowKind>{WindowKind::ZoneProperties, WindowKind::List, WindowKind::Export, WindowKind::Export,
                                       WindowKind::ImportComments, WindowKind::Gallery, WindowKind::FloorEditing}));
    EXPECT_FALSE(std::any_cast<ElementListPageParameter>(m.windows.raised[1].Parameter).ReadOnly);
    const auto matrix = std::any_cast<ExportPageParameter>(m.windows.raised[2].Parameter);
    EXPECT_EQ(matrix.InitialSubPage, QStringLiteral("matrix"));
    EXPECT_EQ(matrix.Option, NText(QStringLiteral("sensorlist")));
    EXPECT_EQ(std::any_cast<ExportPageParameter>(m.windows.raised[3].Parameter).InitialSubPage, QStringLiteral("pdf"));

    // In viewer mode the lists open read-only and floor editing does not open.
    m.windows.raised.clear();
    m.editor.model->projectInfo->SetInViewerMode(true);
    m.vm->OpenSensorWindow()->Execute();
    runSync(m.vm->OpenFloorEditing());
    ASSERT_EQ(m.windows.raised.size(), 1u);
    EXPECT_TRUE(std::any_cast<ElementListPageParameter>(m.windows.raised[0].Parameter).ReadOnly);
}

TEST(MainMenuVMTest, CommentsExport)
{
    Menu m;
    // 07:05 UTC is 09:05 at the clock's offset.
    EXPECT_EQ(m.vm->SuggestedCommentsFileName(), QStringLiteral("03-04-2025 09-05"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString path = m.dir.filePath(QStringLiteral("03-04-2025 09-05.vanrik-comments"));
    runSync(m.vm->WriteCommentsFile(buffer, path));
    EXPECT_TRUE(buffer.data().startsWith("vanrik-comment;version=0\n"));
    ASSERT_EQ(m.messages->asked.size(), 1u);
    EXPECT_EQ(m.messages->asked[0], Resources::Text(u"MainMenuVM_CommentFileSaved") + u'|'
                                        + Resources::Text(u"MainMenuVM_SuccessTitle") + u'|'
                                        + Resources::Text(u"MainMenuVM_OpenFolder") + u'|'
                                        + Resources::Text(u"MainMenuVM_Close"));
    EXPECT_EQ(m.explorer->opened, std::vector<QString>{path});

    // A save file is in its place before its folder opens.
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    runSync(m.vm->WriteCommentsFile(file, path));
    EXPECT_EQ(m.explorer->existed, (std::vector<bool>{false, true}));

    // Cancel leaves the folder closed.
    m.messages->answer = MessageBoxResult::Cancel;
    runSync(m.vm->WriteCommentsFile(buffer, path));
    EXPECT_EQ(m.explorer->opened.size(), 2u);

    // A failed write shows no success.
    m.comments->fail = true;
    EXPECT_THROW(runSync(m.vm->WriteCommentsFile(buffer, path)), std::runtime_error);
    EXPECT_EQ(m.messages->asked.size(), 3u);
}
