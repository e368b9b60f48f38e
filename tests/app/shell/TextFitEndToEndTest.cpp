#include "app/AppServices.h"
#include "common/LanguageScope.h"
#include "common/WaitUntil.h"
#include "app/controls/TextFit.h"
#include "app/shell/EndToEndSupport.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/properties/ConnectView.h"
#include "app/properties/ElementPropertiesFlyin.h"
#include "app/floors/FloorEditing.h"
#include "app/floors/FloorEditingNavigation.h"
#include "app/navigation/Frame.h"
#include "app/floors/PdfPageSelector.h"
#include "app/start/ProjectJournalEntryWidget.h"
#include "app/start/ProjectView.h"
#include "app/project/Sidebar.h"
#include "app/project/Visual.h"
#include "app/properties/ZonePropertiesWindow.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/checker/SingleWarningDelegate.h"
#include "app/controls/CollectionListModel.h"
#include "data/checker/IProjectError.h"
#include "data/model/DetectorType.h"
#include "uicomponents/ContentDialog.h"
#include "uicomponents/DudazaMessageBoxService.h"
#include "data/checker/ProjectChecker.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/floors/PdfPageSelectorViewModel.h"
#include "data/viewmodel/project/SidebarVM.h"
#include "data/viewmodel/project/VisualModel.h"

#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Checks that every text of the window can be read whole and keeps its picture as evidence/<name>.png.
void expectTextsFit(QWidget& window, const QString& name)
{
    // Nested layouts settle one level per pass of the event loop.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    const QStringList problems = TextFit::Problems(window);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " at " << window.width() << "x" << window.height()
                                    << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window.grab().save(QStringLiteral("evidence/%1.png").arg(name)));
}

QString writePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawRect(painter.viewport().adjusted(20, 20, -20, -20));
    }
    return path;
}

bool dropOn(QWidget* target, QMimeData* data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The window at the size it opens with and at 800 pixels wide: every text readable, a picture of each.
void expectTextsFitAtBothWidths(QWidget& window, const QString& name)
{
    const QSize opened = window.size();
    expectTextsFit(window, name);
    window.resize(800, opened.height());
    expectTextsFit(window, name + QStringLiteral("-800"));
    window.resize(opened);
    QCoreApplication::processEvents();
}

// The floors window of the selected floor, opened through the window service.
FloorEditingNavigation* openFloors(QPointer<AuxWindow>& floors)
{
    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenFloorEditing(QStringLiteral("floor")));
    floors = AppServices::Require<AuxWindowInstanceManager>()->WindowOfKind(WindowKind::FloorEditing);
    auto* navigation = floors ? qobject_cast<FloorEditingNavigation*>(floors->ContentFrame()->Content()) : nullptr;
    QTest::qWait(50);
    return navigation;
}

// A three-page PDF dropped on the floors window's plan button: its page chooser once every preview is in.
PdfPageSelector* choosePageOf(ShellFixture& f, AuxWindow& floors, FloorEditingNavigation& navigation)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writePdf(f.xdg.file(QStringLiteral("Grundriss.pdf"))))});
    if (!dropOn(navigation.Editing()->InsertPlanButton(), &data))
        return nullptr;
    PdfPageSelector* selector = nullptr;
    const bool ready = QTest::qWaitFor([&] {
        selector = qobject_cast<PdfPageSelector*>(floors.ContentFrame()->Content());
        return selector && selector->ViewModel()->PageCount() == 3 && !selector->ViewModel()->IsLoadingPages() &&
               !selector->ViewModel()->IsLoadingPreview();
    }, 10000);
    QTest::qWait(50);
    return ready ? selector : nullptr;
}

// What a planner's project holds after a list import: long floor, system, element and zone names, elements parked
// in the drawer, connections, a second floor with a plan and paper size, a flag.
struct LongNames
{
    qint64 sensor = 0;
    qint64 zone = 0;
    qint64 flag = 0;
    qint64 system = 0;
};

LongNames fillWithLongNames(ServiceScope& scope)
{
    LongNames ids;
    auto floors = get<IFloorRepository>(scope);
    auto ground = floors->AllFloors().first();
    ground->SetShortName(QStringLiteral("EG Erdgeschoss"));
    auto upper = runSync(floors->CreateFloorBelow(QStringLiteral("OG Obergeschoss Nordflügel mit Technikzentrale")));
    runSync(upper->SetBackgroundImage(wallsPlan()));
    upper->SetPaperSizeMM(QVector2D(420, 297));
    auto types = get<IElementTypeRepository>(scope);
    auto create = get<ICreateElementService>(scope);
    auto system = runSync(get<ITagRepository>(scope)->CreateSystem(QStringLiteral("RLT-01 Zuluft Nordflügel Treppenhaus Ost"), nullptr));
    ids.system = system->SystemId();
    auto sensor = std::dynamic_pointer_cast<Sensor>(
        runSync(create->AddElement(QVector2D(300, 300), types->Sensortypes().toVector().front(), ground)));
    sensor->setNumber(QStringLiteral("RM-EG-Treppenhaus-Ost-01"));
    sensor->AddTag(system);
    ids.sensor = *sensor->PlanElementId();
    const auto actorType = types->Actortypes().toVector().front();
    for (int i = 1; i <= 4; ++i) {
        auto actor = runSync(create->AddElement(QVector2D(500 + 120 * i, 300), actorType, ground));
        actor->setNumber(QStringLiteral("BSK-RLT-01-Zuluft-Nordflügel-Treppenhaus-%1").arg(i));
        actor->AddTag(system);
        if (i % 2 == 1)
            sensor->AddRelatedElement(actor);
    }
    auto above = runSync(create->AddElement(QVector2D(400, 400), actorType, upper));
    above->setNumber(QStringLiteral("BSK-RLT-01-Zuluft-Technikzentrale"));
    above->AddTag(system);
    // The import parks what has no place yet.
    for (int i = 1; i <= 6; ++i) {
        auto parked = runSync(create->AddElement(QVector2D(100, 100), actorType, ground));
        parked->setNumber(QStringLiteral("Brandschutzklappe Zuluft Nordflügel %1").arg(i));
        floors->MoveElementToDrawer(parked, get<IZoneRepository>(scope).get());
    }
    auto zone = runSync(get<CreateZoneService>(scope)->CreateZone(QVector2D(200, 200), ground));
    zone->GetFirstZoneArea(nullptr)->UpdatePoints({QVector2D(0, 0), QVector2D(300, 0), QVector2D(300, 300), QVector2D(0, 300)});
    zone->SetName(QStringLiteral("Treppenhaus Ost vom Untergeschoss bis zum Dachgeschoss"));
    ids.zone = *zone->Id();
    ids.flag = *runSync(get<IPlanFlagRepository>(scope)->AddNewFlag(QVector2D(900, 700), ground))->PlanFlagId();
    return ids;
}

class TextFitEndToEndTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    QString suffix() const { return GetParam() == QLocale::English ? QStringLiteral("en") : QStringLiteral("de"); }
};

} // namespace

// The windows at the sizes they open with, in German and in English: every label and button shows its whole
// text, nothing lies over a text, and the sidebar does not scroll sideways.
TEST_P(TextFitEndToEndTest, TextsFitTheWindowsAtTheirDefaultSizes)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    f.create();
    // The disclaimer was accepted before; the welcome page comes next.
    f.settings()->Set(QStringLiteral("LastVersionDisclaimerAccepted"), Version(99, 0, 0, 0));
    f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    f.launch();
    ASSERT_EQ(f.shownPage(), QStringLiteral("WelcomeView"));
    expectTextsFit(*f.window(), QStringLiteral("text-fit-welcome-") + suffix());
    QTest::mouseClick(f.window()->ContentFrame()->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton")),
                      Qt::LeftButton);
    ASSERT_EQ(f.shownPage(), QStringLiteral("ProjectView"));

    // The project page with the new-system form open in its sidebar.
    Visual* page = openThroughTheStartPage(f, f.xdg.file(QStringLiteral("Textprobe.vanrik")), true);
    ASSERT_TRUE(page && page->IsProjectOpen());
    auto* sidebar = qobject_cast<Sidebar*>(page->Sidebar());
    ASSERT_TRUE(sidebar);
    // Each list of the sidebar open in turn, lastly the systems with the new-system form.
    for (const auto& [tab, name] : {std::pair{TabState::InsertActor, "actuators"}, std::pair{TabState::InsertSensor, "sensors"}}) {
        page->Model()->SetTabState(tab);
        QTest::qWait(50);
        expectTextsFit(*f.window(), QStringLiteral("text-fit-sidebar-%1-").arg(QLatin1String(name)) + suffix());
    }
    page->Model()->SetTabState(TabState::Systems);
    sidebar->ViewModel()->setShowNewSystemForm(true);
    QTest::qWait(50);
    expectTextsFit(*f.window(), QStringLiteral("text-fit-sidebar-new-system-") + suffix());

    auto windows = AppServices::Require<IOpenDudazaWindowService>();
    auto instances = AppServices::Require<AuxWindowInstanceManager>();

    // The properties window on its overview card.
    runSync(windows->OpenPropertiesPage());
    QPointer<AuxWindow> properties = instances->WindowOfKind(WindowKind::ProjectProperties);
    ASSERT_TRUE(properties);
    auto* menu = properties->findChild<QListWidget*>(QStringLiteral("NavigationMenu"));
    ASSERT_TRUE(menu);
    menu->setCurrentRow(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return properties->findChild<QWidget*>(QStringLiteral("ShareableOverview")); }));
    QTest::qWait(50);
    expectTextsFit(*properties, QStringLiteral("text-fit-properties-overview-") + suffix());
    properties->close();

    // The floors window, then the page selector of a PDF dropped on it.
    QPointer<AuxWindow> floors;
    FloorEditingNavigation* navigation = openFloors(floors);
    ASSERT_TRUE(floors && navigation);
    expectTextsFit(*floors, QStringLiteral("text-fit-floors-") + suffix());
    ASSERT_TRUE(choosePageOf(f, *floors, *navigation));
    expectTextsFit(*floors, QStringLiteral("text-fit-pdf-page-selector-") + suffix());
    floors->close();
}

// The windows a planner reads most, filled with long names, at their default sizes and at 800 pixels wide: no name
// is cut without "…" and a tool tip, and none lies over another.
TEST_P(TextFitEndToEndTest, LongNamesFitTheNamedWindowsAtTheirDefaultSizesAndAt800Pixels)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Nordflügel.vanrik"));
    LongNames ids;
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [&](ServiceScope& scope) { ids = fillWithLongNames(scope); }));
    Visual* page = startAndOpen(f, path, OpenSteps().withoutGuide());
    ASSERT_TRUE(page && page->IsProjectOpen());
    auto model = page->Model();
    auto selection = AppServices::Require<IVanrikSelectionService>();
    auto elements = AppServices::Require<IElementRepository>();
    auto windows = AppServices::Require<IOpenDudazaWindowService>();
    auto instances = AppServices::Require<AuxWindowInstanceManager>();
    auto sensor = elements->GetElementById(ids.sensor);
    ASSERT_TRUE(sensor);

    // The system selected in the sidebar: its counts beside its name and beside the floors' names; the drawer open.
    model->SetTabState(TabState::Systems);
    model->SetShowDrawer(true);
    std::shared_ptr<VanrikSystem> system;
    for (const auto& tag : AppServices::Require<ITagRepository>()->GetTags())
        if (auto s = std::dynamic_pointer_cast<VanrikSystem>(tag); s && s->SystemId() == ids.system)
            system = s;
    ASSERT_TRUE(system);
    selection->SetSelectedElement(system);
    QTest::qWait(100);
    expectTextsFitAtBothWidths(*f.window(), QStringLiteral("text-fit-names-systems-") + suffix());

    // The sensor in connecting mode: the list of its partners, the connection counts beside the floors.
    selection->SetSelectedElement(sensor);
    ASSERT_TRUE(waitFor([&] { return page->ElementFlyIn()->isVisible(); }));
    page->ElementFlyIn()->SetConnectingElement(true);
    ASSERT_TRUE(waitFor([&] { return page->ConnectList()->isVisible(); }));
    QTest::qWait(100);
    expectTextsFitAtBothWidths(*f.window(), QStringLiteral("text-fit-names-connecting-") + suffix());
    page->ElementFlyIn()->SetConnectingElement(false);
    selection->SetSelectedElement(nullptr);

    // The zone's and the flag's windows.
    auto zone = AppServices::Require<IZoneRepository>()->GetList(nullptr).front();
    runSync(windows->OpenZonePropertiesPage(zone, std::nullopt, nullptr));
    QPointer<AuxWindow> zoneWindow = instances->ZoneWindow(ids.zone);
    ASSERT_TRUE(zoneWindow);
    // The zone holds its sensor and has no findings, the project has: the list speaks of the zone.
    auto* zonePage = qobject_cast<ZonePropertiesWindow*>(zoneWindow->ContentFrame()->Content());
    ASSERT_TRUE(zonePage);
    ASSERT_TRUE(waitFor([&] { return AppServices::Require<ProjectChecker>()->ProjectErrors().Count() > 0; }));
    QTest::qWait(100);
    EXPECT_EQ(zonePage->ErrorList()->ViewModel()->BindableProjectErrorsCount(), 0);
    EXPECT_TRUE(zonePage->ErrorList()->EmptyText()->isVisibleTo(zonePage));
    EXPECT_EQ(zonePage->ErrorList()->EmptyText()->text(), qtTrId("ErrorCheckingList_EmptyZone"));
    expectTextsFitAtBothWidths(*zoneWindow, QStringLiteral("text-fit-names-zone-") + suffix());
    zoneWindow->close();
    auto flag = AppServices::Require<IPlanFlagRepository>()->GetFlagById(ids.flag);
    runSync(windows->OpenFlagPropertiesPage(flag, nullptr));
    QPointer<AuxWindow> flagWindow = instances->FlagWindow(ids.flag);
    ASSERT_TRUE(flagWindow);
    QTest::qWait(100);
    expectTextsFitAtBothWidths(*flagWindow, QStringLiteral("text-fit-names-flag-") + suffix());
    flagWindow->close();

    // The page chooser of a PDF for the ground floor, compared with the upper floor's plan.
    model->SetSelectedFloor(AppServices::Require<IFloorRepository>()->AllFloors().first());
    QPointer<AuxWindow> floors;
    FloorEditingNavigation* navigation = openFloors(floors);
    ASSERT_TRUE(floors && navigation);
    expectTextsFitAtBothWidths(*floors, QStringLiteral("text-fit-names-floors-") + suffix());
    ASSERT_TRUE(choosePageOf(f, *floors, *navigation));
    expectTextsFitAtBothWidths(*floors, QStringLiteral("text-fit-names-page-chooser-") + suffix());
    floors->close();

    // After a restart the start page offers the project again.
    f.window()->close();
    ASSERT_TRUE(f.window()->IsClosed());
    f.app.reset();
    f.create();
    f.launch();
    if (f.shownPage() == QStringLiteral("WelcomeView"))
        QTest::mouseClick(f.window()->ContentFrame()->Content()->findChild<QPushButton*>(QStringLiteral("ContinueButton")),
                          Qt::LeftButton);
    ProjectView* start = nullptr;
    ASSERT_TRUE(waitFor([&] {
        start = qobject_cast<ProjectView*>(f.window()->ContentFrame()->Content());
        return start && start->IsReady() && start->EntryWidget(0);
    })) << f.shownPage().toStdString();
    start->EntryWidget(0)->Model()->SetIsSelected(true);
    QTest::qWait(50);
    ASSERT_FALSE(start->EntryWidget(0)->ReopenOffer()->isHidden());
    expectTextsFitAtBothWidths(*f.window(), QStringLiteral("text-fit-names-start-page-") + suffix());
}

// A real building's findings in the sidebar at its default width: the sidebar is the one thing that scrolls, and
// every card shows its texts whole, or cut with "…" where the tool tip over them holds the whole text.
TEST_P(TextFitEndToEndTest, TheWarningsOfARealBuildingScrollWithTheSidebarAndTheirTextsCanBeReadWhole)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Hauptgebäude.vanrik"));
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [&](ServiceScope& scope) {
        fillWithLongNames(scope);
        auto ground = get<IFloorRepository>(scope)->AllFloors().first();
        auto types = get<IElementTypeRepository>(scope);
        auto create = get<ICreateElementService>(scope);
        auto zones = get<CreateZoneService>(scope);
        for (int i = 0; i < 12; ++i) {
            auto zone = runSync(zones->CreateZone(QVector2D(100 + 60 * i, 600), ground));
            zone->SetName(QStringLiteral("M%1 Brandabschnitt Nordflügel Erdgeschoss").arg(100 + i));
            auto sensor = std::dynamic_pointer_cast<Sensor>(
                runSync(create->AddElement(QVector2D(100 + 60 * i, 700), types->Sensortypes().toVector().front(), ground)));
            sensor->setNumber(QStringLiteral("RM-EG-Nordflügel-%1").arg(i + 1));
            sensor->setDetectorType(sensor->DetectorType() == DetectorType::AM ? DetectorType::NAM : DetectorType::AM);
        }
    }));
    Visual* page = startAndOpen(f, path, OpenSteps().withoutGuide());
    ASSERT_TRUE(page && page->IsProjectOpen());
    auto* sidebar = qobject_cast<Sidebar*>(page->Sidebar());
    ASSERT_TRUE(sidebar && sidebar->ErrorList());
    page->Model()->SetTabState(TabState::Review);
    ErrorCheckingList* list = sidebar->ErrorList();
    ASSERT_TRUE(waitFor([&] { return list->Model()->rowCount() >= 30 && list->List()->isVisible(); }));
    QTest::qWait(200);
    expectTextsFit(*sidebar, QStringLiteral("text-fit-warnings-") + suffix());

    int bars = 0;
    for (const QScrollBar* bar : sidebar->findChildren<QScrollBar*>())
        bars += bar->orientation() == Qt::Vertical && bar->isVisibleTo(sidebar) ? 1 : 0;
    EXPECT_EQ(bars, 1);

    // The cards in sight, by what they paint and what the tool tip over each text says.
    const QWidget* sight = list->List()->viewport();
    const QRect shown = QRect(sight->mapFromGlobal(sidebar->mapToGlobal(QPoint(0, 0))), sidebar->size());
    // Lines broken at words are compared without their blanks.
    const auto readable = [](const QString& painted, const QString& whole, const QString& tip) {
        const auto bare = [](QString text) { return text.remove(QLatin1Char(' ')); };
        return bare(painted) == bare(whole) || TextFit::ElidedWithToolTip(bare(painted), bare(tip));
    };
    int cards = 0;
    for (int row = 0; row < list->Model()->rowCount(); ++row) {
        const QModelIndex index = list->Model()->index(row, 0);
        const QRect rect = list->List()->visualRect(index);
        const auto finding = SingleWarningDelegate::FindingOf(index);
        if (!finding || !rect.intersects(shown))
            continue;
        ++cards;
        const auto layout = SingleWarningDelegate::LayoutFor(*finding, rect, list->List()->font());
        const auto texts = SingleWarningDelegate::TextsOf(*finding, layout, list->List()->font());
        const QString tips[] = {SingleWarningDelegate::ToolTipAt(*finding, layout, layout.Message.center()),
                                SingleWarningDelegate::ToolTipAt(*finding, layout, layout.Name.center()),
                                SingleWarningDelegate::ToolTipAt(*finding, layout, layout.Location.center())};
        EXPECT_TRUE(readable(texts.Message.join(QString()), finding->ErrorMessage(), tips[0]) && tips[0] == finding->ErrorMessage())
            << texts.Message.join(QLatin1Char('|')).toStdString() << " / " << tips[0].toStdString();
        const QString name = finding->FullName().isEmpty() ? finding->Name() : finding->FullName();
        EXPECT_TRUE(texts.Name == finding->Name() || readable(texts.Name, name, tips[1]))
            << texts.Name.toStdString() << " / " << tips[1].toStdString();
        EXPECT_TRUE(readable(texts.Location, finding->FloorNamesZoneNamesConcat().value_or(QString()), tips[2]))
            << texts.Location.toStdString() << " / " << tips[2].toStdString();
    }
    EXPECT_GE(cards, 3);

    // The keys move through the rows: the sidebar scrolls the current one into sight.
    const int last = list->Model()->rowCount() - 1;
    list->List()->setCurrentIndex(list->Model()->index(last, 0));
    QCoreApplication::processEvents();
    const QRect row = list->List()->visualRect(list->Model()->index(last, 0));
    const QPoint top = list->List()->viewport()->mapTo(sidebar, row.topLeft());
    const QPoint bottom = list->List()->viewport()->mapTo(sidebar, row.bottomLeft());
    EXPECT_TRUE(sidebar->rect().contains(top) && sidebar->rect().contains(bottom)) << top.y() << " " << bottom.y();
}

// The box that reports a finished import, at the size it opens with: its title whole, also in the window's title bar.
TEST_P(TextFitEndToEndTest, TheImportSuccessBoxShowsItsTitleWholeAtItsDefaultSize)
{
    InterfaceLanguage language(GetParam());
    QWidget window;
    window.resize(1000, 700);
    window.show();
    DudazaMessageBoxService messages;
    auto registered = messages.RegisterWindow(1, &window);
    auto shown = messages.Show(qtTrId("ImportCommentsPage_ImportSuccess"), qtTrId("ImportCommentsPage_ImportSuccessTitle"),
                               {}, std::nullopt, false);
    ASSERT_TRUE(waitFor([&] { return messages.CurrentDialog() && messages.CurrentDialog()->isVisible(); }));
    ContentDialog* box = messages.CurrentDialog();
    expectTextsFit(*box, QStringLiteral("text-fit-import-success-") + suffix());
    // A title bar sets the title in bold beside the window's icon and its three buttons.
    QFont bar = QApplication::font();
    bar.setBold(true);
    const int titleBar = QFontMetrics(bar).horizontalAdvance(box->windowTitle()) + 24 + 3 * 40;
    EXPECT_GE(box->width(), titleBar) << box->windowTitle().toStdString();
    QTest::mouseClick(box->CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return shown.isReady(); }));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitEndToEndTest, ::testing::Values(QLocale::German, QLocale::English),
                         [](const auto& info) { return info.param == QLocale::English ? "English" : "German"; });
