#include "app/AppServices.h"
#include "common/LanguageScope.h"
#include "app/controls/TextFit.h"
#include "app/properties/ViewerTextBox.h"
#include "app/checker/WarningNumber.h"
#include "app/checker/ErrorCheckingList.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "app/shell/EndToEndSupport.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/canvas/DrawingCanvasView.h"
#include "app/properties/ElementPropertiesWindow.h"
#include "app/navigation/Frame.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanFlagControl.h"
#include "app/properties/PlanFlagPropertiesWindow.h"
#include "app/canvas/PlanFlagRenderer.h"
#include "app/properties/SystemPropertiesWindow.h"
#include "app/project/Visual.h"
#include "app/canvas/ZonePolygonItem.h"
#include "app/properties/ZonePropertiesWindow.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/properties/SystemPropertiesViewModel.h"
#include "data/viewmodel/project/TabState.h"
#include "data/viewmodel/properties/VanrikSystemVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "common/WaitUntil.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

template <typename T>
T* pageOf(AuxWindow* window)
{
    return window ? qobject_cast<T*>(window->ContentFrame()->Content()) : nullptr;
}

using PropertiesWindowsEndToEndTest = LanguageWalkTest;

} // namespace

TEST_P(PropertiesWindowsEndToEndTest, APlannerEditsAnElementAZoneAndASystem)
{
    InterfaceLanguage language(GetParam());
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Verwaltung.vanrik"));
    qint64 sensorId = 0;
    qint64 zoneId = 0;
    qint64 flagId = 0;
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, true, [&](ServiceScope& scope) {
        auto floor = get<IFloorRepository>(scope)->AllFloors().first();
        floor->SetInternalName(QStringLiteral("EG"));
        runSync(floor->SetBackgroundImage(wallsPlan()));
        auto types = get<IElementTypeRepository>(scope);
        auto sensor = runSync(get<ICreateElementService>(scope)->AddElement(QVector2D(400, 300),
                                                                            types->Sensortypes().toVector().front(), floor));
        sensorId = *sensor->PlanElementId();
        auto zone = runSync(get<CreateZoneService>(scope)->CreateZone(QVector2D(900, 200), floor));
        zone->GetFirstZoneArea(nullptr)->UpdatePoints(
            {QVector2D(0, 0), QVector2D(400, 0), QVector2D(400, 300), QVector2D(0, 300)});
        zone->SetName(QStringLiteral("Z1"));
        zoneId = *zone->Id();
        runSync(get<ITagRepository>(scope)->CreateSystem(QStringLiteral("Lüftung"), nullptr));
        auto flag = runSync(get<IPlanFlagRepository>(scope)->AddNewFlag(QVector2D(1200, 700), floor));
        flagId = *flag->PlanFlagId();
    }));

    Visual* page = startAndOpen(f, path, OpenSteps().sized(1400, 900));
    ASSERT_TRUE(page && page->IsProjectOpen());
    DrawingCanvas* canvas = page->Canvas();
    ASSERT_TRUE(waitFor([&] { return !canvas->Tiles().empty(); }));
    auto elements = AppServices::Require<IElementRepository>();
    auto instances = AppServices::Require<AuxWindowInstanceManager>();
    auto sensor = elements->GetElementById(sensorId);
    ASSERT_TRUE(sensor);
    QWidget* viewport = canvas->View()->viewport();

    // The element: a double click on its symbol.
    PlanElementControl* control = nullptr;
    ASSERT_TRUE(waitFor([&] { return (control = canvas->ElementRenderer()->ControlFor(sensor)) != nullptr; }));
    doubleClick(viewport, canvas->View()->mapFromScene(control->sceneBoundingRect().center()));
    ASSERT_TRUE(waitFor([&] { return instances->ElementWindow(sensorId) != nullptr; }));
    QPointer<AuxWindow> elementWindow = instances->ElementWindow(sensorId);
    auto* element = pageOf<ElementPropertiesWindow>(elementWindow);
    ASSERT_TRUE(element);
    element->NumberBox()->SetText(QStringLiteral("M-101"));
    QTest::mouseClick(element->AddAlarmStateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return sensor->Children().Count() == 1; }));
    QComboBox* systems = element->SystemBox();
    int lueftung = -1;
    for (int i = 0; i < systems->count(); ++i)
        if (systems->itemText(i) == QStringLiteral("Lüftung"))
            lueftung = i;
    ASSERT_GE(lueftung, 0);
    systems->setCurrentIndex(lueftung);
    Q_EMIT systems->activated(lueftung);
    ASSERT_TRUE(sensor->MainSystem());
    EXPECT_EQ(sensor->MainSystem()->Name(), QStringLiteral("Lüftung"));
    // Asked again, the same window comes forward.
    doubleClick(viewport, canvas->View()->mapFromScene(control->sceneBoundingRect().center()));
    EXPECT_EQ(instances->ElementWindow(sensorId), elementWindow);
    EXPECT_EQ(instances->OpenWindowCount(), 1);
    // The window shows its page anew; its header stays one row, as tall as the number box in it.
    auto* again = pageOf<ElementPropertiesWindow>(elementWindow);
    ASSERT_TRUE(again);
    QCoreApplication::processEvents();
    EXPECT_LE(again->Header()->height(), again->NumberBox()->sizeHint().height());
    EXPECT_FALSE(again->TypeIcon()->pixmap().isNull());
    evidence(*elementWindow, name("element-window"));
    elementWindow->close();

    // The zone: a double click inside it, away from every symbol and from the move handle in its middle.
    auto zone = AppServices::Require<IZoneRepository>()->GetList(nullptr).front();
    QPointF zoneCentre;
    for (QGraphicsItem* item : canvas->View()->scene()->items())
        if (auto* polygon = qgraphicsitem_cast<ZonePolygonItem*>(item); polygon && polygon->ViewModel().Zone == zone)
            zoneCentre = polygon->mapToScene(polygon->boundingRect().center() - QPointF(polygon->boundingRect().width() / 4, 0));
    ASSERT_FALSE(zoneCentre.isNull());
    doubleClick(viewport, canvas->View()->mapFromScene(zoneCentre));
    ASSERT_TRUE(waitFor([&] { return instances->ZoneWindow(zoneId) != nullptr; }));
    QPointer<AuxWindow> zoneWindow = instances->ZoneWindow(zoneId);
    auto* zonePage = pageOf<ZonePropertiesWindow>(zoneWindow);
    ASSERT_TRUE(zonePage);
    zonePage->NameBox()->SetText(QStringLiteral("Archiv"));
    EXPECT_EQ(zone->Name(), QStringLiteral("Archiv"));
    EXPECT_TRUE(zonePage->Title().endsWith(QStringLiteral(" - Archiv")));
    // The checker's finding about the empty zone: in the list and counted in the band.
    ASSERT_TRUE(waitFor([&] { return zonePage->ErrorList()->ViewModel()->BindableProjectErrorsCount() > 0; }));
    EXPECT_TRUE(zonePage->FindingsCount()->BadgeVisible());
    evidence(*zoneWindow, name("zone-window"));
    zoneWindow->close();

    // The system: its settings button in the sidebar; a rename undone.
    page->Model()->SetTabState(TabState::Systems);
    QTest::qWait(50);
    QToolButton* settings = nullptr;
    for (auto* button : page->Sidebar()->findChildren<QToolButton*>(QStringLiteral("SystemSettingsButton")))
        for (auto* label : button->parentWidget()->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Lüftung"))
                settings = button;
    ASSERT_TRUE(settings);
    QTest::mouseClick(settings, Qt::LeftButton);
    auto system = sensor->MainSystem();
    ASSERT_TRUE(waitFor([&] { return instances->SystemWindow(system->SystemId()) != nullptr; }));
    QPointer<AuxWindow> systemWindow = instances->SystemWindow(system->SystemId());
    auto* systemPage = pageOf<SystemPropertiesWindow>(systemWindow);
    ASSERT_TRUE(systemPage);
    // Each count is one text with its own label.
    const auto row = systemPage->ViewModel()->SystemVM();
    ASSERT_TRUE(row);
    EXPECT_EQ(systemPage->SensorCount()->text(), row->NumberOfSensors());
    EXPECT_EQ(systemPage->ActuatorCount()->text(), row->NumberOfActuators());
    EXPECT_EQ(systemPage->TriggerPatternCount()->text(), row->NumberOfTriggerPatterns());
    EXPECT_TRUE(systemPage->SensorCount()->text().endsWith(u'1'));
    systemPage->NameBox()->SetText(QStringLiteral("Lüftung Nord"));
    ASSERT_TRUE(waitFor([&] { return systemPage->UndoButton()->isEnabled(); }));
    QTest::mouseClick(systemPage->UndoButton(), Qt::LeftButton);
    EXPECT_EQ(system->EditedName(), QStringLiteral("Lüftung"));
    EXPECT_TRUE(systemPage->RedoButton()->isEnabled());
    evidence(*systemWindow, name("system-window"));
    systemWindow->close();

    // The flag: a double click on it.
    auto flag = AppServices::Require<IPlanFlagRepository>()->GetFlagById(flagId);
    ASSERT_TRUE(flag);
    PlanFlagControl* flagControl = nullptr;
    ASSERT_TRUE(waitFor([&] { return (flagControl = canvas->FlagRenderer()->GetControlForFlag(flag)) != nullptr; }));
    doubleClick(viewport, canvas->View()->mapFromScene(flagControl->sceneBoundingRect().center()));
    ASSERT_TRUE(waitFor([&] { return instances->FlagWindow(flagId) != nullptr; }));
    QPointer<AuxWindow> flagWindow = instances->FlagWindow(flagId);
    auto* flagPage = pageOf<PlanFlagPropertiesWindow>(flagWindow);
    ASSERT_TRUE(flagPage);
    EXPECT_EQ(flagPage->Title(), qtTrId("PlanFlagPropertiesWindow_Title") + QStringLiteral(" - ") + flag->Name());
    if (GetParam() == QLocale::English) {
        EXPECT_TRUE(flagPage->Title().endsWith(QStringLiteral(" - Flag")));
    }
    // No heading that promises a name after its colon: the window's own title names the flag.
    for (const QLabel* label : flagPage->findChildren<QLabel*>())
        if (label->isVisibleTo(flagPage)) {
            EXPECT_FALSE(label->text().endsWith(u':')) << label->text().toStdString();
        }
    evidence(*flagWindow, name("flag-window"));
    flagWindow->close();

    f.window()->close();
    ASSERT_FALSE(f.app->HasProject());

    // Every edit is in the file.
    ASSERT_NO_FATAL_FAILURE(onProjectFile(path, false, [&](ServiceScope& scope) {
        auto stored = get<IElementRepository>(scope)->GetElementById(sensorId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Number(), NText(QStringLiteral("M-101")));
        ASSERT_EQ(stored->Children().Count(), 1);
        EXPECT_EQ(stored->Children()[0]->AlarmState(), NText(QStringLiteral("Voralarm")));
        ASSERT_TRUE(stored->MainSystem());
        EXPECT_EQ(stored->MainSystem()->Name(), QStringLiteral("Lüftung"));
        bool archive = false;
        for (const auto& z : get<IZoneRepository>(scope)->GetList(nullptr))
            archive = archive || z->Name() == QStringLiteral("Archiv");
        EXPECT_TRUE(archive);
    }));
}

INSTANTIATE_TEST_SUITE_P(Languages, PropertiesWindowsEndToEndTest, ::testing::Values(QLocale::German, QLocale::English),
                         languageName);
