#include "app/AppServices.h"
#include "app/OpenProjectHelper.h"
#include "app/controls/FilterSearchbar.h"
#include "app/controls/InfoBar.h"
#include "app/controls/TextFit.h"
#include "app/controls/WidgetEvidence.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/project/BackstageContainer.h"
#include "app/properties/ConnectView.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/project/Drawer.h"
#include "app/properties/ElementPropertiesFlyin.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/project/NavigationArea.h"
#include "app/navigation/OverlayHelper.h"
#include "app/project/Sidebar.h"
#include "app/project/Visual.h"
#include "data/database/ProjectDatabase.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IInfoBarDismissalService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "common/LanguageScope.h"
#include "common/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The real main window with a project open on its page.
struct PageFixture
{
    ShellFixture f;
    Visual* page = nullptr;
    std::shared_ptr<VisualModel> model;

    explicit PageFixture(std::function<void(IAppSettings&)> prepare = {})
    {
        page = startAndOpen(f, f.xdg.file(QStringLiteral("Seite.vanrik")),
                            OpenSteps().newFile().sized(1200, 800).withoutGuide().withSettings(std::move(prepare)));
        if (!page)
            return;
        model = page->Model();
    }

    template <typename T>
    std::shared_ptr<T> svc() { return AppServices::Require<T>(); }
    QWidget* view() const { return page->Canvas()->View(); }
    std::shared_ptr<IVanrikSelectionService> selection() { return svc<IVanrikSelectionService>(); }

    std::shared_ptr<Zone> addZone(const QString& name)
    {
        auto zone = std::make_shared<Zone>(name);
        auto area = zone->AddNewZoneArea(model->SelectedFloor(), QVector2D(100, 100));
        area->SetPoints({QVector2D(0, 0), QVector2D(200, 0), QVector2D(200, 200), QVector2D(0, 200)});
        runSync(svc<IZoneRepository>()->AddZone(zone));
        return zone;
    }

    int storedZones(const QString& name)
    {
        return svc<ProjectDatabase>()->ExecuteCountQuery(
            QStringLiteral("SELECT COUNT(*) FROM Zones WHERE Name = @name AND (Deleted IS NULL OR Deleted = 0);"),
            {SQLiteParameter(QStringLiteral("@name"), name)});
    }

    void key(QWidget* target, Qt::Key k) { QTest::keyClick(target, k); QCoreApplication::processEvents(); }
};

} // namespace

TEST(VisualTest, DeleteSoftDeletesAZoneAndTheUndoBarBringsItBack)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto zone = p.addZone(QStringLiteral("M1 Flur"));
    ASSERT_TRUE(waitFor([&] { return p.storedZones(QStringLiteral("M1 Flur")) == 1; }));
    p.selection()->SetSelectedElement(zone);

    p.key(p.view(), Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return p.storedZones(QStringLiteral("M1 Flur")) == 0; }));
    EXPECT_TRUE(p.f.boxes->boxes.empty()) << "no question without manual elements";
    InfoBar* bar = p.page->PageInfoBar();
    // Shown once the delete's write has come back from the disk.
    ASSERT_TRUE(waitFor([&] { return bar->IsOpen(); }));
    EXPECT_TRUE(bar->Message().contains(QStringLiteral("M1 Flur")));
    ASSERT_NE(bar->ActionButton(), nullptr);

    ASSERT_TRUE(saveEvidence(*p.f.window(), QStringLiteral("project-page-undo-bar")));

    QTest::mouseClick(bar->ActionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return p.storedZones(QStringLiteral("M1 Flur")) == 1; }));
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_TRUE(p.svc<IZoneRepository>()->GetList(nullptr).contains(zone));

    // A dismissal raised on a worker closes the bar on the user-interface thread.
    p.selection()->SetSelectedElement(zone);
    p.key(p.view(), Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return bar->IsOpen(); }));
    std::thread worker([&] { p.svc<IInfoBarDismissalService>()->DismissInfoBars.emit(); });
    worker.join();
    ASSERT_TRUE(waitFor([&] { return !bar->IsOpen(); }));
    EXPECT_FALSE(bar->ActionButton()->isVisibleTo(bar));
}

TEST(VisualTest, DeleteAsksForAZoneWithManualElementsAndDoesNothingInTextBoxesOrTheViewer)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto zone = p.addZone(QStringLiteral("M2 Lager"));
    auto sensor = std::make_shared<Sensor>(p.svc<IElementTypeRepository>()->Sensortypes().toVector().front());
    sensor->SetPosition(p.model->SelectedFloor(), QVector2D(150, 150), p.svc<IZoneRepository>().get());
    sensor->setZonesManualOverride(true);
    runSync(p.svc<IElementRepository>()->AddElement(sensor, true, true));
    if (!sensor->Zones().Contains(zone))
        sensor->Zones().Add(zone);
    ASSERT_EQ(p.page->ZoneHasManualConnections(zone).size(), 1u);
    p.selection()->SetSelectedElement(zone);

    // The question's cancel keeps the zone.
    p.f.boxes->answers.push_back(MessageBoxResult::Cancel);
    p.key(p.view(), Qt::Key_Delete);
    ASSERT_EQ(p.f.boxes->boxes.size(), 1u);
    EXPECT_TRUE(p.f.boxes->boxes.front().okCancel);
    EXPECT_TRUE(p.f.boxes->boxes.front().message.contains(QStringLiteral("1")));
    EXPECT_TRUE(p.svc<IZoneRepository>()->GetList(nullptr).contains(zone));

    // In a text box, or in the viewer, Delete is no command.
    auto* edit = new QLineEdit(p.page->FlyInArea());
    edit->show();
    edit->setFocus();
    p.key(edit, Qt::Key_Delete);
    p.svc<ProjectInfo>()->SetInViewerMode(true);
    p.key(p.view(), Qt::Key_Delete);
    p.svc<ProjectInfo>()->SetInViewerMode(false);
    EXPECT_EQ(p.f.boxes->boxes.size(), 1u);
    EXPECT_TRUE(p.svc<IZoneRepository>()->GetList(nullptr).contains(zone));
    EXPECT_FALSE(p.page->PageInfoBar()->IsOpen());
}

TEST(VisualTest, EscapeClosesAPopUpThenTheBackstageThenTheSelection)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto zone = p.addZone(QStringLiteral("M3"));
    p.selection()->SetSelectedElement(zone);
    p.page->ShowBackstage();
    ASSERT_TRUE(p.model->ShowBackstage());
    auto* content = new QLabel(QStringLiteral("Hinweis"));
    content->setFixedSize(200, 80);
    QPointer<ModalPopupWindow> popup = OverlayHelper::AddFixedSizeOverlay(content, p.page, QStringLiteral("Pop-up"), false);
    ASSERT_NE(popup, nullptr);

    p.key(p.page, Qt::Key_Escape);
    EXPECT_TRUE(!popup || popup->isHidden());
    EXPECT_TRUE(p.model->ShowBackstage());
    EXPECT_EQ(p.selection()->SelectedElement(), zone);
    p.key(p.page, Qt::Key_Escape);
    EXPECT_FALSE(p.model->ShowBackstage());
    EXPECT_EQ(p.selection()->SelectedElement(), zone);
    p.key(p.page, Qt::Key_Escape);
    EXPECT_EQ(p.selection()->SelectedElement(), nullptr);
}

TEST(VisualTest, TheBannerFollowsTheSecondCornerAndEnterEndsTheMode)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto* view = p.page->Canvas()->View();
    p.model->SetInputState(ViewInputState::AddingZone);
    EXPECT_TRUE(p.page->Banner()->isVisible());
    EXPECT_EQ(p.page->BannerText()->text(), qtTrId("Help_AddingZone"));
    EXPECT_TRUE(p.page->BannerExitButton()->isVisible());

    const auto clickAt = [&](QPointF scenePoint) {
        const QPoint at = view->mapFromScene(scenePoint);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };
    clickAt(QPointF(100, 100));
    ASSERT_TRUE(waitFor([&] { return p.model->InputState() == ViewInputState::AddingZoneCorners; }));
    ASSERT_TRUE(waitFor([&] { return p.selection()->SelectedZone() != nullptr; }));
    EXPECT_EQ(p.page->BannerText()->text(), qtTrId("Help_AddingCorner"));
    int modeChanges = 0;
    ScopedConnection c = p.model->InputStateChanged.connect([&](const void*, ViewInputState, ViewInputState) { ++modeChanges; });
    clickAt(QPointF(300, 100));
    ASSERT_TRUE(waitFor([&] { return p.page->BannerText()->text() == qtTrId("Help_AddingSecondCorner"); }));
    EXPECT_EQ(modeChanges, 0);

    // Two corners make no zone: Enter leaves the mode only from the third on.
    p.key(view, Qt::Key_Return);
    EXPECT_EQ(p.model->InputState(), ViewInputState::AddingZoneCorners);
    clickAt(QPointF(300, 300));
    p.key(view, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return p.model->InputState() == ViewInputState::Normal; }));
    EXPECT_FALSE(p.page->Banner()->isVisible());
}

TEST(VisualTest, BannerTexts)
{
    struct Case
    {
        ViewInputState state;
        std::shared_ptr<ISelectable> item;
        QString text;
    };
    auto oneCorner = std::make_shared<Zone>(QStringLiteral("Z"));
    const Case cases[] = {
        {ViewInputState::Normal, nullptr, QString()},
        {ViewInputState::AddingZone, nullptr, qtTrId("Help_AddingZone")},
        {ViewInputState::AddingZoneCorners, oneCorner, qtTrId("Help_AddingCorner")},
        {ViewInputState::ConnectingElements, oneCorner, QString()},
        {ViewInputState::CombiningZones, nullptr, qtTrId("Help_SelectingZones")},
        {ViewInputState::ConnectingToSystem, nullptr, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Visual::InputStateDescription(c.state, c.item), c.text) << int(c.state);
}

TEST(VisualTest, TheSidebarHandleClampsStoresAndSaves)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    QWidget* handle = p.page->SidebarResizeHandle();
    EXPECT_EQ(p.page->SidebarColumn()->width(), 223);
    const QPoint start(2, 10);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(100, 0));
    EXPECT_EQ(p.page->SidebarColumn()->width(), 323);
    QTest::mouseMove(handle, start + QPoint(500, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(500, 0));
    EXPECT_EQ(p.page->SidebarColumn()->width(), 450);
    EXPECT_EQ(p.model->SidebarUserWidth(), 450);
    EXPECT_EQ(p.f.settings()->Get(QStringLiteral("SidebarUserWidth"), 0.0), 450);
}

TEST(VisualTest, AStoredSidebarWidthOutOfRangeShowsClamped)
{
    PageFixture p([](IAppSettings& s) { s.Set(QStringLiteral("SidebarUserWidth"), 100.0); });
    ASSERT_TRUE(p.page && p.model);
    EXPECT_EQ(p.page->SidebarColumn()->width(), 223);
}

TEST(VisualTest, NavigationButtonsFollowTheSettingAtOnce)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    NavigationArea* navigation = p.page->Navigation();
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->VisualState(), QStringLiteral("Hidden"));
    EXPECT_FALSE(navigation->isVisible());
    p.model->SetShowNavigationButtons(true);
    EXPECT_EQ(navigation->VisualState(), QStringLiteral("Shown"));
    EXPECT_TRUE(navigation->isVisible());
    const float scale = p.model->ScaleFactor();
    QTest::mouseClick(navigation->Button(QStringLiteral("ZoomIn")), Qt::LeftButton);
    EXPECT_GT(p.model->ScaleFactor(), scale);
    p.model->SetShowNavigationButtons(false);
    EXPECT_FALSE(navigation->isVisible());
}

// The six buttons show icons only: each has a tool tip and a name for a reader, in the interface language.
TEST(VisualTest, TheNavigationButtonsAreNamedInEitherLanguage)
{
    struct Case
    {
        QLocale::Language language;
        std::map<QString, QString> texts;
    };
    const Case cases[] = {
        {QLocale::German,
         {{QStringLiteral("MoveLeft"), QStringLiteral("Plan nach links verschieben")},
          {QStringLiteral("MoveUp"), QStringLiteral("Plan nach oben verschieben")},
          {QStringLiteral("MoveDown"), QStringLiteral("Plan nach unten verschieben")},
          {QStringLiteral("MoveRight"), QStringLiteral("Plan nach rechts verschieben")},
          {QStringLiteral("ZoomIn"), QStringLiteral("Vergrößern")},
          {QStringLiteral("ZoomOut"), QStringLiteral("Verkleinern")}}},
        {QLocale::English,
         {{QStringLiteral("MoveLeft"), QStringLiteral("Move the plan left")},
          {QStringLiteral("MoveUp"), QStringLiteral("Move the plan up")},
          {QStringLiteral("MoveDown"), QStringLiteral("Move the plan down")},
          {QStringLiteral("MoveRight"), QStringLiteral("Move the plan right")},
          {QStringLiteral("ZoomIn"), QStringLiteral("Zoom in")},
          {QStringLiteral("ZoomOut"), QStringLiteral("Zoom out")}}},
    };
    for (const Case& c : cases) {
        InterfaceLanguage language(c.language);
        PageFixture p;
        ASSERT_TRUE(p.page);
        for (const auto& [name, text] : c.texts) {
            QToolButton* button = p.page->Navigation()->Button(name);
            ASSERT_TRUE(button) << name.toStdString();
            EXPECT_EQ(button->toolTip(), text);
            EXPECT_EQ(button->accessibleName(), text);
        }
    }
}

TEST(VisualTest, AFailedOpenGoesBackOrEndsTheProcessWithOne)
{
    for (const bool firstPage : {false, true}) {
        ShellFixture f;
        f.create();
        f.skipFirstRun();
        f.launch();
        OpenProjectMessage message;
        message.Path = f.xdg.file(QStringLiteral("fehlt.vanrik"));
        std::optional<bool> outcome;
        Frame* frame = f.window()->ContentFrame();
        // Seen as soon as the page is there, before its open can end.
        ScopedConnection navigated = frame->Navigated.connect([&](const NavigationEventArgs& e) {
            auto* page = qobject_cast<Visual*>(e.Content);
            if (!page)
                return;
            if (firstPage)
                frame->BackStack().clear();
            QObject::connect(page, &Visual::OpenFinished, page, [&](bool success) { outcome = success; });
        });
        ASSERT_TRUE(f.app->OpenProject(message).Successful);
        ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
        navigated.disconnect();
        EXPECT_FALSE(*outcome);
        if (firstPage) {
            EXPECT_EQ(f.exits, std::vector<int>{1});
        } else {
            EXPECT_TRUE(f.exits.empty());
            EXPECT_EQ(f.shownPage(), QStringLiteral("ProjectView"));
        }
    }
}

TEST(VisualTest, TheProjectPageShowsTheSidebarBesideAndTheDrawerBelowThePlan)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto* sidebar = qobject_cast<Sidebar*>(p.page->Sidebar());
    ASSERT_TRUE(sidebar);
    auto* drawer = p.page->findChild<Drawer*>();
    ASSERT_TRUE(drawer);
    auto types = p.svc<IElementTypeRepository>();
    auto create = p.svc<ICreateElementService>();
    for (const auto& type : {std::static_pointer_cast<PlanElementType>(types->Sensortypes().toVector().front()),
                             std::static_pointer_cast<PlanElementType>(types->Actortypes().toVector().front())})
        runSync(create->CreateElementInDrawer(type->Identifier()));
    p.model->SetTabState(TabState::InsertSensor);
    p.model->SetShowDrawer(true);
    ASSERT_TRUE(waitFor([&] { return drawer->ViewModel()->VMElementsInDrawer().Count() == 2 && drawer->height() > 0; }));
    EXPECT_TRUE(sidebar->isVisible());
    EXPECT_FALSE(drawer->EmptyHint()->isVisible());
    EXPECT_TRUE(saveEvidence(*p.f.window(), QStringLiteral("project-page-sidebar-drawer")));
}

// The mode's banner lies beside the connection list and the fly-in, or below the fly-in where the room beside it is
// too narrow: never under either, and its text whole.
TEST(VisualTest, TheBannerLiesBesideOrBelowTheFlyInNeverUnderIt)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto types = p.svc<IElementTypeRepository>();
    auto sensor = runSync(p.svc<ICreateElementService>()->AddElement(
        QVector2D(200, 200), types->Sensortypes().toVector().front(), p.model->SelectedFloor()));
    p.selection()->SetSelectedElement(sensor);
    ElementPropertiesFlyin* flyIn = p.page->ElementFlyIn();
    flyIn->SetConnectingElement(true);
    QWidget* banner = p.page->Banner();
    const auto inPage = [&](const QWidget* w) { return QRect(w->mapTo(p.page, QPoint(0, 0)), w->size()); };
    struct Case
    {
        int windowWidth;
        double flyInMargin;
        bool beside;
    };
    const Case cases[] = {
        {1280, 0, true},    // the main window's default size, the fly-in at its usual place
        {1280, 2000, true}, // the fly-in dragged up to the list: the banner on its other side
        {800, 0, false},    // no readable room beside the fly-in: below it
    };
    for (const Case& c : cases) {
        p.f.window()->resize(c.windowWidth, 800);
        QCoreApplication::processEvents();
        p.model->SetFlyInRightMargin(flyIn->CoerceFlyIn(c.flyInMargin));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(banner->isVisible() && flyIn->isVisible() && p.page->ConnectList()->isVisible());
        const QRect shown = inPage(banner);
        EXPECT_FALSE(shown.intersects(inPage(flyIn))) << c.windowWidth << " " << c.flyInMargin;
        EXPECT_FALSE(shown.intersects(inPage(p.page->ConnectList()))) << c.windowWidth << " " << c.flyInMargin;
        EXPECT_EQ(shown.top() > inPage(flyIn).bottom(), !c.beside) << c.windowWidth << " " << c.flyInMargin;
        EXPECT_TRUE(banner->parentWidget()->rect().contains(banner->geometry())) << c.windowWidth;
        const QStringList problems = TextFit::Problems(*banner);
        EXPECT_TRUE(problems.isEmpty()) << c.windowWidth << ": " << problems.join(QLatin1Char('\n')).toStdString();
        // The list and the fly-in never lie over each other; in a narrow window the fly-in moves up to the edge.
        EXPECT_FALSE(inPage(flyIn).intersects(inPage(p.page->ConnectList()))) << c.windowWidth << " " << c.flyInMargin;
        // The plan beside the fly-in takes the pointer: the fly-ins' area holds no more than the fly-in.
        const QPoint besideFlyIn(inPage(flyIn).right() + 20, inPage(flyIn).bottom() - 4);
        if (besideFlyIn.x() < inPage(p.page->Canvas()).right()) {
            QWidget* under = p.page->childAt(besideFlyIn);
            EXPECT_TRUE(under && p.page->Canvas()->isAncestorOf(under)) << c.windowWidth << " " << c.flyInMargin;
        }
    }
}

namespace {

// Every accelerator of the window (the page's, the sidebar's, the menu's) by its key.
std::map<QString, QStringList> acceleratorsByKey(QWidget& window)
{
    std::map<QString, QStringList> keys;
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        for (const QKeySequence& key : shortcut->keys())
            keys[key.toString(QKeySequence::PortableText)] << shortcut->parent()->objectName() + QStringLiteral("/") + shortcut->objectName();
    for (QAction* action : window.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            keys[key.toString(QKeySequence::PortableText)] << action->objectName();
    return keys;
}

} // namespace

// The systems section's key opens the new-system form with its name box focused from anywhere in the window, the
// sidebar's own key reaches the actuator search only from inside the sidebar; no other key of the window is the
// same, and the tool tips name both.
TEST(VisualTest, TheSidebarsKeysOpenTheNewSystemFormAndReachTheActuatorSearch)
{
    PageFixture p;
    ASSERT_TRUE(p.page && p.model);
    auto* sidebar = qobject_cast<Sidebar*>(p.page->Sidebar());
    ASSERT_TRUE(sidebar);
    QWidget* window = p.f.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* canvas = p.view();
    canvas->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    // The page's own keys on release (Enter, Delete, Escape, plus, minus) and the plan's page keys carry no Ctrl
    // with Shift; every other key of the window is an accelerator and named once.
    const auto keys = acceleratorsByKey(*window);
    for (const auto& [key, owners] : keys)
        EXPECT_EQ(owners.size(), 1) << key.toStdString() << ": " << owners.join(QStringLiteral(", ")).toStdString();
    for (const QKeySequence& own : {Sidebar::NewSystemKeys(), Sidebar::ActuatorSearchKeys()})
        EXPECT_EQ(keys.count(own.toString(QKeySequence::PortableText)), 1u) << own.toString().toStdString();
    EXPECT_TRUE(sidebar->CreateSystemButton()->toolTip().contains(Sidebar::NewSystemKeys().toString(QKeySequence::NativeText)));
    EXPECT_TRUE(sidebar->ActuatorSearch()->toolTip().contains(Sidebar::ActuatorSearchKeys().toString(QKeySequence::NativeText)));

    // From the plan, with the systems section collapsed.
    p.model->SetTabState(TabState::InsertSensor);
    ASSERT_FALSE(sidebar->ViewModel()->SystemsExpanded());
    QTest::keyClick(canvas, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sidebar->ViewModel()->SystemsExpanded());
    EXPECT_TRUE(sidebar->ViewModel()->ShowNewSystemForm());
    EXPECT_TRUE(sidebar->NewSystemNameBox()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), sidebar->NewSystemNameBox());
    EXPECT_TRUE(saveEvidence(*window, QStringLiteral("project-page-new-system-by-key")));

    // The search key does nothing from the plan; from the sidebar it focuses the search and opens its section.
    canvas->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(canvas, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), sidebar->ActuatorSearch()->TextBox());
    EXPECT_FALSE(sidebar->ViewModel()->ActuatorExpanded());
    sidebar->NewSystemNameBox()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(sidebar->NewSystemNameBox(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sidebar->ViewModel()->ActuatorExpanded());
    EXPECT_EQ(QApplication::focusWidget(), sidebar->ActuatorSearch()->TextBox());

    // In the viewer there is no form to open.
    sidebar->ViewModel()->setShowNewSystemForm(false);
    std::dynamic_pointer_cast<ProjectInfo>(p.svc<IProjectInfo>())->SetInViewerMode(true);
    QCoreApplication::processEvents();
    QTest::keyClick(canvas, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sidebar->ViewModel()->ShowNewSystemForm());
}

// Below the floor strip's compact width the page keeps the plan in view: the sidebar at its least width and
// without its resize handle, the project button without its caption; wider again, the user's sidebar width is
// back. Every text stays whole, in German and in English, with the drawer open below the plan.
TEST(VisualTest, ANarrowWindowKeepsThePlanInViewInBothLanguages)
{
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        InterfaceLanguage shown(language);
        const QString tag = language == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
        PageFixture p([](IAppSettings& s) { s.Set(QStringLiteral("SidebarUserWidth"), 400.0); });
        ASSERT_TRUE(p.page && p.model);
        auto* drawer = p.page->findChild<Drawer*>();
        ASSERT_TRUE(drawer);
        auto types = p.svc<IElementTypeRepository>();
        runSync(p.svc<ICreateElementService>()->CreateElementInDrawer(types->Sensortypes().toVector().front()->Identifier()));
        p.model->SetTabState(TabState::InsertActor);
        p.model->SetShowDrawer(true);
        ASSERT_TRUE(waitFor([&] { return !drawer->IsSliding() && drawer->ViewModel()->VMElementsInDrawer().Count() == 1; }));
        struct Case
        {
            int width;
            bool compact;
        };
        // The main window's least width, just below and at the compact width, and its default width.
        const Case cases[] = {{640, true}, {849, true}, {850, false}, {1280, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(tag.toStdString() + " " + std::to_string(c.width));
            p.f.window()->resize(c.width, 800);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(p.model->CompactMode(), c.compact);
            EXPECT_EQ(p.page->SidebarColumn()->width(), c.compact ? 223 : 400);
            EXPECT_EQ(p.page->SidebarResizeHandle()->isVisible(), !c.compact);
            EXPECT_EQ(p.model->SidebarUserWidth(), 400);
            EXPECT_EQ(p.page->BackstageButton()->toolButtonStyle(),
                      c.compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
            // A narrow window leaves the plan at least a third of its width.
            if (c.compact) {
                EXPECT_GE(p.page->Canvas()->width() * 3, c.width);
            }
            EXPECT_EQ(drawer->height(), 96);
            const QStringList problems = TextFit::Problems(*p.page);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(saveEvidence(*p.f.window(), QStringLiteral("project-page-%1-%2").arg(c.width).arg(tag)));
        }
    }
}
