#include "app/AppServices.h"
#include "app/ProjectScopeSupport.h"
#include "app/comments/CommentsList.h"
#include "app/properties/PrimaryPictureLabel.h"
#include "app/checker/ErrorCheckingList.h"
#include "app/controls/ColorPickerButton.h"
#include "app/controls/PickerTestHost.h"
#include "app/controls/ZoneColorPaletteGrid.h"
#include "app/export/ExportPageFakes.h"
#include "app/controls/ScannerButton.h"
#include "app/properties/ViewerTextBox.h"
#include "app/controls/WidgetEvidence.h"
#include "app/comments/CommentsServices.h"
#include "app/properties/PropertiesWindowsServices.h"
#include "app/properties/ElementPropertiesWindow.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/properties/ImagesList.h"
#include "app/properties/ManualZones.h"
#include "app/properties/ManualZonesDelegate.h"
#include "app/properties/ManualZonesModel.h"
#include "app/properties/PlanFlagPropertiesWindow.h"
#include "app/properties/SystemPropertiesWindow.h"
#include "app/properties/ZonePropertiesWindow.h"
#include "common/HeldThreadPool.h"
#include "common/WaitUntil.h"
#include "data/model/PictureDecoder.h"
#include "data/model/Actor.h"
#include "data/model/DefaultColorPalette.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikColors.h"
#include "data/model/Zone.h"
#include "data/model/VanrikSystem.h"
#include "data/viewmodel/properties/ManualZonesVM.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/viewmodel/properties/attachments/ImagesListVM.h"
#include "uicomponents/VanrikColorExtensions.h"
#include "utility/IClock.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/PlanFlagPropertiesWindowParameter.h"
#include "data/service/SystemPropertiesPageParameter.h"
#include "data/service/ZonePropertiesPageParameter.h"
#include "data/viewmodel/properties/ElementPropertiesViewModel.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "data/viewmodel/checker/IErrorCheckingListViewState.h"
#include "data/viewmodel/properties/SystemPropertiesViewModel.h"
#include "data/viewmodel/properties/ZonePropertiesViewModel.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A new project file open in its scope, which the windows resolve their services from.
struct WindowsHost
{
    QTemporaryDir dir;
    ProjectHost host{LogLevel::Debug, [](ServiceCollection& s) {
                         PropertiesWindowsServices::Register(s);
                         CommentsServices::Register(s);
                     }};
    std::shared_ptr<ServiceScope> scope = host.root->CreateScope();
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<Frame> frame = std::make_unique<Frame>();

    WindowsHost()
    {
        openProject(*scope, dir.filePath(QStringLiteral("p.vanrik")), true, PreferredIcons::International);
        AppServices::SetProvider(scope.get());
        frame->resize(820, 700);
    }
    ~WindowsHost()
    {
        frame.reset();
        AppServices::SetProvider(previous);
        ProjectServices::CloseProject(*scope);
    }
    std::shared_ptr<ProjectInfo> info() { return get<ProjectInfo>(*scope); }
    std::shared_ptr<FakeMessageBox> boxes() { return std::dynamic_pointer_cast<FakeMessageBox>(get<IMessageBoxService>(*scope)); }
    std::shared_ptr<Floor> floor() { return get<IFloorRepository>(*scope)->AllFloors().first(); }

    std::shared_ptr<PlanElement> place(bool sensor, QVector2D at = QVector2D(100, 100))
    {
        auto types = get<IElementTypeRepository>(*scope);
        std::shared_ptr<PlanElementType> type;
        if (sensor)
            type = types->Sensortypes().toVector().front();
        else
            type = types->Actortypes().toVector().front();
        auto element = runSync(get<ICreateElementService>(*scope)->AddElement(at, type, floor()));
        ProjectModelSettle();
        return element;
    }
    static void ProjectModelSettle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    template <typename T>
    T* show(std::any parameter)
    {
        EXPECT_TRUE(FrameExtensions::NavigateWithParameter(frame.get(), PageType::Of<T>(), std::move(parameter)));
        frame->show();
        ProjectModelSettle();
        return qobject_cast<T*>(frame->Content());
    }
    ElementPropertiesWindow* element(const std::shared_ptr<PlanElement>& e, NText tab = std::nullopt,
                                     NText commentId = std::nullopt)
    {
        return show<ElementPropertiesWindow>(ElementPropertiesPageParameter{e, tab, commentId});
    }
    // The element's window, active, so that keys and the focus go where a planner's would; none when it is not.
    ElementPropertiesWindow* activeElement(const std::shared_ptr<PlanElement>& e)
    {
        auto* w = element(e);
        frame->activateWindow();
        return w && QTest::qWaitForWindowActive(frame.get()) ? w : nullptr;
    }
};

bool locked(ViewerTextBox* box)
{
    return box->ReadOnly();
}

// What a reader hears of a widget or of one row of a list: its name and state.
QString readerName(QWidget* widget)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(QAccessible::Name) : QString();
}

// The tab that holds the widget.
int tabOf(QTabWidget* tabs, QWidget* widget)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == widget || tabs->widget(i)->isAncestorOf(widget))
            return i;
    return -1;
}

bool focusOn(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    return waitFor([&] { return widget->hasFocus(); });
}

} // namespace

TEST(ElementPropertiesWindowTest, ViewerModeAndAReadOnlyFileLockTheirFields)
{
    struct Case
    {
        const char* name;
        bool viewer;
        bool fileReadOnly;
    };
    for (const Case& c : {Case{"writable", false, false}, Case{"viewer", true, false}, Case{"read-only file", true, true}}) {
        WindowsHost h;
        auto actuator = h.place(false);
        actuator->setConnectedBy(ConnectionType::KOPPLER);
        h.info()->SetInViewerMode(c.viewer);
        h.info()->SetFileIsReadOnly(c.fileReadOnly);
        auto* w = h.element(actuator);
        ASSERT_TRUE(w) << c.name;
        const bool planning = c.viewer;
        for (ViewerTextBox* box : {w->NumberBox(), w->AlarmStateBox(), w->AbbreviationBox(), w->ProductNameBox(),
                                   w->LocationBox(), w->SpecialBox()})
            EXPECT_EQ(locked(box), planning) << c.name << " " << box->objectName().toStdString();
        for (QWidget* control : std::initializer_list<QWidget*>{w->PositionInRoomBox(), w->SystemBox(), w->OutsideBox(),
                                                                 w->AutonomousBox(), w->FavoriteButton(),
                                                                 w->AddAlarmStateButton(), w->RemoveCodeButton()})
            EXPECT_EQ(control->isEnabled(), !planning) << c.name << " " << control->objectName().toStdString();
        EXPECT_EQ(w->SystemCloseButton()->isHidden(), planning) << c.name;
        EXPECT_EQ(w->AddAlarmStateButton()->isHidden(), planning) << c.name;
        // Connection details stay editable in viewer mode; only the file's lock takes them.
        for (QWidget* control : std::initializer_list<QWidget*>{w->ConnectionKindBox(), w->WiringTypeBox(),
                                                                 w->KopplerPositionBox()})
            EXPECT_EQ(control->isEnabled(), !c.fileReadOnly) << c.name << " " << control->objectName().toStdString();
        for (ViewerTextBox* box : {w->KopplerISPBox(), w->KopplerSteuergruppeBox(), w->KoppelpunktBox(),
                                   w->LocationKopplerBox()})
            EXPECT_EQ(locked(box), c.fileReadOnly) << c.name << " " << box->objectName().toStdString();
    }
}

TEST(ElementPropertiesWindowTest, ConnectionKindShowsItsCouplerPanels)
{
    WindowsHost h;
    auto sensor = h.place(true);
    auto* w = h.element(sensor);
    ASSERT_TRUE(w);
    const struct
    {
        ConnectionType kind;
        bool koppler;
        bool kopplerOrGA;
    } cases[] = {{ConnectionType::KOPPLER, true, true}, {ConnectionType::GA, false, true}, {ConnectionType::DIRECT, false, false}};
    for (const auto& c : cases) {
        QComboBox* box = w->ConnectionKindBox();
        const int index = box->findData(int(c.kind));
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
        EXPECT_EQ(sensor->ConnectedBy(), c.kind);
        EXPECT_EQ(!w->KopplerPanel()->isHidden(), c.koppler) << int(c.kind);
        EXPECT_EQ(!w->KopplerOrGAPanel()->isHidden(), c.kopplerOrGA) << int(c.kind);
    }
}

TEST(ElementPropertiesWindowTest, TabsFollowNavigationAndZenMode)
{
    WindowsHost h;
    auto sensor = h.place(true);
    auto* w = h.element(sensor, QStringLiteral("comments"), QStringLiteral("c-17"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ViewModel()->SelectedTabIndex(), 3);
    EXPECT_EQ(w->Tabs()->currentWidget(), w->CommentsTab());
    EXPECT_EQ(w->Tabs()->indexOf(w->ZenModeTab()), 2);
    // The comments and the findings are the element's own.
    EXPECT_EQ(w->Comments()->Element(), sensor);
    EXPECT_EQ(w->Comments()->ScrollToCommentId(), NText(QStringLiteral("c-17")));
    // The findings' list comes a turn after the window, for the element the window was opened with.
    ASSERT_TRUE(waitFor([&] { return w->ErrorList() != nullptr; }));
    EXPECT_EQ(w->ErrorList()->ViewModel()->ElementFilter(), sensor);
    EXPECT_TRUE(w->ZenModeTab()->isAncestorOf(w->ErrorList()));

    // The findings coming and going leave the comments in front.
    auto zen = get<IErrorCheckingListViewState>(*h.scope);
    zen->SetZenMode(true);
    EXPECT_EQ(w->Tabs()->indexOf(w->ZenModeTab()), -1);
    EXPECT_EQ(w->Tabs()->indexOf(w->CommentsTab()), 2);
    EXPECT_EQ(w->Tabs()->currentWidget(), w->CommentsTab());
    EXPECT_EQ(w->ViewModel()->SelectedTabIndex(), 2);
    zen->SetZenMode(false);
    EXPECT_EQ(w->Tabs()->indexOf(w->ZenModeTab()), 2);
    EXPECT_EQ(w->Tabs()->currentWidget(), w->CommentsTab());
    EXPECT_EQ(w->ViewModel()->SelectedTabIndex(), 3);

    // A comment opened while the findings are hidden opens the comments, one place further left.
    {
        WindowsHost hidden;
        auto hiddenZen = get<IErrorCheckingListViewState>(*hidden.scope);
        hiddenZen->SetZenMode(true);
        auto* later = hidden.element(hidden.place(true), QStringLiteral("comments"), QStringLiteral("c-18"));
        ASSERT_TRUE(later);
        EXPECT_EQ(later->Tabs()->currentWidget(), later->CommentsTab());
        EXPECT_EQ(later->ViewModel()->SelectedTabIndex(), 2);
        hiddenZen->SetZenMode(false);
    }

    // No tab: the first one.
    WindowsHost other;
    auto* plain = other.element(other.place(false));
    EXPECT_EQ(plain->ViewModel()->SelectedTabIndex(), 0);
    // Actuators have no preview.
    EXPECT_EQ(plain->Tabs()->indexOf(plain->PreviewTab()), -1);
}

// A window closed before its findings' list was made makes none; the next window gets its own.
TEST(ElementPropertiesWindowTest, AWindowClosedBeforeItsFindingsListMakesNone)
{
    WindowsHost h;
    auto sensor = h.place(true);
    QPointer<ElementPropertiesWindow> closed;
    {
        Frame frame;
        FrameExtensions::NavigateWithParameter(&frame, PageType::Of<ElementPropertiesWindow>(),
                                               ElementPropertiesPageParameter{sensor, std::nullopt, std::nullopt});
        closed = qobject_cast<ElementPropertiesWindow*>(frame.Content());
        ASSERT_TRUE(closed);
        EXPECT_FALSE(closed->ErrorList());
    }
    EXPECT_FALSE(closed);
    // Its turn comes before the next window's.
    auto* w = h.element(sensor);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([&] { return w->ErrorList() != nullptr; }));
    EXPECT_EQ(w->ErrorList()->ViewModel()->ElementFilter(), sensor);
}

// The preview's page and its copy of the model start after the findings' list, in a turn of their own.
TEST(ElementPropertiesWindowTest, ThePreviewStartsOnceTheFindingsListIsMade)
{
    test::FakePreviewFactory previews;
    WindowsHost h;
    auto sensor = h.place(true);
    ASSERT_TRUE(FrameExtensions::NavigateWithParameter(h.frame.get(), PageType::Of<ElementPropertiesWindow>(),
                                                       ElementPropertiesPageParameter{sensor, std::nullopt, std::nullopt}));
    h.frame->show();
    auto* w = qobject_cast<ElementPropertiesWindow*>(h.frame->Content());
    ASSERT_TRUE(w);
    ASSERT_TRUE(previews.last);
    EXPECT_FALSE(w->ErrorList());
    EXPECT_FALSE(previews.last->calls.contains(QStringLiteral("init")));
    QPointer<FakePreview> preview = previews.last;
    bool listBeforeInit = false;
    ASSERT_TRUE(waitFor([&] {
        if (!preview || !preview->calls.contains(QStringLiteral("init")))
            return false;
        listBeforeInit = w->ErrorList() != nullptr;
        return true;
    }));
    EXPECT_TRUE(listBeforeInit);
}

TEST(ElementPropertiesWindowTest, TitlesAndWindowIds)
{
    WindowsHost h;
    h.info()->SetInQuilletMode(true);
    auto actuator = h.place(false);
    actuator->setNumber(QStringLiteral("17"));
    auto* w = h.element(actuator);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Title(), qtTrId("ElementPropertiesWindow_TitleSystem") + QStringLiteral(" - 17"));
    // The header shows the type's pictogram, generated when the type brings none.
    EXPECT_FALSE(w->TypeIcon()->pixmap().isNull());

    const VanrikWindowId element12{ElementPropertiesWindow::kWindowIdBase, 12};
    EXPECT_EQ(element12.Id, 97231);
    EXPECT_EQ(element12.SubId, 12);
    EXPECT_EQ(ZonePropertiesWindow::WindowIdOf(nullptr), (VanrikWindowId{98231, 0}));
    const VanrikWindowId five{97231, 5};
    const VanrikWindowId high{97231, (qint64(1) << 32) + 5};
    EXPECT_NE(five.Key(), high.Key());
    EXPECT_NE(five.Key(), (VanrikWindowId{98231, 5}).Key());
    EXPECT_EQ(w->WindowId(), ElementPropertiesWindow::WindowIdOf(actuator.get()).Key());
}

TEST(ElementPropertiesWindowTest, ScannedCodesAreTrimmedAndDuplicatesRefused)
{
    WindowsHost h;
    auto first = h.place(true);
    auto second = h.place(true, QVector2D(300, 100));
    second->setIdentificationCode(QStringLiteral("Y7"));
    auto* w = h.element(first);
    ASSERT_TRUE(w);
    runSync(w->IdentificationScannerButton_ScanCompleted(QStringLiteral(" X1 ")));
    EXPECT_EQ(first->IdentificationCode(), NText(QStringLiteral("X1")));
    EXPECT_FALSE(w->CodePanel()->isHidden());
    EXPECT_TRUE(w->Scanner()->isHidden());

    runSync(w->IdentificationScannerButton_ScanCompleted(QStringLiteral("Y7")));
    EXPECT_EQ(first->IdentificationCode(), NText(QStringLiteral("X1")));
    ASSERT_FALSE(h.boxes()->boxes.empty());
    EXPECT_EQ(h.boxes()->boxes.back().message, qtTrId("ElementPropertiesWindow_IdentificationCodeDuplicate"));
    // Letter case counts.
    runSync(w->IdentificationScannerButton_ScanCompleted(QStringLiteral("y7")));
    EXPECT_EQ(first->IdentificationCode(), NText(QStringLiteral("y7")));
}

TEST(ElementPropertiesWindowTest, ChildRowsFollowTheElementAndViewerModeRemovesNothing)
{
    WindowsHost h;
    auto sensor = h.place(true);
    auto* w = h.element(sensor);
    ASSERT_TRUE(w);
    QTest::mouseClick(w->AddAlarmStateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sensor->Children().Count() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->ChildRows()->findChildren<QToolButton*>(QStringLiteral("RemoveChildButton")).size() == 1; }, 5000));
    EXPECT_EQ(sensor->Children()[0]->AlarmState(), NText(QStringLiteral("Voralarm")));

    WindowsHost viewer;
    auto other = viewer.place(true);
    runSync(other->AddChild(QStringLiteral("Voralarm"), get<IElementRepository>(*viewer.scope).get(),
                            get<ICreateElementService>(*viewer.scope).get()));
    viewer.info()->SetInViewerMode(true);
    auto* locked = viewer.element(other);
    ASSERT_TRUE(locked);
    const auto removes = locked->ChildRows()->findChildren<QToolButton*>(QStringLiteral("RemoveChildButton"));
    ASSERT_EQ(removes.size(), 1);
    EXPECT_TRUE(removes.front()->isHidden());
    runSync(locked->RemovePreAlarmClicked(other->Children()[0]));
    EXPECT_EQ(other->Children().Count(), 1);
}

// The zone list is one view over its entries, in the natural order of the names: no widget per row, each row read as
// a check box named by its zone (also a zone without a name), disabled until the manual override is on, then Space
// on the current row puts the element into the zone. A rename repaints that row alone; a new zone is listed in its
// place and the keyboard keeps its row.
TEST(ManualZonesTest, OneViewFollowsTheZonesAndNamesEachBoxByItsZone)
{
    WindowsHost h;
    auto create = get<CreateZoneService>(*h.scope);
    const auto zone = [&](const QString& name, float x) {
        auto z = runSync(create->CreateZone(QVector2D(x, 600), h.floor()));
        z->SetName(name);
        return z;
    };
    auto z10 = zone(QStringLiteral("Z10"), 100);
    auto z2 = zone(QStringLiteral("Z2"), 300);
    zone(QString(), 500);
    auto sensor = h.place(true);
    auto* w = h.activeElement(sensor);
    ASSERT_TRUE(w);
    ManualZones* zones = w->ZonesList();
    w->Tabs()->setCurrentIndex(tabOf(w->Tabs(), zones));
    QListView* list = zones->List();
    ASSERT_TRUE(list);
    QAbstractItemModel* model = list->model();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 3; }));
    EXPECT_TRUE(zones->findChildren<QCheckBox*>().isEmpty());
    EXPECT_FALSE(readerName(list).isEmpty());

    // The list as a reader reads it now (without a reader's bridge the tree hears of no change: it is asked anew).
    const auto reader = [list] {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(list)));
        return QAccessible::queryAccessibleInterface(list);
    };
    const auto rows = [&] {
        QStringList names;
        QAccessibleInterface* view = reader();
        for (int i = 0; i < view->childCount(); ++i)
            if (QAccessibleInterface* row = view->child(i); row && row->state().checkable)
                names << row->text(QAccessible::Name);
        return names;
    };
    EXPECT_EQ(rows(), (QStringList{qtTrId("ManualZones_UnnamedZone"), QStringLiteral("Z2"), QStringLiteral("Z10")}));
    const auto rowOf = [&](const std::shared_ptr<Zone>& z) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (zones->Model()->EntryAt(r)->Zone() == z)
                return model->index(r, 0);
        return QModelIndex();
    };
    // Disabled as a box is: no stop for the keyboard (Qt 6.4's bridge has no "disabled" for a row).
    EXPECT_FALSE(model->flags(rowOf(z10)) & Qt::ItemIsEnabled);
    EXPECT_FALSE(reader()->child(rowOf(z10).row())->state().focusable);

    w->ManualZonesBox()->click();
    ASSERT_TRUE(sensor->ZonesManualOverride());
    EXPECT_TRUE(model->flags(rowOf(z10)) & Qt::ItemIsEnabled);
    EXPECT_TRUE(reader()->child(rowOf(z10).row())->state().focusable);
    ASSERT_TRUE(focusOn(list));
    list->setCurrentIndex(rowOf(z10));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(sensor->Zones().Contains(z10));
    EXPECT_EQ(model->data(rowOf(z10), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(reader()->child(rowOf(z10).row())->state().checked);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(sensor->Zones().Contains(z10));

    std::vector<std::pair<int, int>> repainted;
    const auto watching = QObject::connect(model, &QAbstractItemModel::dataChanged, list,
                                           [&](const QModelIndex& top, const QModelIndex& bottom) {
                                               repainted.emplace_back(top.row(), bottom.row());
                                           });
    z2->SetName(QStringLiteral("Z2 Nord"));
    QObject::disconnect(watching);
    const int z2Row = rowOf(z2).row();
    EXPECT_FALSE(repainted.empty());
    for (const auto& [top, bottom] : repainted)
        EXPECT_TRUE(top == z2Row && bottom == z2Row) << top << "-" << bottom;
    EXPECT_EQ(reader()->child(z2Row)->text(QAccessible::Name), QStringLiteral("Z2 Nord"));

    zone(QStringLiteral("Z1"), 700);
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 4; }));
    EXPECT_EQ(rows(), (QStringList{qtTrId("ManualZones_UnnamedZone"), QStringLiteral("Z1"), QStringLiteral("Z2 Nord"),
                                   QStringLiteral("Z10")}));
    ASSERT_TRUE(list->currentIndex().isValid());
    EXPECT_EQ(zones->Model()->EntryAt(list->currentIndex().row())->Zone(), z10);
}

// A row's floors end where the style's item views end their text, short of the list's edge and its scroll bar.
TEST(ManualZonesTest, TheFloorsKeepTheStylesMarginToTheEdgeOfTheList)
{
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("M1 Brandabschnitt"));
    item->setCheckable(true);
    item->setData(QStringLiteral("EG, OG 11"), ManualZonesModel::FloorsRole);
    model.appendRow(item);
    QListView list;
    list.setItemDelegate(new ManualZonesDelegate(&list));
    list.setModel(&model);
    list.resize(320, 80);
    list.show();
    const QImage shown = list.viewport()->grab().toImage();
    const QRect row = list.visualRect(model.index(0, 0));
    const QColor base = list.palette().color(QPalette::Base);
    int ink = -1;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (qGray(shown.pixel(x, y)) < qGray(base.rgb()) - 60)
                ink = x;
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    ASSERT_GT(ink, row.width() / 2);
    EXPECT_LE(ink, row.right() - margin);
}

// Tab and Shift+Tab move on from the comment field, as from every text box, and type nothing into it.
TEST(ElementPropertiesWindowTest, TabAndShiftTabLeaveTheCommentField)
{
    WindowsHost h;
    auto* w = h.activeElement(h.place(true));
    ASSERT_TRUE(w);
    w->Tabs()->setCurrentWidget(w->CommentsTab());
    QTextEdit* input = w->Comments()->Input();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        ASSERT_TRUE(focusOn(input));
        QTest::keyClicks(input, QStringLiteral("Melder pruefen"));
        QTest::keyClick(input, key, modifiers);
        EXPECT_FALSE(input->hasFocus()) << int(key);
        EXPECT_EQ(input->toPlainText(), QStringLiteral("Melder pruefen")) << int(key);
        input->clear();
    }
}

// From the tab bar, Tab goes into the shown page's first control, never onto the page itself; on through the page,
// every stop has a name for a reader.
TEST(ElementPropertiesWindowTest, TabFromTheTabBarEntersThePageAndEveryStopIsNamed)
{
    WindowsHost h;
    auto* w = h.activeElement(h.place(true));
    ASSERT_TRUE(w);
    // The findings' list, made after the window, stands in the focus order where its tab does.
    ASSERT_TRUE(waitFor([&] { return w->ErrorList() != nullptr; }));
    QTabWidget* tabs = w->Tabs();
    ASSERT_GE(tabs->count(), 5);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget* page = tabs->widget(i);
        const std::string tab = tabs->tabText(i).toStdString();
        ASSERT_TRUE(focusOn(tabs->tabBar())) << tab;
        QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
        QWidget* stop = QApplication::focusWidget();
        // The page counts as its own ancestor: a page that takes the focus itself is the fault looked for.
        ASSERT_TRUE(stop && stop != page && page->isAncestorOf(stop))
            << tab << ": " << (stop ? stop->metaObject()->className() : "none");
        for (int step = 0; step < 80 && stop && page->isAncestorOf(stop); ++step) {
            EXPECT_NE(stop, page) << tab;
            EXPECT_FALSE(readerName(stop).trimmed().isEmpty())
                << tab << ": " << stop->metaObject()->className() << " " << stop->objectName().toStdString();
            QTest::keyClick(stop, Qt::Key_Tab);
            stop = QApplication::focusWidget();
        }
    }
}

TEST(ZonePropertiesWindowTest, RenameChangesTheTitleAndCommentsOpenTabOne)
{
    WindowsHost h;
    auto zone = runSync(get<CreateZoneService>(*h.scope)->CreateZone(QVector2D(50, 50), h.floor()));
    zone->SetName(QStringLiteral("Z1"));
    auto* w = h.show<ZonePropertiesWindow>(ZonePropertiesPageParameter{zone, QStringLiteral("comments"), std::nullopt});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ViewModel()->SelectedTabIndex(), 1);
    EXPECT_EQ(w->Title(), qtTrId("ZonePropertiesWindow_Title") + QStringLiteral(" - Z1"));
    w->NameBox()->SetText(QStringLiteral("Lager"));
    EXPECT_EQ(zone->Name(), QStringLiteral("Lager"));
    EXPECT_EQ(w->Title(), qtTrId("ZonePropertiesWindow_Title") + QStringLiteral(" - Lager"));
    EXPECT_EQ(w->WindowId(), ZonePropertiesWindow::WindowIdOf(zone.get()).Key());
    EXPECT_EQ(w->Comments()->Zone(), zone);
    ASSERT_TRUE(w->ErrorList());
    EXPECT_EQ(w->ErrorList()->ViewModel()->ElementFilter(), zone);
    // Zen mode folds the findings' heading away with the list.
    EXPECT_FALSE(w->FindingsHeader()->isHidden());
    w->ErrorList()->ViewModel()->SetZenMode(true);
    EXPECT_TRUE(w->FindingsHeader()->isHidden());
    w->ErrorList()->ViewModel()->SetZenMode(false);
    EXPECT_FALSE(w->FindingsHeader()->isHidden());

    WindowsHost viewer;
    auto other = runSync(get<CreateZoneService>(*viewer.scope)->CreateZone(QVector2D(50, 50), viewer.floor()));
    viewer.info()->SetInViewerMode(true);
    auto* locked = viewer.show<ZonePropertiesWindow>(ZonePropertiesPageParameter{other, std::nullopt, std::nullopt});
    for (ViewerTextBox* box : {locked->NameBox(), locked->DescriptionBox(), locked->AdditionalDescriptionBox()})
        EXPECT_TRUE(box->ReadOnly());
    EXPECT_FALSE(locked->SensorlessBox()->isEnabled());
    EXPECT_EQ(locked->ViewModel()->SelectedTabIndex(), 0);
}

TEST(ZonePropertiesWindowTest, TheColourButtonOffersTheColoursNewZonesReceive)
{
    WindowsHost h;
    auto zone = runSync(get<CreateZoneService>(*h.scope)->CreateZone(QVector2D(50, 50), h.floor()));
    auto* w = h.show<ZonePropertiesWindow>(ZonePropertiesPageParameter{zone, std::nullopt, std::nullopt});
    ASSERT_TRUE(w);
    QTest::mouseClick(w->ColorButton(), Qt::LeftButton);
    ZoneColorPaletteGrid* grid = w->ColorButton()->PaletteGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(w->ColorButton()->Dialog(), nullptr);
    const QList<VanrikColor> defaults = DefaultColorPalette().Colors();
    EXPECT_EQ(grid->Palette().GetColor(5, 5), defaults.at(35));
    VanrikColor expected = defaults.at(6);
    expected.A = zone->ZoneColor().A;
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(1, 0).center());
    EXPECT_EQ(zone->ZoneColor(), expected);
}

TEST(ZonePropertiesWindowTest, TheBandAndTheTabViewShowTheZoneColourOnWhiteAndFollowIt)
{
    WindowsHost h;
    auto zone = runSync(get<CreateZoneService>(*h.scope)->CreateZone(QVector2D(50, 50), h.floor()));
    auto* w = h.show<ZonePropertiesWindow>(ZonePropertiesPageParameter{zone, std::nullopt, std::nullopt});
    ASSERT_TRUE(w);
    auto* pages = w->Tabs()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(pages);
    // An empty corner of each: the band's, and the one inside the shown page.
    const auto shown = [](QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); };
    const QPoint pageCorner = pages->geometry().bottomRight() - QPoint(2, 2);
    for (const VanrikColor colour : {zone->ZoneColor(), VanrikColor(0, 90, 200, 0x40)}) {
        zone->SetZoneColor(colour);
        const QColor expected =
            VanrikColorExtensions::ToColor(VanrikColor::ConvertToOpaqueVanrikColor(colour, VanrikColors::White));
        EXPECT_EQ(shown(w->ColorBand(), QPoint(2, 2)), expected) << colour.ToString().toStdString();
        EXPECT_EQ(shown(w->Tabs(), pageCorner), expected) << colour.ToString().toStdString();
    }
}

TEST(PlanFlagPropertiesWindowTest, TitleNamesTheFlag)
{
    WindowsHost h;
    auto flag = runSync(get<IPlanFlagRepository>(*h.scope)->AddNewFlag(QVector2D(40, 40), h.floor()));
    auto* w = h.show<PlanFlagPropertiesWindow>(PlanFlagPropertiesWindowParameter{flag, std::nullopt});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Title(), qtTrId("PlanFlagPropertiesWindow_Title") + QStringLiteral(" - ") + flag->Name());
    EXPECT_EQ(w->TitleText()->text(), w->Title());
    EXPECT_TRUE(w->PrimaryImage()->isHidden());
}

TEST(SystemPropertiesWindowTest, NavigationPicksTheTabAndViewerModeHidesUndo)
{
    WindowsHost h;
    auto system = runSync(get<ITagRepository>(*h.scope)->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    auto* w = h.show<SystemPropertiesWindow>(SystemPropertiesPageParameter{system, QStringLiteral("images"), std::nullopt});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ViewModel()->SelectedTabIndex(), 2);
    EXPECT_EQ(w->Title(), qtTrId("SystemPropertiesWindow_Title_Text") + QStringLiteral(" - Lüftung"));
    EXPECT_FALSE(w->UndoButton()->isHidden());

    WindowsHost viewer;
    viewer.info()->SetInViewerMode(true);
    auto other = runSync(get<ITagRepository>(*viewer.scope)->CreateSystem(QStringLiteral("Aufzug"), nullptr));
    auto* locked =
        viewer.show<SystemPropertiesWindow>(SystemPropertiesPageParameter{other, QStringLiteral("Comments"), std::nullopt});
    EXPECT_EQ(locked->ViewModel()->SelectedTabIndex(), 0);
    EXPECT_TRUE(locked->UndoButton()->isHidden());
    EXPECT_TRUE(locked->NameBox()->ReadOnly());
}

// The element's primary picture is decoded on a worker for its box, once: the window is up before it, and the
// window's refreshes on every change of the element decode nothing again.
TEST(PropertiesWindowsImagesTest, ThePrimaryPictureIsDecodedOffTheInterfaceThreadOnce)
{
    WindowsHost h;
    auto sensor = h.place(true);
    auto* w = h.element(sensor);
    ASSERT_TRUE(w);
    const QByteArray bytes = PickerTestHost::encoded(QSize(2400, 1200), "PNG", QColor(200, 180, 40));
    auto* picture = w->findChild<PrimaryPictureLabel*>(QStringLiteral("PrimaryImage"));
    ASSERT_TRUE(picture);
    const qint64 before = PictureDecoder::DecodeCount();
    {
        HeldThreadPool held;
        sensor->setPrimaryImage(std::make_shared<const VanrikImage>(bytes));
        WindowsHost::ProjectModelSettle();
        EXPECT_TRUE(picture->pixmap().isNull());
        EXPECT_EQ(PictureDecoder::DecodeCount(), before);
    }
    ASSERT_TRUE(waitFor([&] { return !picture->pixmap().isNull(); }));
    EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), QSize(240, 120));
    for (const char* name : {"Melder 1", "Melder 2", "Melder 3"})
        sensor->setProductName(QString::fromLatin1(name));
    sensor->setPrimaryImage(std::make_shared<const VanrikImage>(bytes));
    WindowsHost::ProjectModelSettle();
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
}

// The zone's, system's and flag's windows carry the pictures of their own object; each list shows its picture.
TEST(PropertiesWindowsImagesTest, EachWindowsPicturesAreThoseOfItsObject)
{
    QImage photo(320, 200, QImage::Format_RGB32);
    photo.fill(QColor(120, 160, 200));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    photo.save(&out, "PNG");
    const auto attach = [&](WindowsHost& h, ImagesList* list, const QString& title) {
        const auto vm = list->ViewModel();
        auto a = std::make_shared<Attachment>(vm->AttachmentType(), vm->ElementId(), systemClock()->utcNow(), title);
        a->setFileName(QStringLiteral("foto.png"));
        a->setMimeType(QStringLiteral("image/png"));
        a->setData(bytes);
        a->setIsPrimary(true);
        runSync(get<IAttachmentRepository>(*h.scope)->AddAttachment(a));
        WindowsHost::ProjectModelSettle();
        EXPECT_EQ(list->TileCount(), 1);
        // Stored as primary by an earlier session: the window shows it once loaded.
        runSync(vm->LoadAttachments());
        WindowsHost::ProjectModelSettle();
        // The tile's picture is decoded on a worker.
        EXPECT_TRUE(waitFor([&] { return list->TileCount() == 1 && !list->TileAt(0)->ViewButton()->icon().isNull(); }));
    };
    {
        WindowsHost h;
        auto zone = runSync(get<CreateZoneService>(*h.scope)->CreateZone(QVector2D(50, 50), h.floor()));
        auto* w = h.show<ZonePropertiesWindow>(ZonePropertiesPageParameter{zone, QStringLiteral("comments"), std::nullopt});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Images()->Zone(), zone);
        attach(h, w->Images(), QStringLiteral("Archiv"));
        EXPECT_TRUE(zone->PrimaryImage());
        EXPECT_TRUE(saveEvidence(*h.frame, QStringLiteral("zone-window-images")));
    }
    {
        WindowsHost h;
        auto system = runSync(get<ITagRepository>(*h.scope)->CreateSystem(QStringLiteral("Lüftung"), nullptr));
        auto* w = h.show<SystemPropertiesWindow>(SystemPropertiesPageParameter{system, QStringLiteral("images"), std::nullopt});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Images()->System(), system);
        attach(h, w->Images(), QStringLiteral("Lüftungszentrale"));
        EXPECT_TRUE(system->PrimaryImage());
        EXPECT_TRUE(saveEvidence(*h.frame, QStringLiteral("system-window-images")));
    }
    {
        WindowsHost h;
        auto flag = runSync(get<IPlanFlagRepository>(*h.scope)->AddNewFlag(QVector2D(40, 40), h.floor()));
        auto* w = h.show<PlanFlagPropertiesWindow>(PlanFlagPropertiesWindowParameter{flag, std::nullopt});
        ASSERT_TRUE(w);
        w->Tabs()->setCurrentWidget(w->Images());
        EXPECT_EQ(w->Images()->Flag(), flag);
        attach(h, w->Images(), QStringLiteral("Schaden"));
        EXPECT_TRUE(flag->PrimaryImage());
        EXPECT_TRUE(waitFor([&] { return !w->PrimaryImage()->pixmap().isNull(); }));
        EXPECT_TRUE(saveEvidence(*h.frame, QStringLiteral("flag-window-images")));
    }
}
