#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/controls/CloseButton.h"
#include "app/controls/WidgetEvidence.h"
#include "app/services/ActingAsAnotherUser.h"
#include "app/services/OpenProjectFakes.h"
#include "app/export/ExportPagesServices.h"
#include "app/lists/ListWindowServices.h"
#include "app/lists/PropertiesTableWindow.h"
#include "app/lists/PropertiesTableWindowNavigation.h"
#include "app/lists/ZoneTableWindow.h"
#include "app/export/ExportNavigation.h"
#include "app/export/ExportPage.h"
#include "app/export/ExportPageFakes.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "app/windows/WindowConfigurations.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/service/CreateZoneService.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "data/viewmodel/devtools/TestDataGeneratorVM.h"
#include "data/viewmodel/lists/ZoneTableViewModel.h"
#include "common/LanguageScope.h"
#include "datagrid/DataGridTemplateColumn.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "utility/QtContext.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <set>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Records what the table asks of the plan and of the window service.
class RecordingFocus : public IFocusService
{
public:
    std::vector<std::shared_ptr<ISelectable>> focused;
    void Initialize(VisualModel*) override {}
    QCoro::Task<void> FocusAndSelectElement(std::shared_ptr<ISelectable> item) override
    {
        focused.push_back(std::move(item));
        co_return;
    }
    void FocusOnLocation(const PlanLocation&, bool) override {}
    void FocusFloor(const std::shared_ptr<Floor>&) override {}
    QVector2D PlanCoordinateToDisplayOffset(const QVector2D& p) const override { return p; }
    QCoro::Task<void> OpenPropertiesWindows(std::shared_ptr<ISelectable>, NText, CommentPtr) override { co_return; }
    void OnClearVisibleFocusRequested() override {}
};

class RecordingWindows : public DudazaWindowsInFrames
{
public:
    RecordingWindows() : DudazaWindowsInFrames(nullptr, nullptr, QUrl()) {}
    QStringList requests;
    QCoro::Task<void> OpenElementPropertiesPage(std::shared_ptr<PlanElement>, NText, CommentPtr) override
    {
        requests << QStringLiteral("element");
        co_return;
    }
    QCoro::Task<void> OpenZonePropertiesPage(std::shared_ptr<Zone>, NText, CommentPtr) override
    {
        requests << QStringLiteral("zone");
        co_return;
    }
    QCoro::Task<void> OpenExportPage(QString subPage, NText option) override
    {
        requests << subPage + u'/' + option.value_or(QString());
        co_return;
    }
};

void settleGrid(DataGridView* view = nullptr)
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        if (view)
            view->layoutNow();
    }
}

// A new project file open in its scope, with the list window's pages over it.
struct ListHost
{
    // With the export pages, which a table in a pop-up shows in the pop-up's frame.
    bool exportPages = false;
    QTemporaryDir dir;
    std::shared_ptr<RecordingFocus> focus = std::make_shared<RecordingFocus>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    ProjectHost host{LogLevel::Debug, [this](ServiceCollection& s) {
                         ListWindowServices::Register(s);
                         if (exportPages)
                             ExportPagesServices::Register(s);
                         s.Add<IFocusService>(ServiceLifetime::Scoped, [f = focus](ServiceResolver&) { return f; });
                         s.Add<IOpenDudazaWindowService>(ServiceLifetime::Scoped,
                                                         [w = windows](ServiceResolver&) { return w; });
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<Frame> frame = std::make_unique<Frame>();
    QString path = dir.filePath(QStringLiteral("list.vanrik"));

    explicit ListHost(bool withExportPages = false) : exportPages(withExportPages)
    {
        openProject(*scope, path, true, PreferredIcons::International);
        AppServices::SetProvider(scope.get());
        frame->resize(1900, 600);
    }
    ~ListHost()
    {
        frame.reset();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }
    std::shared_ptr<ProjectInfo> info() { return get<ProjectInfo>(*scope); }
    std::shared_ptr<Floor> floor(int i = 0) { return get<IFloorRepository>(*scope)->AllFloors().value(i); }

    std::shared_ptr<PlanElement> place(bool sensor, const QString& number)
    {
        auto types = get<IElementTypeRepository>(*scope);
        std::shared_ptr<PlanElementType> type = sensor ? std::shared_ptr<PlanElementType>(types->Sensortypes().toVector().front())
                                                       : std::shared_ptr<PlanElementType>(types->Actortypes().toVector().front());
        auto element = runSync(get<ICreateElementService>(*scope)->AddElement(QVector2D(100, 100), type, floor()));
        element->setNumber(number);
        settleGrid();
        return element;
    }
    // The list window as the main menu opens it, at the window's default size, showing the list of the mode.
    PropertiesTableWindowNavigation* listWindow(std::optional<qint32> mode)
    {
        const WindowConfig config = WindowConfigurations::GetConfig(QStringLiteral("PropertiesTableWindowNavigation"));
        frame->resize(config.Width, config.Height);
        EXPECT_TRUE(FrameExtensions::NavigateWithParameter(frame.get(), PageType::Of<PropertiesTableWindowNavigation>(),
                                                           ElementListPageParameter{false, mode}));
        frame->show();
        settleGrid();
        return qobject_cast<PropertiesTableWindowNavigation*>(frame->Content());
    }
    template <typename T>
    T* shownList(PropertiesTableWindowNavigation* window)
    {
        T* page = window ? qobject_cast<T*>(window->ContentFrame()->Content()) : nullptr;
        settleGrid(page ? page->MainDataGrid() : nullptr);
        return page;
    }
    PropertiesTableWindow* table(std::optional<qint32> mode, bool readOnly = false)
    {
        EXPECT_TRUE(FrameExtensions::NavigateWithParameter(frame.get(), PageType::Of<PropertiesTableWindow>(),
                                                           ElementListPageParameter{readOnly, mode}));
        frame->show();
        auto* page = qobject_cast<PropertiesTableWindow*>(frame->Content());
        settleGrid(page ? page->MainDataGrid() : nullptr);
        return page;
    }
};

QStringList numbers(PropertiesTableWindow* w)
{
    QStringList list;
    for (const auto& row : w->ViewModel()->Elements())
        list << row->Element()->Number().value_or(QString());
    return list;
}

QPoint headerPoint(DataGridView* view, DataGridColumn* column)
{
    return view->headerRect(*column).center().toPoint();
}

void clickHeader(DataGridView* view, DataGridColumn* column)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, headerPoint(view, column));
    settleGrid(view);
}

QPoint cellPoint(DataGridView* view, int slot, DataGridColumn* column)
{
    view->grid().ScrollIntoView(view->grid().DisplayData().GetDisplayedRow(slot)
                                    ? view->grid().DisplayData().GetDisplayedRow(slot)->DataContext()
                                    : nullptr,
                                column);
    settleGrid(view);
    const auto row = view->grid().DisplayData().GetDisplayedRow(slot);
    const auto rect = row ? view->cellRect(*row, *column) : std::nullopt;
    return rect ? rect->center().toPoint() : QPoint(-1, -1);
}

// The system cell's editor of the first row, made and bound as the grid makes it for the row, and shown.
struct SystemEditor
{
    std::shared_ptr<void> content;
    QWidget* box = nullptr;
    QComboBox* combo = nullptr;
};

SystemEditor systemEditorOfFirstRow(PropertiesTableWindow* w)
{
    auto* column = dynamic_cast<DataGridTemplateColumn*>(w->ColumnByTag(QStringLiteral("System")));
    if (!column || !column->CellEditingTemplate())
        return {};
    SystemEditor editor;
    editor.content = column->CellEditingTemplate()->LoadContent();
    column->CellEditingTemplate()->Bind(editor.content, w->ViewModel()->Elements()[0]);
    editor.box = static_cast<QWidget*>(editor.content.get());
    editor.box->show();
    editor.combo = editor.box->findChild<QComboBox*>(QStringLiteral("SystemComboBox"));
    return editor;
}

std::optional<DataGridSortDirection> direction(PropertiesTableWindow* w, const char* tag)
{
    return w->ColumnByTag(QLatin1String(tag))->SortDirection();
}

} // namespace

TEST(PropertiesTableWindowTest, HeaderClicksSortAscendingDescendingAscendingAndClearTheOtherArrows)
{
    ListHost h;
    h.place(false, QStringLiteral("2"));
    h.place(false, QStringLiteral("1"));
    h.place(false, QStringLiteral("3"));
    auto* w = h.table(qint32(TableMode::Actuator));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    EXPECT_EQ(w->Title(), qtTrId("PropertiesTableWindow_ActuatorListTitle"));
    auto* number = w->ColumnByTag(QStringLiteral("Number"));
    auto* location = w->ColumnByTag(QStringLiteral("LocationInRoom"));
    clickHeader(view, location);
    EXPECT_EQ(direction(w, "LocationInRoom"), DataGridSortDirection::Ascending);
    clickHeader(view, number);
    EXPECT_EQ(direction(w, "Number"), DataGridSortDirection::Ascending);
    EXPECT_EQ(direction(w, "LocationInRoom"), std::nullopt);
    EXPECT_EQ(numbers(w).join(u','), QStringLiteral("1,2,3"));
    clickHeader(view, number);
    EXPECT_EQ(direction(w, "Number"), DataGridSortDirection::Descending);
    EXPECT_EQ(numbers(w).join(u','), QStringLiteral("3,2,1"));
    clickHeader(view, number);
    EXPECT_EQ(direction(w, "Number"), DataGridSortDirection::Ascending);
    EXPECT_EQ(numbers(w).join(u','), QStringLiteral("1,2,3"));

    // The connection details never sort.
    DataGridColumn* details = view->grid().Columns().Item(view->grid().Columns().Count() - 1);
    ASSERT_FALSE(details->CanUserSort());
    clickHeader(view, details);
    EXPECT_EQ(details->SortDirection(), std::nullopt);
    EXPECT_EQ(direction(w, "Number"), DataGridSortDirection::Ascending);
    EXPECT_EQ(numbers(w).join(u','), QStringLiteral("1,2,3"));
}

TEST(PropertiesTableWindowTest, DetectorColumnOnlyInSensorTablesOfProjectsThatShowIt)
{
    struct Case
    {
        qint32 mode;
        bool projectShows;
        bool expected;
    };
    for (const Case c : {Case{0, true, true}, Case{0, false, false}, Case{1, true, false}}) {
        ListHost h;
        h.place(true, QStringLiteral("1"));
        h.place(false, QStringLiteral("2"));
        get<IProjectRepository>(*h.scope)->Project()->setShowDetectorTypeForSensors(c.projectShows);
        auto* w = h.table(c.mode);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->ColumnByTag(QStringLiteral("DetectorType")) != nullptr, c.expected) << c.mode << c.projectShows;
        EXPECT_NE(w->ColumnByTag(QStringLiteral("ConnectionType")), nullptr);
    }
}

TEST(PropertiesTableWindowTest, EmptySensorTableIsTitledAndExportedAsOne)
{
    ListHost h;
    h.place(false, QStringLiteral("1"));
    auto* w = h.table(std::nullopt);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ViewModel()->Elements().Count(), 0);
    EXPECT_TRUE(w->IsSensorList());
    EXPECT_EQ(w->Title(), qtTrId("PropertiesTableWindow_SensorListTitle"));
    EXPECT_EQ(w->MainDataGrid()->accessibleName(), w->Title()) << "the table is named after its list";
    ASSERT_TRUE(w->ExportButton()->isVisible());
    w->ExportButton()->click();
    settleGrid();
    EXPECT_EQ(h.windows->requests, QStringList{QStringLiteral("matrix/sensorlist")});
}

TEST(PropertiesTableWindowTest, ExportInAPopUpShowsTheListExportInItsFrameAndBackReturnsToTheList)
{
    FakePreviewFactory previews;
    ListHost h(true);
    h.place(false, QStringLiteral("1"));
    QWidget panel;
    panel.resize(1500, 900);
    panel.show();
    ModalPopupWindow* popup = OverlayHelper::AddFrameOverlay(
        &panel, PageType::Of<PropertiesTableWindow>(), ElementListPageParameter{false, qint32(TableMode::Actuator)},
        QString(), false);
    ASSERT_TRUE(popup);
    auto* frame = qobject_cast<Frame*>(popup->WindowContent());
    ASSERT_TRUE(frame);
    settleGrid();
    auto* table = qobject_cast<PropertiesTableWindow*>(frame->Content());
    ASSERT_TRUE(table);
    table->ExportButton()->click();
    settleGrid();

    auto* exportPages = qobject_cast<ExportNavigation*>(frame->Content());
    ASSERT_TRUE(exportPages);
    const auto* parameter = std::any_cast<ExportPageParameter>(&frame->CurrentParameter());
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->InitialSubPage, QStringLiteral("matrix"));
    EXPECT_EQ(parameter->Option, NText(QStringLiteral("actuatorlist")));
    auto* exportPage = qobject_cast<ExportPage*>(exportPages->ContentFrame()->Content());
    ASSERT_TRUE(exportPage);
    EXPECT_EQ(exportPage->ViewModel()->SelectedExportType(), ExportType::ActuatorList);
    EXPECT_TRUE(h.windows->requests.isEmpty());

    popup->GoBack();
    settleGrid();
    table = qobject_cast<PropertiesTableWindow*>(frame->Content());
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->IsSensorList());
}

TEST(PropertiesTableWindowTest, ViewerModeLocksTheGridHidesExportAndKeepsTheSelectionButtons)
{
    ListHost h;
    auto sensor = h.place(true, QStringLiteral("1"));
    h.info()->SetInViewerMode(true);
    auto* w = h.table(qint32(TableMode::Sensor), true);
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    EXPECT_TRUE(view->grid().IsReadOnly());
    EXPECT_FALSE(w->ExportButton()->isVisible());
    EXPECT_FALSE(w->ExportSeparator()->isVisible());
    EXPECT_FALSE(w->ShowOnPlanButton()->isEnabled());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(view, 0, w->ColumnByTag(QStringLiteral("Number"))));
    settleGrid(view);
    ASSERT_TRUE(w->ShowOnPlanButton()->isEnabled());
    w->ShowOnPlanButton()->click();
    w->PropertiesButton()->click();
    settleGrid();
    ASSERT_EQ(h.focus->focused.size(), 1u);
    EXPECT_EQ(h.focus->focused[0], sensor);
    EXPECT_EQ(h.windows->requests, QStringList{QStringLiteral("element")});
    // The two-detector mark edits the element: not in a read-only grid.
    ASSERT_TRUE(w->ShowContextMenu(cellPoint(view, 0, w->ColumnByTag(QStringLiteral("SpecialVerification")))));
    auto* mark = w->CurrentContextMenu()->findChild<QAction*>(QStringLiteral("AddTwoDetectorDependency"));
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->isEnabled());
    w->CurrentContextMenu()->close();
}

TEST(PropertiesTableWindowTest, TwoDetectorItemOnlyInTheSpecialVerificationCellOfASensor)
{
    ListHost h;
    auto sensor = std::dynamic_pointer_cast<Sensor>(h.place(true, QStringLiteral("1")));
    auto* w = h.table(qint32(TableMode::Sensor));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    const auto markIn = [&](const char* tag) -> QAction* {
        if (!w->ShowContextMenu(cellPoint(view, 0, w->ColumnByTag(QLatin1String(tag)))))
            return nullptr;
        QMenu* menu = w->CurrentContextMenu();
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("SelectMenuItem")));
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("MorePropertiesMenuItem")));
        QAction* mark = menu->findChild<QAction*>(QStringLiteral("AddTwoDetectorDependency"));
        return mark;
    };
    EXPECT_EQ(markIn("Number"), nullptr);
    w->CurrentContextMenu()->close();
    QAction* mark = markIn("SpecialVerification");
    ASSERT_TRUE(mark);
    ASSERT_TRUE(mark->isEnabled());
    mark->trigger();
    w->CurrentContextMenu()->close();
    EXPECT_EQ(sensor->SpecialVerificationProperties(), QStringLiteral("2-Melderabhängigkeit"));
    mark = markIn("SpecialVerification");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->isEnabled());
    w->CurrentContextMenu()->close();
    // Outside the rows there is no menu.
    EXPECT_FALSE(w->ShowContextMenu(headerPoint(view, w->ColumnByTag(QStringLiteral("Number")))));

    // An actuator row has no mark.
    auto* actuators = h.table(qint32(TableMode::Actuator));
    h.place(false, QStringLiteral("9"));
    settleGrid(actuators->MainDataGrid());
    ASSERT_TRUE(actuators->ShowContextMenu(
        cellPoint(actuators->MainDataGrid(), 0, actuators->ColumnByTag(QStringLiteral("SpecialVerification")))));
    EXPECT_FALSE(actuators->CurrentContextMenu()->findChild<QAction*>(QStringLiteral("AddTwoDetectorDependency")));
    actuators->CurrentContextMenu()->close();
}

TEST(PropertiesTableWindowTest, OnlyALeftReleaseOnTheElementCellJumpsToTheElement)
{
    ListHost h;
    auto actuator = h.place(false, QStringLiteral("1"));
    auto* w = h.table(qint32(TableMode::Actuator));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    const QPoint at = cellPoint(view, 0, w->ColumnByTag(QStringLiteral("Type")));
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    settleGrid(view);
    EXPECT_TRUE(h.focus->focused.empty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settleGrid(view);
    ASSERT_EQ(h.focus->focused.size(), 1u);
    EXPECT_EQ(h.focus->focused[0], actuator);

    // A double tap on the connection details makes the element the selection and opens its window.
    DataGridColumn* details = view->grid().Columns().Item(view->grid().Columns().Count() - 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, 0, details));
    settleGrid(view);
    EXPECT_EQ(h.windows->requests, QStringList{QStringLiteral("element")});
    EXPECT_EQ(get<IVanrikSelectionService>(*h.scope)->SelectedElement(), actuator);
}

TEST(PropertiesTableWindowTest, ClosingDuringACellEditSavesTheTypedValueInTheFile)
{
    ListHost h;
    auto actuator = h.place(false, QStringLiteral("1"));
    {
        auto* w = h.table(qint32(TableMode::Actuator));
        ASSERT_TRUE(w);
        DataGridView* view = w->MainDataGrid();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cellPoint(view, 0, w->ColumnByTag(QStringLiteral("LocationInRoom"))));
        settleGrid(view);
        QTest::keyClicks(view, QStringLiteral("Flur"));
        ASSERT_TRUE(view->textEditor()->isVisible());
        EXPECT_EQ(actuator->LocationInRoom(), std::nullopt);
        // The window closes.
        h.frame.reset();
        settleGrid();
    }
    EXPECT_EQ(actuator->LocationInRoom(), QStringLiteral("Flur"));
    ProjectServices::CloseProject(*h.scope);
    auto reopened = h.host.root->CreateScope();
    openProject(*reopened, h.path, false);
    const auto elements = get<IElementRepository>(*reopened)->GetList();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->LocationInRoom(), QStringLiteral("Flur"));
    ProjectServices::CloseProject(*reopened);
    h.scope = h.host.root->CreateScope();
    openProject(*h.scope, h.dir.filePath(QStringLiteral("other.vanrik")), true);
}

// Delete in the system editor, in its box or in its open list, clears the row's system unless the grid is read-only,
// and closes the list; so does the close button beside the box.
TEST(PropertiesTableWindowTest, DeleteInTheSystemEditorClearsOnlyAWritableGrid)
{
    for (const bool readOnly : {true, false}) {
        for (const bool open : {false, true}) {
            SCOPED_TRACE(std::string(readOnly ? "read-only" : "writable") + (open ? ", list open" : ", list closed"));
            ListHost h;
            auto actuator = h.place(false, QStringLiteral("1"));
            auto system = runSync(get<ITagRepository>(*h.scope)->CreateSystem(QStringLiteral("RWA"), nullptr));
            actuator->setMainSystem(system);
            settleGrid();
            auto* w = h.table(qint32(TableMode::Actuator), readOnly);
            ASSERT_TRUE(w);
            ASSERT_EQ(w->MainDataGrid()->grid().IsReadOnly(), readOnly);
            const SystemEditor editor = systemEditorOfFirstRow(w);
            ASSERT_TRUE(editor.combo);
            QComboBox* combo = editor.combo;
            EXPECT_EQ(combo->currentText(), system->BeautifulName());
            if (open) {
                combo->showPopup();
                ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
            }
            // With the list open, the key reaches the list.
            QTest::keyClick(open ? static_cast<QWidget*>(combo->view()) : combo, Qt::Key_Delete);
            EXPECT_EQ(actuator->MainSystem() == system, readOnly);
            EXPECT_EQ(combo->currentIndex() == -1, !readOnly);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }));
            actuator->setMainSystem(system);
            QTest::mouseClick(editor.box->findChild<CloseButton*>(QStringLiteral("SystemCloseButton")), Qt::LeftButton);
            EXPECT_EQ(actuator->MainSystem() == system, readOnly);
        }
    }
}

// The menu key or Shift+F10 on the grid opens the menu of the current row at its current cell, in both tables.
TEST(PropertiesTableWindowTest, TheMenuKeyAndShiftF10OpenTheCurrentRowsMenu)
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key key : {Key{Qt::Key_Menu, Qt::NoModifier}, Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(key.key == Qt::Key_Menu ? "menu key" : "Shift+F10");
        ListHost h;
        h.place(false, QStringLiteral("1"));
        auto second = h.place(false, QStringLiteral("2"));
        auto create = get<CreateZoneService>(*h.scope);
        runSync(create->CreateZone(QVector2D(10, 10), h.floor()))->SetName(QStringLiteral("A"));
        auto zone = runSync(create->CreateZone(QVector2D(300, 10), h.floor()));
        zone->SetName(QStringLiteral("B"));
        settleGrid();

        // The second row's cell is made current and the grid has the keyboard; the key asks for the menu.
        const auto menuFromKeyboard = [&](DataGridView* view, DataGridColumn* column,
                                          const std::function<QMenu*()>& current) -> QMenu* {
            h.frame->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(h.frame.get()));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, 1, column));
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
            const QPoint cell = view->viewport()->mapToGlobal(cellPoint(view, 1, column));
            QTest::keyClick(view, key.key, key.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return current() && current()->isVisible(); }));
            QMenu* menu = current();
            if (menu) {
                EXPECT_EQ(menu->pos(), cell);
            }
            return menu;
        };

        auto* table = h.table(qint32(TableMode::Actuator));
        ASSERT_TRUE(table);
        ASSERT_EQ(table->ViewModel()->Elements()[1]->Element(), second);
        QMenu* menu = menuFromKeyboard(table->MainDataGrid(), table->ColumnByTag(QStringLiteral("Number")),
                                       [table] { return table->CurrentContextMenu(); });
        ASSERT_TRUE(menu);
        menu->findChild<QAction*>(QStringLiteral("SelectMenuItem"))->trigger();
        menu->close();

        ASSERT_TRUE(FrameExtensions::NavigateWithParameter(h.frame.get(), PageType::Of<ZoneTableWindow>(),
                                                           ElementListPageParameter{false, qint32(TableMode::Zones)}));
        auto* zones = qobject_cast<ZoneTableWindow*>(h.frame->Content());
        ASSERT_TRUE(zones);
        settleGrid(zones->MainDataGrid());
        menu = menuFromKeyboard(zones->MainDataGrid(), zones->ColumnByTag(QStringLiteral("Name")),
                                [zones] { return zones->CurrentContextMenu(); });
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("MorePropertiesMenuItem")));
        menu->findChild<QAction*>(QStringLiteral("SelectMenuItem"))->trigger();
        menu->close();
        EXPECT_EQ(h.focus->focused, (std::vector<std::shared_ptr<ISelectable>>{second, zone}));
    }
}

TEST(ZoneTableWindowTest, ZoneDeletedAfterAFloorSortLeavesNoArrowAndRestoreComesBack)
{
    ListHost h;
    auto create = get<CreateZoneService>(*h.scope);
    auto a = runSync(create->CreateZone(QVector2D(10, 10), h.floor()));
    a->SetName(QStringLiteral("B"));
    auto b = runSync(create->CreateZone(QVector2D(300, 10), h.floor()));
    b->SetName(QStringLiteral("A"));
    settleGrid();
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter(h.frame.get(), PageType::Of<ZoneTableWindow>(),
                                                       ElementListPageParameter{false, qint32(TableMode::Zones)}));
    h.frame->show();
    auto* w = qobject_cast<ZoneTableWindow*>(h.frame->Content());
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    settleGrid(view);
    EXPECT_EQ(view->accessibleName(), qtTrId("ZoneTableWindow_Title"));
    EXPECT_FALSE(w->RestoreButton()->isEnabled());
    clickHeader(view, w->ColumnByTag(QStringLiteral("Floor")));
    EXPECT_EQ(w->ColumnByTag(QStringLiteral("Floor"))->SortDirection(), DataGridSortDirection::Ascending);
    runSync(get<IZoneRepository>(*h.scope)->SoftDeleteZone(a));
    settleGrid(view);
    for (const char* tag : {"Name", "Floor", "Description"})
        EXPECT_EQ(w->ColumnByTag(QLatin1String(tag))->SortDirection(), std::nullopt) << tag;
    EXPECT_EQ(w->ViewModel()->Zones().Count(), 1);
    ASSERT_TRUE(w->RestoreButton()->isEnabled());
    w->RestoreButton()->click();
    settleGrid(view);
    EXPECT_EQ(w->ViewModel()->Zones().Count(), 2);
    EXPECT_FALSE(w->RestoreButton()->isEnabled());
}

TEST(ZoneTableWindowTest, MenuAndDoubleTapFocusTheZoneOrOpenItsWindowAlsoInViewerMode)
{
    ListHost h;
    auto zone = runSync(get<CreateZoneService>(*h.scope)->CreateZone(QVector2D(10, 10), h.floor()));
    settleGrid();
    h.info()->SetInViewerMode(true);
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter(h.frame.get(), PageType::Of<ZoneTableWindow>(),
                                                       ElementListPageParameter{true, qint32(TableMode::Zones)}));
    h.frame->show();
    auto* w = qobject_cast<ZoneTableWindow*>(h.frame->Content());
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    settleGrid(view);
    EXPECT_TRUE(view->grid().IsReadOnly());
    EXPECT_FALSE(w->ShowContextMenu(headerPoint(view, w->ColumnByTag(QStringLiteral("Name")))));
    const QPoint name = cellPoint(view, 0, w->ColumnByTag(QStringLiteral("Name")));
    ASSERT_TRUE(w->ShowContextMenu(cellPoint(view, 0, w->ColumnByTag(QStringLiteral("Description")))));
    w->CurrentContextMenu()->findChild<QAction*>(QStringLiteral("SelectMenuItem"))->trigger();
    w->CurrentContextMenu()->findChild<QAction*>(QStringLiteral("MorePropertiesMenuItem"))->trigger();
    w->CurrentContextMenu()->close();
    settleGrid(view);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    settleGrid(view);
    ASSERT_EQ(h.focus->focused.size(), 2u);
    EXPECT_EQ(h.focus->focused[0], zone);
    EXPECT_EQ(h.focus->focused[1], zone);
    EXPECT_EQ(h.windows->requests, QStringList{QStringLiteral("zone")});
}

TEST(PropertiesTableWindowNavigationTest, TheModeSelectsTheMenuItem)
{
    struct Case
    {
        std::optional<qint32> mode;
        int item;
    };
    for (const Case c : {Case{qint32(TableMode::Actuator), 1}, Case{qint32(TableMode::Favorites), 3},
                         Case{qint32(TableMode::Zones), 2}, Case{std::nullopt, 0}})
        EXPECT_EQ(PropertiesTableWindowNavigation::ItemOfMode(c.mode), c.item);

    ListHost h;
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter(h.frame.get(), PageType::Of<PropertiesTableWindowNavigation>(),
                                                       ElementListPageParameter{true, qint32(TableMode::Actuator)}));
    h.frame->show();
    settleGrid();
    auto* nav = qobject_cast<PropertiesTableWindowNavigation*>(h.frame->Content());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->Menu()->currentRow(), 1);
    auto* table = qobject_cast<PropertiesTableWindow*>(nav->ContentFrame()->Content());
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->IsSensorList());
    EXPECT_TRUE(table->MainDataGrid()->grid().IsReadOnly());
    nav->Menu()->setCurrentRow(2);
    settleGrid();
    EXPECT_TRUE(qobject_cast<ZoneTableWindow*>(nav->ContentFrame()->Content()));
    nav->Menu()->setCurrentRow(0);
    settleGrid();
    table = qobject_cast<PropertiesTableWindow*>(nav->ContentFrame()->Content());
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->IsSensorList());
    EXPECT_TRUE(table->MainDataGrid()->grid().IsReadOnly());
}

namespace {

std::shared_ptr<TablePlanElementVM> rowOf(const DataItem& item)
{
    return std::static_pointer_cast<TablePlanElementVM>(item);
}

// The current cell lies in the viewport: shown whole, or from its left edge when it is wider than the area
// beside the frozen columns.
::testing::AssertionResult currentCellInSight(DataGridView* view)
{
    DataGrid& grid = view->grid();
    const auto element = grid.DisplayData().GetDisplayedElement(grid.CurrentSlot());
    DataGridColumn* column = grid.Columns().at(grid.CurrentColumnIndex());
    if (!element || !element->IsRow() || !column)
        return ::testing::AssertionFailure() << "no displayed current cell";
    const auto rect = view->cellRect(static_cast<DataGridRow&>(*element), *column);
    if (!rect)
        return ::testing::AssertionFailure() << "column " << column->Index() << " is out of sight";
    const double frozen = grid.Columns().GetVisibleFrozenEdgedColumnsWidth();
    const double right = view->viewport()->width();
    const bool wider = !column->IsFrozen() && column->ActualWidth() > grid.CellsWidth() - frozen;
    const bool whole = rect->left() >= -0.5 && rect->right() <= right + 0.5 && rect->width() >= column->ActualWidth() - 1;
    const bool fromItsLeftEdge = wider && std::abs(rect->left() - frozen) < 1 && rect->right() > right;
    if (!whole && !fromItsLeftEdge)
        return ::testing::AssertionFailure() << "column " << column->Index() << " shows " << rect->left() << ".."
                                             << rect->right() << " of " << right;
    return ::testing::AssertionSuccess();
}

void pressIn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A combo box editor opened its list; the planner closes it before moving on.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QTest::keyClick(target, key, modifiers);
}

} // namespace

TEST(PropertiesTableWindowTest, AtTheDefaultSizeKeysAndTabsThroughAnEditKeepTheCurrentCellInSight)
{
    for (const int frozen : {2, 0}) {
        ListHost h;
        for (const char* number : {"1", "2", "3"})
            h.place(true, QLatin1String(number));
        auto* w = h.shownList<PropertiesTableWindow>(h.listWindow(qint32(TableMode::Sensor)));
        ASSERT_TRUE(w);
        DataGridView* view = w->MainDataGrid();
        DataGrid& grid = view->grid();
        grid.SetFrozenColumnCount(frozen);
        ASSERT_GT(grid.Columns().VisibleEdgedColumnsWidth(), 2 * grid.CellsWidth()) << "the table is wider than the window";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, 0, grid.Columns().Item(0)));
        settleGrid(view);
        ASSERT_EQ(grid.CurrentColumnIndex(), 0);

        // A click on the cell the window cuts at its right edge brings that cell into sight.
        const auto first = grid.DisplayData().GetDisplayedRow(0);
        DataGridColumn* cut = nullptr;
        for (DataGridColumn* column : grid.Columns().GetVisibleColumns()) {
            const auto rect = column->IsFillerColumn() ? std::nullopt : view->cellRect(*first, *column);
            if (rect && rect->right() > view->viewport()->width() + 1 && rect->left() < view->viewport()->width() - 20)
                cut = column;
        }
        ASSERT_TRUE(cut) << "a column is cut at the right edge";
        const double before = grid.HorizontalOffset();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->viewport()->width() - 10, int(view->cellRect(*first, *cut)->center().y())));
        settleGrid(view);
        EXPECT_EQ(grid.CurrentColumn(), cut);
        EXPECT_TRUE(currentCellInSight(view)) << "click, frozen " << frozen;
        EXPECT_GT(grid.HorizontalOffset(), before);
        grid.SetCurrentColumn(grid.Columns().Item(0));
        grid.SetHorizontalOffset(0);
        settleGrid(view);

        double furthest = 0;
        for (int i = 0; i < 8; ++i) {
            pressIn(view, Qt::Key_Right);
            settleGrid(view);
            EXPECT_TRUE(currentCellInSight(view)) << "Right " << i + 1 << ", frozen " << frozen;
            furthest = std::max(furthest, grid.HorizontalOffset());
        }
        EXPECT_EQ(grid.CurrentColumnIndex(), 8);
        EXPECT_GT(furthest, 0);
        pressIn(view, Qt::Key_End);
        settleGrid(view);
        EXPECT_TRUE(currentCellInSight(view)) << "End, frozen " << frozen;
        EXPECT_EQ(grid.CurrentColumn(), grid.Columns().LastVisibleColumn());
        EXPECT_GT(grid.HorizontalOffset(), furthest);
        pressIn(view, Qt::Key_Home);
        settleGrid(view);
        EXPECT_TRUE(currentCellInSight(view)) << "Home, frozen " << frozen;
        // A frozen first column is in sight wherever the others are scrolled.
        if (frozen == 0) {
            EXPECT_EQ(grid.HorizontalOffset(), 0);
        }

        // An edit of the number, then Tab from cell to cell: each editor shows in its cell and holds the focus.
        grid.SetCurrentColumn(w->ColumnByTag(QStringLiteral("Number")));
        pressIn(view, Qt::Key_F2);
        settleGrid(view);
        ASSERT_EQ(grid.EditingColumnIndex(), grid.CurrentColumnIndex());
        DataGridColumn* last = w->ColumnByTag(QStringLiteral("ConnectionType"));
        for (int i = 0; i < 12 && grid.CurrentColumn() != last; ++i) {
            pressIn(QApplication::focusWidget(), Qt::Key_Tab);
            settleGrid(view);
            EXPECT_TRUE(currentCellInSight(view)) << "Tab " << i + 1 << ", frozen " << frozen;
            EXPECT_EQ(grid.EditingColumnIndex(), grid.CurrentColumnIndex()) << "Tab " << i + 1;
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && focus != view && view->isAncestorOf(focus) && focus->isVisible())
                << "Tab " << i + 1 << ": the editor holds the focus";
        }
        EXPECT_EQ(grid.CurrentColumn(), last);
        EXPECT_GT(grid.HorizontalOffset(), 0);
    }
}

TEST(PropertiesTableWindowTest, TheElementAndZoneTablesSelectManyRowsAndCopyEveryOne)
{
    ListHost h;
    for (const char* number : {"1", "2", "3", "4"})
        h.place(false, QLatin1String(number));
    auto create = get<CreateZoneService>(*h.scope);
    for (const char* name : {"Flur", "Halle", "Keller"}) {
        auto zone = runSync(create->CreateZone(QVector2D(10, 10), h.floor()));
        zone->SetName(QLatin1String(name));
    }
    settleGrid();
    auto* w = h.table(qint32(TableMode::Actuator));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    DataGrid& grid = view->grid();
    EXPECT_EQ(grid.SelectionMode(), DataGridSelectionMode::Extended);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(view, 0, w->ColumnByTag(QStringLiteral("Number"))));
    settleGrid(view);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    settleGrid(view);
    EXPECT_EQ(grid.SelectedItems().Count(), 3);
    EXPECT_TRUE(w->ShowOnPlanButton()->isEnabled());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    settleGrid(view);
    EXPECT_EQ(grid.SelectedItems().Count(), 4);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 4) << QGuiApplication::clipboard()->text().toStdString();
    for (const char* number : {"1", "2", "3", "4"})
        EXPECT_EQ(std::count_if(copied.begin(), copied.end(), [&](const QString& line) {
                      return line.split(u'\t').contains(QLatin1String(number));
                  }), 1) << number;
    // The toolbar acts on the current row.
    w->ShowOnPlanButton()->click();
    settleGrid();
    ASSERT_EQ(h.focus->focused.size(), 1u);
    EXPECT_EQ(h.focus->focused[0], rowOf(grid.CurrentItem())->Element());

    ASSERT_TRUE(FrameExtensions::NavigateWithParameter(h.frame.get(), PageType::Of<ZoneTableWindow>(),
                                                       ElementListPageParameter{false, qint32(TableMode::Zones)}));
    auto* zones = qobject_cast<ZoneTableWindow*>(h.frame->Content());
    ASSERT_TRUE(zones);
    DataGridView* zoneView = zones->MainDataGrid();
    settleGrid(zoneView);
    QTest::mouseClick(zoneView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(zoneView, 0, zones->ColumnByTag(QStringLiteral("Name"))));
    QTest::keyClick(zoneView, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(zoneView, Qt::Key_C, Qt::ControlModifier);
    settleGrid(zoneView);
    EXPECT_EQ(zoneView->grid().SelectedItems().Count(), 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts).size(), 3);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Keller")));
}

TEST(PropertiesTableWindowTest, ASortSelectsTheSameElementsAgainWithTheCurrentOneInSight)
{
    ListHost h;
    std::vector<std::shared_ptr<PlanElement>> placed;
    for (int i = 0; i < 60; ++i)
        placed.push_back(h.place(false, QStringLiteral("%1").arg(60 - i, 2, 10, QLatin1Char('0'))));
    auto* w = h.table(qint32(TableMode::Actuator));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    DataGrid& grid = view->grid();
    DataGridColumn* number = w->ColumnByTag(QStringLiteral("Number"));
    // Numbers 60 and 58 (rows 0 and 2 in store order), the second one current.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, 0, number));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(view, 2, number));
    settleGrid(view);
    ASSERT_EQ(grid.SelectedItems().Count(), 2);
    ASSERT_EQ(rowOf(grid.CurrentItem())->Element(), placed[2]);

    clickHeader(view, number);
    ASSERT_EQ(numbers(w).front(), QStringLiteral("01"));
    std::set<std::shared_ptr<PlanElement>> selected;
    for (const DataItem& item : grid.SelectedItems().SelectedItemsCache())
        selected.insert(rowOf(item)->Element());
    EXPECT_EQ(selected, (std::set<std::shared_ptr<PlanElement>>{placed[0], placed[2]}));
    ASSERT_TRUE(grid.CurrentItem());
    EXPECT_EQ(rowOf(grid.CurrentItem())->Element(), placed[2]);
    EXPECT_EQ(grid.CurrentColumn(), number);
    EXPECT_TRUE(w->ShowOnPlanButton()->isEnabled());
    EXPECT_TRUE(w->PropertiesButton()->isEnabled());
    // Number 58 is row 57 now, far below the first page: it was scrolled to.
    EXPECT_EQ(grid.CurrentSlot(), 57);
    EXPECT_TRUE(currentCellInSight(view));
}

TEST(PropertiesTableWindowTest, LabelCellsArePaintedCutWithAnEllipsisAndTellTheWholeTextAsTooltip)
{
    ListHost h;
    auto sensor = h.place(true, QStringLiteral("1"));
    sensor->setLocationInRoom(QStringLiteral("Flur Süd neben dem Treppenhaus"));
    h.floor()->SetShortName(QStringLiteral("Erdgeschoss Westflügel mit langer Bezeichnung"));
    settleGrid();
    auto* w = h.table(qint32(TableMode::Sensor));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    DataGridColumn* element = w->ColumnByTag(QStringLiteral("Type"));
    const QString whole = element->GetCellText(w->ViewModel()->Elements()[0]);
    ASSERT_GT(QFontMetrics(view->font()).horizontalAdvance(whole), element->ActualWidth()) << whole.toStdString();
    // No widget stands for a cell; the viewport holds only the one text editor.
    EXPECT_TRUE(view->viewport()->findChildren<QLabel*>().isEmpty());
    const QPoint at = cellPoint(view, 0, element);
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
    // A text that fits has no tooltip.
    const QPoint number = cellPoint(view, 0, w->ColumnByTag(QStringLiteral("Number")));
    QHelpEvent short_(QEvent::ToolTip, number, view->viewport()->mapToGlobal(number));
    QApplication::sendEvent(view->viewport(), &short_);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    // A painted label follows its element.
    cellPoint(view, 0, w->ColumnByTag(QStringLiteral("PositionInRoom")));
    const QImage before = view->viewport()->grab().toImage();
    sensor->setPositionInRoom(PositionInRoom::InWall);
    settleGrid(view);
    EXPECT_NE(view->viewport()->grab().toImage(), before);
}

TEST(PropertiesTableWindowTest, TheZonesCellShowsTheColourOfEachOfTheElementsZones)
{
    ListHost h;
    auto sensor = h.place(true, QStringLiteral("1"));
    sensor->setZonesManualOverride(true);
    auto create = get<CreateZoneService>(*h.scope);
    auto red = runSync(create->CreateZone(QVector2D(10, 10), h.floor()));
    auto blue = runSync(create->CreateZone(QVector2D(300, 10), h.floor()));
    red->SetZoneColor(VanrikColor(255, 0, 0, 255));
    blue->SetZoneColor(VanrikColor(0, 0, 255, 255));
    sensor->Zones().Add(red);
    settleGrid();
    auto* w = h.table(qint32(TableMode::Sensor));
    ASSERT_TRUE(w);
    auto* zones = dynamic_cast<DataGridTemplateColumn*>(w->ColumnByTag(QStringLiteral("Zones")));
    ASSERT_TRUE(zones && zones->CellDecoration());
    const DataItem row = w->ViewModel()->Elements()[0];
    const auto colourAt = [&](int x) { return zones->CellDecoration()(row, 20).toImage().pixelColor(x, 10); };
    EXPECT_EQ(colourAt(10), QColor(255, 0, 0));
    // Two zones share the square, in the element's order.
    sensor->Zones().Add(blue);
    EXPECT_EQ(colourAt(5), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(15), QColor(0, 0, 255));
    EXPECT_EQ(zones->GetCellText(row), red->Name() + QStringLiteral(", ") + blue->Name());
    sensor->Zones().Clear();
    EXPECT_TRUE(zones->CellDecoration()(row, 20).isNull());
}

TEST(PropertiesTableWindowTest, FifteenThousandSensorsOpenOnTheirFirstPageWithoutAWidgetPerCell)
{
    ListHost h;
    {
        TestDataGeneratorVM generator(get<ICreateElementService>(*h.scope), get<IElementRepository>(*h.scope),
                                      get<IFloorRepository>(*h.scope), get<IElementTypeRepository>(*h.scope),
                                      get<ITagRepository>(*h.scope), nullptr, nullptr,
                                      std::make_shared<QtContext>(qApp), get<CreateZoneService>(*h.scope),
                                      std::make_shared<QRandomGenerator>(15));
        generator.SetSensorRandomPlacement(true);
        runSync(generator.UpdateElementsAsync({}, 15000, 0, 0.05));
    }
    settleGrid();
    // What a realised row may cost: the rows in sight and a few more, and no widget for any cell.
    const auto checkRealised = [](DataGridView* view, const char* when) {
        const int fitting = int(view->viewport()->height() / view->grid().RowHeightEstimate()) + 1;
        EXPECT_LE(int(view->grid().RowsPresenter().Children().size()), fitting + 4) << when;
        EXPECT_LE(int(view->viewport()->findChildren<QWidget*>().size()), 1) << when << ": only the text editor";
    };
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        InterfaceLanguage shown(language);
        h.frame = std::make_unique<Frame>();
        auto* w = h.shownList<PropertiesTableWindow>(h.listWindow(qint32(TableMode::Sensor)));
        ASSERT_TRUE(w);
        DataGridView* view = w->MainDataGrid();
        ASSERT_EQ(w->ViewModel()->Elements().Count(), 15000);
        ASSERT_EQ(view->grid().SlotCount(), 15000);
        checkRealised(view, "opened");
        EXPECT_TRUE(saveEvidence(*h.frame, language == QLocale::German ? QStringLiteral("list-window-15000-sensors-de")
                                                                       : QStringLiteral("list-window-15000-sensors-en")));
        view->grid().ScrollIntoView(w->ViewModel()->Elements()[14990], nullptr);
        settleGrid(view);
        checkRealised(view, "scrolled to the end");
        clickHeader(view, w->ColumnByTag(QStringLiteral("Number")));
        checkRealised(view, "sorted");
    }

    // The planner selects a few rows and points at another one.
    auto* w = h.shownList<PropertiesTableWindow>(h.listWindow(qint32(TableMode::Sensor)));
    ASSERT_TRUE(w);
    DataGridView* view = w->MainDataGrid();
    DataGridColumn* number = w->ColumnByTag(QStringLiteral("Number"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, 1, number));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(view, 3, number));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(view, 6, number));
    settleGrid(view);
    EXPECT_EQ(view->grid().SelectedItems().Count(), 4);
    EXPECT_TRUE(saveEvidence(*h.frame, QStringLiteral("sensor-table-selected-rows")));
    QTest::mouseMove(view->viewport(), cellPoint(view, 9, w->ColumnByTag(QStringLiteral("ProductName"))));
    settleGrid(view);
    EXPECT_TRUE(view->grid().DisplayData().GetDisplayedRow(9)->IsPointerOver());
    EXPECT_TRUE(saveEvidence(*h.frame, QStringLiteral("sensor-table-hover")));
}

TEST(PropertiesTableWindowTest, AnEditTheFileRefusesIsToldOverTheListWindowInTheInterfaceLanguage)
{
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        InterfaceLanguage texts(language);
        ListHost h;
        auto actuator = h.place(false, QStringLiteral("1"));
        actuator->setProductName(QStringLiteral("Klappe K-1"));
        h.place(false, QStringLiteral("2"));
        settleGrid();
        auto* w = h.shownList<PropertiesTableWindow>(h.listWindow(qint32(TableMode::Actuator)));
        ASSERT_TRUE(w);
        DataGridView* view = w->MainDataGrid();
        DataGridColumn* product = w->ColumnByTag(QStringLiteral("ProductName"));
        auto boxes = std::dynamic_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*h.scope));
        ASSERT_TRUE(boxes);
        h.frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.frame.get()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(view, 0, product));
        settleGrid(view);

        // The folder of the project file takes no new file while the edit is written (as another user: root may
        // write anywhere).
        const QString folder = h.dir.path();
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                                      | QFileDevice::ExeGroup));
        {
            ActingAsAnotherUser other;
            QTest::keyClicks(view, QStringLiteral("Klappe K-2"));
            ASSERT_TRUE(view->textEditor()->isVisible());
            QTest::keyClick(view->textEditor(), Qt::Key_Return);
            settleGrid(view);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes->boxes.empty(); }, 5000));
        }
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        ASSERT_EQ(boxes->boxes.size(), 1u);
        const FakeMessageBox::Box& box = boxes->boxes.back();
        EXPECT_EQ(box.windowId, PropertiesTableWindowNavigation::kWindowId) << "over the list window";
        // SQLite calls a folder that takes no journal a read-only database; either box tells it in the interface
        // language, and SQLite's own text is for the log.
        EXPECT_TRUE(box.title == qtTrId("Visual_FileReadOnly_Title") || box.title == qtTrId("Visual_FileWriteError_Title"))
            << box.title.toStdString();
        for (const char* sqlite : {"readonly database", "unable to open", "ResultCode"})
            EXPECT_FALSE(box.message.contains(QLatin1String(sqlite))) << box.message.toStdString();
        // The cell shows what the element holds.
        EXPECT_EQ(product->GetCellText(w->ViewModel()->Elements()[0]), actuator->ProductName().value_or(QString()));

        // The file holds the value it had.
        h.frame.reset();
        ProjectServices::CloseProject(*h.scope);
        auto reopened = h.host.root->CreateScope();
        openProject(*reopened, h.path, false);
        const auto elements = get<IElementRepository>(*reopened)->GetList();
        const auto first = std::find_if(elements.begin(), elements.end(), [](const auto& e) {
            return e->Number() == QStringLiteral("1");
        });
        ASSERT_NE(first, elements.end());
        EXPECT_EQ((*first)->ProductName(), QStringLiteral("Klappe K-1"));
        ProjectServices::CloseProject(*reopened);
        h.scope = h.host.root->CreateScope();
        openProject(*h.scope, h.dir.filePath(QStringLiteral("other.vanrik")), true);
    }
}
