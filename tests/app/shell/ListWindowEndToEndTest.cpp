#include "app/AppServices.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/lists/PropertiesTableWindow.h"
#include "app/lists/PropertiesTableWindowNavigation.h"
#include "app/lists/ZoneTableWindow.h"
#include "app/project/MainMenu.h"
#include "app/project/Visual.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "data/viewmodel/lists/ZoneTableViewModel.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

void settleGrid(DataGridView* view = nullptr)
{
    for (int i = 0; i < 6; ++i) {
        QApplication::processEvents();
        if (view)
            view->layoutNow();
    }
}

void evidence(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window->grab().save(QStringLiteral("evidence/") + name));
}

QPoint cellPoint(DataGridView* view, int slot, DataGridColumn* column)
{
    // Columns beyond the window's width are scrolled into sight first, as a planner would.
    if (const auto shown = view->grid().DisplayData().GetDisplayedRow(slot))
        view->grid().ScrollIntoView(shown->DataContext(), column);
    settleGrid(view);
    const auto row = view->grid().DisplayData().GetDisplayedRow(slot);
    const auto rect = row ? view->cellRect(*row, *column) : std::nullopt;
    return rect ? rect->center().toPoint() : QPoint(-1, -1);
}

// The list window as the main menu opened it, showing the page of the menu item.
template <typename T>
T* shownPage(AuxWindow* window)
{
    auto* nav = qobject_cast<PropertiesTableWindowNavigation*>(window->ContentFrame()->Content());
    return nav ? qobject_cast<T*>(nav->ContentFrame()->Content()) : nullptr;
}

} // namespace

// The planner opens the sensor list from the main menu, sorts it by number, types a location and picks a wiring
// type in the cells, looks at the actuators, switches to the zones and restores the zone deleted on the plan; the
// file holds all of it when it is opened again.
TEST(ListWindowEndToEndTest, EditsInTheTablesAndARestoredZoneAreInTheFile)
{
    ShellFixture f;
    const QString path = f.xdg.file(QStringLiteral("Listen.vanrik"));
    Visual* page = startAndOpen(f, path, OpenSteps().newFile().withoutGuide());
    ASSERT_TRUE(page && page->IsProjectOpen());

    auto types = AppServices::Require<IElementTypeRepository>();
    auto floor = AppServices::Require<IFloorRepository>()->AllFloors().first();
    auto create = AppServices::Require<ICreateElementService>();
    const auto sensorType = types->Sensortypes().toVector().front();
    const auto actorType = types->Actortypes().toVector().front();
    const QStringList numbers{QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("7")};
    for (int i = 0; i < numbers.size(); ++i) {
        auto s = runSync(create->AddElement(QVector2D(100 + 60 * i, 100), sensorType, floor));
        s->setNumber(numbers[i]);
        s->setLocationInRoom(QStringLiteral("Raum %1").arg(i + 1));
        auto a = runSync(create->AddElement(QVector2D(100 + 60 * i, 300), actorType, floor));
        a->setNumber(QStringLiteral("%1").arg(20 + i));
        a->setProductName(QStringLiteral("Klappe K-%1").arg(i + 1));
    }
    auto zones = AppServices::Require<CreateZoneService>();
    auto kitchen = runSync(zones->CreateZone(QVector2D(50, 50), floor));
    kitchen->SetName(QStringLiteral("Küche"));
    auto hall = runSync(zones->CreateZone(QVector2D(400, 50), floor));
    hall->SetName(QStringLiteral("Flur"));
    settleGrid();

    // The main menu's sensor list.
    QAction* sensors = page->Menu()->findChild<QAction*>(QStringLiteral("SensorList"));
    ASSERT_TRUE(sensors);
    sensors->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return AppServices::Require<AuxWindowInstanceManager>()->WindowOfKind(WindowKind::List) != nullptr;
    }, 5000));
    AuxWindow* window = AppServices::Require<AuxWindowInstanceManager>()->WindowOfKind(WindowKind::List);
    settleGrid();
    auto* table = shownPage<PropertiesTableWindow>(window);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->IsSensorList());
    DataGridView* view = table->MainDataGrid();
    settleGrid(view);

    // Sort by number (text order: "12" before "3").
    DataGridColumn* number = table->ColumnByTag(QStringLiteral("Number"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->headerRect(*number).center().toPoint());
    settleGrid(view);
    QStringList shown;
    for (const auto& row : table->ViewModel()->Elements())
        shown << row->Element()->Number().value_or(QString());
    EXPECT_EQ(shown.join(u','), QStringLiteral("12,3,7"));

    // A location typed into the first row's cell.
    const auto first = table->ViewModel()->Elements()[0]->Element();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(view, 0, table->ColumnByTag(QStringLiteral("LocationInRoom"))));
    settleGrid(view);
    QTest::keyClicks(view, QStringLiteral("Technikraum"));
    ASSERT_TRUE(view->textEditor()->isVisible());
    QTest::keyClick(view->textEditor(), Qt::Key_Return);
    settleGrid(view);
    EXPECT_EQ(first->LocationInRoom(), QStringLiteral("Technikraum"));

    // A wiring type picked in the second row's combo cell.
    const auto second = table->ViewModel()->Elements()[1]->Element();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(view, 1, table->ColumnByTag(QStringLiteral("WiringType"))));
    settleGrid(view);
    ASSERT_TRUE(view->grid().BeginEdit());
    settleGrid(view);
    auto* combo = static_cast<QComboBox*>(static_cast<QWidget*>(view->grid().EditingCell()->Content().get()));
    combo->hidePopup();
    const int uew2 = combo->findData(QString::number(int(WiringType::UEW2)));
    ASSERT_GE(uew2, 0);
    combo->setCurrentIndex(uew2);
    Q_EMIT combo->activated(uew2);
    ASSERT_TRUE(view->grid().CommitEdit());
    settleGrid(view);
    EXPECT_EQ(second->ConnectedByWiringTyp(), WiringType::UEW2);
    evidence(window, QStringLiteral("sensor-table.png"));
    // The right end of the wide table: the code columns.
    const auto lastColumn = [](DataGridView* v) { return v->grid().Columns().Item(v->grid().Columns().Count() - 1); };
    cellPoint(view, 0, lastColumn(view));
    evidence(window, QStringLiteral("sensor-table-end.png"));

    // The actuators.
    auto* nav = qobject_cast<PropertiesTableWindowNavigation*>(window->ContentFrame()->Content());
    nav->Menu()->setCurrentRow(1);
    settleGrid();
    auto* actuators = shownPage<PropertiesTableWindow>(window);
    ASSERT_TRUE(actuators);
    EXPECT_FALSE(actuators->IsSensorList());
    EXPECT_EQ(actuators->ViewModel()->Elements().Count(), 3);
    settleGrid(actuators->MainDataGrid());
    evidence(window, QStringLiteral("actuator-table.png"));

    // A zone deleted on the plan comes back from the zone list.
    runSync(AppServices::Require<IZoneRepository>()->SoftDeleteZone(kitchen));
    nav->Menu()->setCurrentRow(2);
    settleGrid();
    auto* zoneTable = shownPage<ZoneTableWindow>(window);
    ASSERT_TRUE(zoneTable);
    settleGrid(zoneTable->MainDataGrid());
    EXPECT_EQ(zoneTable->ViewModel()->Zones().Count(), 1);
    ASSERT_TRUE(zoneTable->RestoreButton()->isEnabled());
    QTest::mouseClick(zoneTable->RestoreButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoneTable->ViewModel()->Zones().Count() == 2; }, 5000));
    settleGrid(zoneTable->MainDataGrid());
    EXPECT_FALSE(zoneTable->RestoreButton()->isEnabled());
    evidence(window, QStringLiteral("zone-table.png"));

    // The same sensor list in English.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English));
    Resources::InstallTranslator();
    window->close();
    settleGrid();
    runSync(AppServices::Require<IOpenDudazaWindowService>()->OpenListWindow(false, 0));
    settleGrid();
    window = AppServices::Require<AuxWindowInstanceManager>()->WindowOfKind(WindowKind::List);
    ASSERT_TRUE(window);
    settleGrid();
    if (auto* english = shownPage<PropertiesTableWindow>(window))
        settleGrid(english->MainDataGrid());
    evidence(window, QStringLiteral("sensor-table-en.png"));
    if (auto* english = shownPage<PropertiesTableWindow>(window)) {
        cellPoint(english->MainDataGrid(), 0, lastColumn(english->MainDataGrid()));
        evidence(window, QStringLiteral("sensor-table-en-end.png"));
    }
    QLocale::setDefault(saved);
    Resources::InstallTranslator();
    window->close();
    settleGrid();

    // Opened again, the file holds the edits and both zones.
    page = openThroughTheStartPage(f, f.xdg.file(QStringLiteral("Andere.vanrik")), true);
    ASSERT_TRUE(page && page->IsProjectOpen());
    page = openThroughTheStartPage(f, path, false);
    ASSERT_TRUE(page && page->IsProjectOpen());
    QStringList locations;
    QList<WiringType> wirings;
    for (const auto& s : AppServices::Require<IElementRepository>()->GetListOfSensors()) {
        locations << s->LocationInRoom().value_or(QString());
        if (s->Number() == QStringLiteral("3"))
            wirings << s->ConnectedByWiringTyp();
    }
    EXPECT_TRUE(locations.contains(QStringLiteral("Technikraum"))) << locations.join(u',').toStdString();
    EXPECT_EQ(wirings, QList<WiringType>{WiringType::UEW2});
    QStringList zoneNames;
    for (const auto& z : AppServices::Require<IZoneRepository>()->GetList(nullptr))
        zoneNames << z->Name();
    zoneNames.sort();
    EXPECT_EQ(zoneNames, (QStringList{QStringLiteral("Flur"), QStringLiteral("Küche")}));
}
