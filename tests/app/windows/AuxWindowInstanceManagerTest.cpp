#include "app/windows/AuxWindowInstanceManager.h"

#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/TestPages.h"
#include "app/windows/WindowTestSupport.h"
#include "data/service/EditorFixture.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/service/EmptyPageParameter.h"
#include "data/service/GalleryPageParameter.h"
#include "data/service/CreateElementTypePageParameter.h"
#include "data/service/PlanFlagPropertiesWindowParameter.h"
#include "data/service/SettingsPageParameter.h"
#include "data/service/SystemPropertiesPageParameter.h"
#include "data/service/ZonePropertiesPageParameter.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ManagerFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    ScopedPages pages;
    std::shared_ptr<MemoryStateSaverFactory> store = std::make_shared<MemoryStateSaverFactory>();
    QList<QRect> displays{QRect(0, 0, 3840, 2160)};
    VanrikWindow owner{nullptr, nullptr};
    QWidget host;
    std::shared_ptr<AuxWindowInstanceManager> manager;

    ManagerFixture()
    {
        pages.kind<5>(QStringLiteral("ElementPropertiesWindow"));
        pages.kind<7>(QStringLiteral("ImportCommentsPage"));
        pages.kind<9>(QStringLiteral("CreatePlanElement"));
        pages.kind<10>(QStringLiteral("Gallery"));
        pages.kind<13>(QStringLiteral("NewProjGuide"));
        pages.kind<16>(QStringLiteral("ZonePropertiesWindow"));
        pages.kind<17>(QStringLiteral("SystemPropertiesWindow"));
        pages.kind<18>(QStringLiteral("PlanFlagPropertiesWindow"));
        PageType navigation = PageType::Of<TwoTabNavigation>();
        navigation.Name = QStringLiteral("ExportNavigation");
        pages.add(navigation);
        manager = AuxWindowInstanceManager::Create(editor.model->zones, editor.model->elements, editor.model->flags,
                                                   editor.model->tags, editor.model->telemetry, nullptr,
                                                   [this] { return testEnvironment(store, displays); });
        owner.move(0, 0);
        manager->SetOwnerWindow(&owner);
        host.resize(800, 600);
    }

    ~ManagerFixture() { manager->CloseAll(); }

    static KindPage* pageOf(AuxWindow* window)
    {
        return window ? qobject_cast<KindPage*>(window->ContentFrame()->Content()) : nullptr;
    }
};

} // namespace

TEST(AuxWindowInstanceManagerTest, OneWindowPerZoneNavigatedWhenAskedAgainAndCascaded)
{
    ManagerFixture f;
    auto a = f.editor.square({0, 0});
    auto b = f.editor.square({300, 0});
    f.manager->Open(WindowKind::ZoneProperties, ZonePropertiesPageParameter{a, std::nullopt, std::nullopt}, &f.host);
    AuxWindow* first = f.manager->ZoneWindow(*a->Id());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());

    f.manager->Open(WindowKind::ZoneProperties, ZonePropertiesPageParameter{a, QStringLiteral("comments"), std::nullopt},
                    &f.host);
    EXPECT_EQ(f.manager->ZoneWindow(*a->Id()), first);
    EXPECT_EQ(f.manager->OpenWindowCount(), 1);
    EXPECT_EQ(std::any_cast<ZonePropertiesPageParameter>(ManagerFixture::pageOf(first)->parameter).InitialTab,
              NText(QStringLiteral("comments")));

    f.manager->Open(WindowKind::ZoneProperties, ZonePropertiesPageParameter{b, std::nullopt, std::nullopt}, &f.host);
    AuxWindow* second = f.manager->ZoneWindow(*b->Id());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->InitialPlacement().Left, 25);
    EXPECT_EQ(second->InitialPlacement().Top, 25);

    // Without its object, or with one not stored yet, nothing opens.
    f.manager->Open(WindowKind::ZoneProperties, ZonePropertiesPageParameter{}, &f.host);
    f.manager->Open(WindowKind::ElementProperties, EmptyPageParameter{}, &f.host);
    EXPECT_EQ(f.manager->OpenWindowCount(), 2);

    // A closed window leaves its place in the table.
    first->close();
    EXPECT_EQ(f.manager->ZoneWindow(*a->Id()), nullptr);
}

TEST(AuxWindowInstanceManagerTest, GalleryAndElementTypeEditorShareOneModalWindow)
{
    ManagerFixture f;
    f.manager->Open(WindowKind::CreateElementType, CreateElementTypePageParameter{}, &f.host);
    AuxWindow* window = f.manager->WindowOfKind(WindowKind::Gallery);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_EQ(window->ContentFrame()->CurrentSourcePageType().Name, QStringLiteral("CreatePlanElement"));

    f.manager->Open(WindowKind::Gallery, GalleryPageParameter{0, std::nullopt, std::nullopt}, &f.host);
    EXPECT_EQ(f.manager->WindowOfKind(WindowKind::CreateElementType), window);
    EXPECT_EQ(window->ContentFrame()->CurrentSourcePageType().Name, QStringLiteral("Gallery"));
    EXPECT_EQ(f.manager->OpenWindowCount(), 1);
}

// As the settings window does with its sub-pages.
TEST(AuxWindowInstanceManagerTest, ANavigationWindowKeepsItsSubPageOrSwitches)
{
    ManagerFixture f;
    f.manager->Open(WindowKind::Export, ExportPageParameter{QStringLiteral("a"), {}}, &f.host);
    AuxWindow* window = f.manager->WindowOfKind(WindowKind::Export);
    ASSERT_NE(window, nullptr);
    Page* page = window->ContentFrame()->Content();

    f.manager->Open(WindowKind::Export, ExportPageParameter{QStringLiteral("a"), {}}, &f.host);
    EXPECT_EQ(window->ContentFrame()->Content(), page);

    f.manager->Open(WindowKind::Export, ExportPageParameter{QStringLiteral("b"), {}}, &f.host);
    EXPECT_EQ(f.manager->WindowOfKind(WindowKind::Export), window);
    auto* shown = qobject_cast<TwoTabNavigation*>(window->ContentFrame()->Content());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, page);
    EXPECT_EQ(shown->content()->CurrentSourcePageType().Name, QStringLiteral("SubPageB"));
}

TEST(AuxWindowInstanceManagerTest, PopUpKindsShowAPopUpOnEveryRequest)
{
    ManagerFixture f;
    for (WindowKind kind : {WindowKind::ImportComments, WindowKind::ImportComments, WindowKind::NewProjGuide}) {
        ModalPopupWindow* popup = f.manager->Open(kind, EmptyPageParameter{}, &f.host);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->parentWidget(), &f.host);
    }
    EXPECT_EQ(f.host.findChildren<ModalPopupWindow*>().size(), 3);
    EXPECT_EQ(f.manager->OpenWindowCount(), 0);
}

TEST(AuxWindowInstanceManagerTest, UnknownKindsAndUnbuildableWindows)
{
    ManagerFixture f;
    try {
        f.manager->Open(WindowKind(19), EmptyPageParameter{}, &f.host);
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("unknown window19"));
    }
    // No page is registered for the test data window: it is reported and not remembered.
    f.pages.remove(QStringLiteral("TestDataGenerator"));
    const auto reported = f.editor.model->telemetry->failures.size();
    EXPECT_EQ(f.manager->Open(WindowKind::TestDataGenerator, EmptyPageParameter{}, &f.host), nullptr);
    EXPECT_EQ(f.manager->WindowOfKind(WindowKind::TestDataGenerator), nullptr);
    EXPECT_EQ(f.editor.model->telemetry->failures.size(), reported + 1);
}

TEST(AuxWindowInstanceManagerTest, DeletingAnObjectClosesItsWindowAndCloseAllClosesEveryWindow)
{
    ManagerFixture f;
    Editor& e = f.editor;
    auto zone = e.square({0, 0});
    auto element = e.place(e.smoke, {500, 500});
    auto system = runSync(e.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    auto flag = runSync(e.model->flags->AddNewFlag({700, 700}, e.eg));
    auto other = e.square({300, 300});
    f.manager->Open(WindowKind::ZoneProperties, ZonePropertiesPageParameter{zone, {}, {}}, &f.host);
    f.manager->Open(WindowKind::ZoneProperties, ZonePropertiesPageParameter{other, {}, {}}, &f.host);
    f.manager->Open(WindowKind::ElementProperties, ElementPropertiesPageParameter{element, {}, {}}, &f.host);
    f.manager->Open(WindowKind::SystemProperties, SystemPropertiesPageParameter{system, {}, {}}, &f.host);
    f.manager->Open(WindowKind::FlagProperties, PlanFlagPropertiesWindowParameter{flag, {}}, &f.host);
    f.manager->Open(WindowKind::Export, ExportPageParameter{QStringLiteral("a"), {}}, &f.host);
    ASSERT_EQ(f.manager->OpenWindowCount(), 6);
    QPointer<AuxWindow> zoneWindow = f.manager->ZoneWindow(*zone->Id());

    runSync(e.visual->DeleteZoneInternal(zone, true));
    runSync(e.visual->DeletePlanElementInternal(element));
    runSync(e.visual->DeleteSystemInternal(system));
    runSync(e.visual->DeleteFlagInternal(flag));
    ProjectModel::settle();
    EXPECT_EQ(f.manager->OpenWindowCount(), 2);
    EXPECT_TRUE(!zoneWindow || !zoneWindow->isVisible());
    EXPECT_NE(f.manager->ZoneWindow(*other->Id()), nullptr);

    QPointer<AuxWindow> exportWindow = f.manager->WindowOfKind(WindowKind::Export);
    f.manager->CloseAll();
    EXPECT_EQ(f.manager->OpenWindowCount(), 0);
    EXPECT_TRUE(!exportWindow || !exportWindow->isVisible());
    // The windows wrote their places on the way out.
    EXPECT_TRUE(f.store->values->contains(QStringLiteral("AuxExportWindow_targetWidth")));
}

TEST(AuxWindowInstanceManagerTest, APlanFlagWindowOpensBesideTheFlag)
{
    struct Case
    {
        const char* name;
        QRect display;
        QRectF flag;
        QRect remembered;
        std::optional<QPoint> expected;
    };
    // The settings window's place (820 × 650) is the flag window's; the flag's rectangle grows by 100 on every
    // side, and the window keeps a gap of 8.
    const Case cases[] = {
        {"right", QRect(0, 0, 1920, 1080), QRectF(300, 300, 40, 40), QRect(0, 0, 820, 650), QPoint(448, 0)},
        {"left", QRect(0, 0, 1920, 1080), QRectF(1500, 300, 40, 40), QRect(1000, 0, 820, 650), QPoint(572, 0)},
        {"below", QRect(0, 0, 1000, 2000), QRectF(400, 300, 40, 40), QRect(0, 0, 820, 650), QPoint(0, 448)},
        {"above", QRect(0, 0, 1000, 1400), QRectF(400, 1000, 40, 40), QRect(0, 600, 820, 650), QPoint(0, 242)},
        {"no room", QRect(0, 0, 1000, 1000), QRectF(400, 400, 40, 40), QRect(0, 0, 820, 650), std::nullopt},
        {"not covered", QRect(0, 0, 1920, 1080), QRectF(1700, 900, 40, 40), QRect(0, 0, 820, 650), std::nullopt},
    };
    for (const Case& c : cases) {
        ManagerFixture f;
        f.displays = {c.display};
        const QString prefix = QStringLiteral("AuxSettingsWindow_");
        f.store->setInt(prefix + QStringLiteral("windowPosLeft"), c.remembered.x());
        f.store->setInt(prefix + QStringLiteral("windowPosTop"), c.remembered.y());
        f.store->setInt(prefix + QStringLiteral("targetWidth"), c.remembered.width());
        f.store->setInt(prefix + QStringLiteral("targetHeight"), c.remembered.height());
        f.manager->SetFlagControlLookup([&c](const std::shared_ptr<ISelectable>&) { return std::optional<QRectF>(c.flag); });
        auto flag = runSync(f.editor.model->flags->AddNewFlag({10, 10}, f.editor.eg));
        EXPECT_EQ(f.manager->ComputeAvoidancePosition(flag), c.expected) << c.name;

        f.manager->Open(WindowKind::FlagProperties, PlanFlagPropertiesWindowParameter{flag, {}}, &f.host);
        AuxWindow* window = f.manager->FlagWindow(*flag->PlanFlagId());
        ASSERT_NE(window, nullptr) << c.name;
        const QPoint opened(window->InitialPlacement().Left, window->InitialPlacement().Top);
        EXPECT_EQ(opened, c.expected.value_or(c.remembered.topLeft())) << c.name;
    }
}
