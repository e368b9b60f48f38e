#include "app/canvas/CanvasFixture.h"

#include "app/controls/FilterSearchbar.h"
#include "app/controls/VanrikDragger.h"
#include "app/converters/SidebarReadouts.h"
#include "app/project/Sidebar.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "app/windows/WindowTestSupport.h"
#include "data/model/Actortype.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensortype.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikImage.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IFocusService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/DragFromSidebarArgs.h"

#include "data/settings/IAppSettings.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A sidebar over the canvas fixture's project, with a drop target of its own: a panel that records what it
// is handed, and a child inside it where the pointer is let go.
struct SidebarFixture
{
    CanvasFixture f;
    std::shared_ptr<Sensortype> smoke = sensor(QStringLiteral("Rauchmelder Test"));
    std::shared_ptr<Actortype> door = actuator(QStringLiteral("Tür Test"));
    std::unique_ptr<Sidebar> sidebar;
    QWidget target;
    QWidget* child = new QWidget(&target);
    std::vector<std::pair<DragFromSidebarArgs, QPoint>> drops;
    QWidget* under = child;

    SidebarFixture()
    {
        sidebar = std::make_unique<Sidebar>(f.scope.get(), f.model);
        sidebar->resize(300, 700);
        sidebar->show();
        target.setGeometry(400, 100, 300, 200);
        child->setGeometry(40, 30, 50, 50);
        target.show();
        VanrikDragger::SetVanrikCanDrop(&target, true);
        VanrikDragger::SetVanrikDropCommand(&target, [this](const QVariant& item, const QPoint& at) {
            drops.emplace_back(item.value<DragFromSidebarArgs>(), at);
        });
        sidebar->DropTargetAt = [this](const QPoint&) { return under; };
        f.model->SetTabState(TabState::InsertSensor);
        settle();
    }

    std::shared_ptr<Sensortype> sensor(const QString& name)
    {
        auto t = std::make_shared<Sensortype>();
        t->setName(name);
        t->setAbbreviation(QStringLiteral("RMT"));
        t->setAddedToProject(true);
        runSync(f.svc<IElementTypeRepository>()->InsertSensorType(t));
        return t;
    }
    std::shared_ptr<Actortype> actuator(const QString& name)
    {
        auto t = std::make_shared<Actortype>();
        t->setName(name);
        t->setAddedToProject(true);
        runSync(f.svc<IElementTypeRepository>()->InsertActorType(t, std::nullopt));
        return t;
    }

    // Press on the source, move, and let go over the child; positions in the source's own pixels.
    void drag(QWidget* source)
    {
        const QPoint start(5, 5);
        QTest::mousePress(source, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(30, 0)), QPointF(source->mapToGlobal(start + QPoint(30, 0))),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(source, &move);
        const QPoint global = child->mapToGlobal(QPoint(5, 6));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(source->mapFromGlobal(global)), QPointF(global),
                            Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(source, &release);
    }
};

} // namespace

TEST(SidebarTest, ADragDeliversTheTypeOrTheFlagAndThePositionRelativeToTheDropTarget)
{
    SidebarFixture s;
    QWidget* item = s.sidebar->TypeItem(s.smoke);
    ASSERT_TRUE(item);
    s.drag(item);
    s.drag(s.sidebar->PlaceFlagButton());
    ASSERT_EQ(s.drops.size(), 2u);
    EXPECT_EQ(s.drops[0].first.Kind, DragFromSidebarArgs::kElementType);
    EXPECT_EQ(s.drops[0].first.ElementTypeId, s.smoke->Identifier());
    EXPECT_EQ(s.drops[1].first.Kind, DragFromSidebarArgs::kPlanFlag);
    EXPECT_FALSE(s.drops[1].first.ElementTypeId);
    for (const auto& [args, at] : s.drops) {
        EXPECT_EQ(at, QPoint(45, 36));
        EXPECT_EQ(args.Position, QVector2D(45, 36));
    }
    EXPECT_FALSE(s.sidebar->IsDragging());
}

// A tap on the place-flag button (a press and a release in place) puts a flag into the plan; a drag from it still
// delivers the flag where it ends and places none of its own (a flag it placed would come before the tap's).
TEST(SidebarTest, ATapOnThePlaceFlagButtonPlacesAFlagAndADragDropsIt)
{
    SidebarFixture s;
    auto flags = s.f.svc<IPlanFlagRepository>();
    auto selection = s.f.svc<IVanrikSelectionService>();
    const auto placed = [&] { return flags->GetFlagsOnFloor(s.f.floor().get()).size(); };
    // A placing ends with the new flag selected.
    const auto selectedFlag = [&] { return std::dynamic_pointer_cast<PlanFlag>(selection->SelectedElement()); };
    QWidget* button = s.sidebar->PlaceFlagButton();
    s.drag(button);
    ASSERT_EQ(s.drops.size(), 1u);
    EXPECT_EQ(s.drops[0].first.Kind, DragFromSidebarArgs::kPlanFlag);

    s.under = nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitUntil([&] { return placed() == 1 && selectedFlag(); }));
    const auto tapped = selectedFlag();
    EXPECT_FALSE(s.sidebar->IsDragging());
    EXPECT_EQ(s.drops.size(), 1u);

    // At the keyboard: a stop of Tab, named for a reader, and Space is the tap.
    EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->text(QAccessible::Name), qtTrId("Sidebar_PlaceFlag"));
    EXPECT_EQ(reader->role(), QAccessible::Button);
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return placed() == 2 && selectedFlag() && selectedFlag() != tapped; }));
    EXPECT_EQ(s.drops.size(), 1u);
}

TEST(SidebarTest, ARightPressStartsNothingAndAReleaseOverNoTargetRestoresTheCursor)
{
    SidebarFixture s;
    QWidget* item = s.sidebar->TypeItem(s.smoke);
    ASSERT_TRUE(item);
    QTest::mousePress(item, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(s.sidebar->IsDragging());
    QTest::mouseRelease(item, Qt::RightButton, {}, QPoint(5, 5));

    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(s.sidebar->IsDragging());
    EXPECT_EQ(s.sidebar->cursor().shape(), Qt::CrossCursor);
    ASSERT_TRUE(s.sidebar->DragPreview());
    EXPECT_TRUE(s.sidebar->DragPreview()->isVisible());
    s.under = nullptr;
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(s.sidebar->IsDragging());
    EXPECT_EQ(s.sidebar->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(s.sidebar->DragPreview()->isVisible());
    EXPECT_EQ(item->toolTip(), s.smoke->Name());
    EXPECT_TRUE(s.drops.empty());
}

TEST(SidebarTest, OnlyListRelevantTypeChangesAndTheSearchRebuildTheLists)
{
    SidebarFixture s;
    const int sensors = s.sidebar->SensorRebuilds();
    const int actuators = s.sidebar->ActuatorRebuilds();
    s.smoke->setName(QStringLiteral("Rauchmelder Neu"));
    s.smoke->setInfoText(QStringLiteral("Info"));
    EXPECT_EQ(s.sidebar->SensorRebuilds(), sensors);
    s.smoke->setHidden(true);
    EXPECT_EQ(s.sidebar->SensorRebuilds(), sensors + 1);
    EXPECT_FALSE(s.sidebar->TypeItem(s.smoke));
    EXPECT_EQ(s.sidebar->ActuatorRebuilds(), actuators);

    s.sidebar->ActuatorSearch()->TextBox()->setText(QStringLiteral("Tür"));
    QTest::keyClick(s.sidebar->ActuatorSearch()->TextBox(), Qt::Key_T);
    EXPECT_GT(s.sidebar->ActuatorRebuilds(), actuators);
    EXPECT_EQ(s.sidebar->SensorRebuilds(), sensors + 1);
}

TEST(SidebarTest, TheItemsOfATypeFollowItsNameAndIconWithoutARebuild)
{
    SidebarFixture s;
    QList<QFrame*> items;
    for (auto* frame : s.sidebar->findChildren<QFrame*>())
        if ((frame->objectName() == QLatin1String("TypeRow") || frame->objectName() == QLatin1String("TypeCell"))
            && frame->toolTip() == s.smoke->Name())
            items << frame;
    ASSERT_EQ(items.size(), 2) << "a cell in the grid and a row in the list";
    // The symbol comes first in an item, the name (of a row) after it.
    const auto labels = [](QFrame* item) { return item->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly); };
    const int rebuilds = s.sidebar->SensorRebuilds();
    const qint64 before = labels(items.front()).front()->pixmap().cacheKey();

    s.smoke->setName(QStringLiteral("Rauchmelder Neu"));
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    s.smoke->setIcon(std::make_shared<VanrikImage>(png));

    EXPECT_EQ(s.sidebar->SensorRebuilds(), rebuilds);
    for (QFrame* item : items) {
        EXPECT_EQ(item->toolTip(), QStringLiteral("Rauchmelder Neu"));
        const QImage shown = labels(item).front()->pixmap().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red)) << "the new icon";
        if (labels(item).size() > 1)
            EXPECT_EQ(labels(item).back()->text(), QStringLiteral("Rauchmelder Neu"));
    }
    EXPECT_NE(labels(items.front()).front()->pixmap().cacheKey(), before);
}

TEST(SidebarTest, TheOpenSectionFoldsWithoutChangingTheTabAndOpensAgainWhenHighlighted)
{
    SidebarFixture s;
    auto* section = s.sidebar->findChild<QFrame*>(QStringLiteral("SidebarSection%1").arg(int(TabState::InsertSensor)));
    ASSERT_TRUE(section);
    auto* header = section->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(header && header->isChecked());
    const auto contentShown = [section, header] {
        for (auto* child : section->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != header && child->isVisibleTo(section))
                return true;
        return false;
    };
    ASSERT_TRUE(contentShown());

    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(header->isChecked());
    EXPECT_FALSE(contentShown());
    EXPECT_EQ(s.f.model->TabState(), TabState::InsertSensor);

    s.f.model->HighlightOrSetTabState(TabState::InsertSensor);
    EXPECT_TRUE(header->isChecked());
    EXPECT_TRUE(contentShown());
}

TEST(SidebarTest, MenusFollowTheQuilletAndViewerRules)
{
    SidebarFixture s;
    auto system = runSync(s.f.svc<ITagRepository>()->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    s.f.model->SetTabState(TabState::Systems);
    settle();
    QWidget* row = s.sidebar->SystemRow(system);
    ASSERT_TRUE(row);
    auto request = [](QWidget* w) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(request(row));
    ASSERT_TRUE(s.sidebar->SystemMenu());
    s.sidebar->SystemMenu()->close();

    auto info = s.f.svc<ProjectInfo>();
    info->SetInViewerMode(true);
    delete s.sidebar->SystemMenu();
    EXPECT_FALSE(request(row));
    EXPECT_FALSE(s.sidebar->SystemMenu());
    info->SetInViewerMode(false);

    s.f.model->SetTabState(TabState::InsertSensor);
    info->SetInQuilletMode(true);
    settle();
    QWidget* item = s.sidebar->TypeItem(s.smoke);
    ASSERT_TRUE(item);
    EXPECT_TRUE(request(item));
    EXPECT_FALSE(s.sidebar->TypeMenu());
    info->SetInQuilletMode(false);
    EXPECT_TRUE(request(s.sidebar->TypeItem(s.smoke)));
    ASSERT_TRUE(s.sidebar->TypeMenu());
    s.sidebar->TypeMenu()->close();
}

TEST(SidebarTest, TheFloorButtonNeedsAWideSidebarOrAQuilletProject)
{
    SidebarFixture s;
    struct Case
    {
        double width;
        bool quillet;
        bool shown;
    };
    const Case cases[] = {{223, false, false}, {300, false, false}, {301, false, true}, {223, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.width).arg(c.quillet).toStdString());
        s.f.model->SetSidebarUserWidth(c.width);
        s.f.svc<ProjectInfo>()->SetInQuilletMode(c.quillet);
        EXPECT_EQ(s.sidebar->FloorButton()->isVisibleTo(s.sidebar.get()), c.shown);
    }
}

TEST(SidebarTest, ATypeDraggedOntoThePlanIsCreatedAtTheDropPoint)
{
    SidebarFixture s;
    s.under = s.f.viewport();
    QWidget* item = s.sidebar->TypeItem(s.smoke);
    ASSERT_TRUE(item);
    const QPoint start(5, 5);
    QTest::mousePress(item, Qt::LeftButton, {}, start);
    const QPoint global = s.f.viewport()->mapToGlobal(QPoint(200, 150));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(item->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(item, &release);
    ASSERT_TRUE(waitUntil([&] { return s.f.svc<IElementRepository>()->GetList().size() == 1; }));
    const auto element = s.f.svc<IElementRepository>()->GetList().front();
    EXPECT_EQ(element->ElementType(), s.smoke);
    const QVector2D expected = s.f.floor()->ScreenToStorage(QVector2D(200, 150));
    EXPECT_NEAR(element->GetPosition(s.f.floor().get()).x(), expected.x(), 0.5);
    EXPECT_NEAR(element->GetPosition(s.f.floor().get()).y(), expected.y(), 0.5);
}

TEST(SidebarTest, TheDebugSectionShowsBySettingAndItsToggleKeepsAReadOnlyFileInViewerMode)
{
    SidebarFixture s;
    EXPECT_FALSE(s.sidebar->Section(TabState::Debug)->isVisibleTo(s.sidebar.get()));
    s.f.svc<IAppSettings>()->Set(QStringLiteral("ShowDebugMenu"), true);
    Sidebar debug(s.f.scope.get(), s.f.model);
    EXPECT_TRUE(debug.Section(TabState::Debug)->isVisibleTo(&debug));

    auto info = s.f.svc<ProjectInfo>();
    info->SetFileIsReadOnly(true);
    info->SetInViewerMode(true);
    debug.ViewerModeToggle()->setChecked(false);
    EXPECT_TRUE(info->InViewerMode());
    EXPECT_TRUE(debug.ViewerModeToggle()->isChecked());

    info->SetFileIsReadOnly(false);
    debug.ViewerModeToggle()->setChecked(false);
    EXPECT_FALSE(info->InViewerMode());
}

// Buttons that open a window are disabled while that window's page is not registered.
TEST(SidebarTest, ButtonsLeadingToAnUnregisteredPageAreDisabled)
{
    const struct
    {
        const char* button;
        WindowKind kind;
    } cases[] = {
        {"ExportButton", WindowKind::Export},
        {"GalleryButton", WindowKind::Gallery},
        {"FloorEditingButton", WindowKind::FloorEditing},
        {"DocumentationButton", WindowKind::Documentation},
        {"SystemSettingsButton", WindowKind::SystemProperties},
    };
    for (const bool registered : {false, true}) {
        ScopedPages pages;
        for (const auto& c : cases) {
            const QString page = AuxWindowInstanceManager::StringToType(c.kind);
            registered ? (void)pages.kind<3>(page) : pages.remove(page);
        }
        SidebarFixture s;
        for (const auto& c : cases) {
            const auto buttons = s.sidebar->findChildren<QAbstractButton*>(QString::fromLatin1(c.button));
            ASSERT_FALSE(buttons.isEmpty()) << c.button;
            for (QAbstractButton* b : buttons)
                EXPECT_EQ(b->isEnabled(), registered) << c.button;
        }
    }
}

TEST(SidebarTest, EitherEnterKeyInTheNewSystemNameBoxCreatesTheSystem)
{
    SidebarFixture s;
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } cases[] = {{Qt::Key_Return, {}, "Sprinkler"}, {Qt::Key_Enter, Qt::KeypadModifier, "Entrauchung"}};
    auto tags = s.f.svc<ITagRepository>();
    s.f.model->SetTabState(TabState::Systems);
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(s.sidebar->CreateSystemButton(), Qt::LeftButton);
        QLineEdit* box = s.sidebar->NewSystemNameBox();
        ASSERT_TRUE(box->isVisibleTo(s.sidebar.get()));
        QTest::keyClicks(box, QString::fromUtf8(c.name));
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_TRUE(waitUntil([&] { return tags->GetTag(QString::fromUtf8(c.name)) != nullptr; }));
        EXPECT_TRUE(waitUntil([&] { return !box->isVisibleTo(s.sidebar.get()); }));
    }
}

// The whole road of assigning elements on the plan: the selected row's toggle starts the mode, two clicks on the
// plan (Ctrl keeps the mode) put the elements into the system, the toggle ends it; the file keeps it.
TEST(SidebarTest, TheConnectToggleOfASelectedSystemAssignsTheElementsClickedOnThePlan)
{
    SidebarFixture s;
    auto system = runSync(s.f.svc<ITagRepository>()->CreateSystem(QStringLiteral("BMA"), nullptr));
    const auto first = s.f.placeSensor({150, 150});
    const auto second = s.f.placeSensor({400, 300});
    s.f.model->SetTabState(TabState::Systems);
    settle();
    const auto toggle = [&] {
        QWidget* row = s.sidebar->SystemRow(system);
        return row ? row->findChild<QToolButton*>(QStringLiteral("ConnectToSystemToggle")) : nullptr;
    };
    ASSERT_TRUE(toggle());
    EXPECT_FALSE(toggle()->isVisibleTo(s.sidebar.get()));
    QTest::mouseClick(s.sidebar->SystemRow(system), Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    ASSERT_TRUE(toggle()->isVisibleTo(s.sidebar.get()));
    EXPECT_FALSE(toggle()->accessibleName().isEmpty());
    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_EQ(s.f.model->InputState(), ViewInputState::ConnectingToSystem);
    EXPECT_TRUE(toggle()->isChecked());

    s.f.clickCanvas({150, 150}, Qt::ControlModifier);
    s.f.clickCanvas({400, 300}, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(toggle());
    EXPECT_TRUE(toggle()->isChecked());
    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_EQ(s.f.model->InputState(), ViewInputState::Normal);
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_EQ(first->MainSystem(), system);
    EXPECT_EQ(second->MainSystem(), system);
    EXPECT_TRUE(system->Elements().Contains(first.get()));
    EXPECT_TRUE(system->Elements().Contains(second.get()));

    const qint64 ids[] = {*first->PlanElementId(), *second->PlanElementId()};
    s.sidebar.reset();
    settle();
    s.f.reopen();
    int inSystem = 0;
    for (const qint64 id : ids) {
        const auto element = s.f.svc<IElementRepository>()->GetElementById(id);
        if (element && element->MainSystem() && element->MainSystem()->Name() == QStringLiteral("BMA"))
            ++inSystem;
    }
    EXPECT_EQ(inSystem, 2);
}

// The selected row's information button opens a flyout with the system's counts; its close button closes it.
TEST(SidebarTest, TheInformationFlyoutCountsTheSystemsElementsAndASubSystemShowsItsGlyph)
{
    SidebarFixture s;
    auto tags = s.f.svc<ITagRepository>();
    auto system = runSync(tags->CreateSystem(QStringLiteral("BMA"), nullptr));
    auto sub = runSync(tags->CreateSystem(QStringLiteral("BMA") + VanrikSystem::kSeparator + QStringLiteral("Nord"), nullptr));
    s.f.placeSensor({150, 150})->setMainSystem(system);
    s.f.model->SetTabState(TabState::Systems);
    settle();
    QWidget* row = s.sidebar->SystemRow(system);
    ASSERT_TRUE(row && s.sidebar->SystemRow(sub));
    EXPECT_FALSE(row->findChild<QLabel*>(QStringLiteral("SubSystemGlyph"))->isVisibleTo(row));
    QWidget* subRow = s.sidebar->SystemRow(sub);
    EXPECT_TRUE(subRow->findChild<QLabel*>(QStringLiteral("SubSystemGlyph"))->isVisibleTo(subRow));

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    row = s.sidebar->SystemRow(system);
    auto* info = row->findChild<QToolButton*>(QStringLiteral("InfoButton"));
    ASSERT_TRUE(info && info->isVisibleTo(s.sidebar.get()));
    EXPECT_FALSE(info->accessibleName().isEmpty());
    QTest::mouseClick(info, Qt::LeftButton);
    QFrame* flyout = s.sidebar->OpenInfoFlyout();
    ASSERT_TRUE(flyout);
    const auto text = [&](const char* name) { return flyout->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    EXPECT_TRUE(text("NumberOfSensors").endsWith(QStringLiteral("1"))) << text("NumberOfSensors").toStdString();
    EXPECT_TRUE(text("NumberOfActuators").endsWith(QStringLiteral("0"))) << text("NumberOfActuators").toStdString();
    EXPECT_FALSE(text("NumberOfTriggerPatterns").isEmpty());
    QTest::mouseClick(flyout->findChild<QPushButton*>(QStringLiteral("InfoFlyoutCloseButton")), Qt::LeftButton);
    EXPECT_FALSE(s.sidebar->OpenInfoFlyout());
}

// Changes made elsewhere (the system's window, the gallery) reach the row without a rebuild of the list.
TEST(SidebarTest, ASystemRowFollowsTheNameAndTheCategoryOfItsSystem)
{
    SidebarFixture s;
    auto types = s.f.svc<IElementTypeRepository>();
    auto tags = s.f.svc<ITagRepository>();
    auto air = runSync(types->InsertCategory(QStringLiteral("Lüftung")));
    auto doors = runSync(types->InsertCategory(QStringLiteral("Türen")));
    auto system = runSync(tags->CreateSystem(QStringLiteral("BMA"), air));
    s.f.model->SetTabState(TabState::Systems);
    settle();
    QWidget* row = s.sidebar->SystemRow(system);
    ASSERT_TRUE(row);
    const auto shown = [row](const char* name) {
        auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    EXPECT_EQ(shown("SystemCategory"), QStringLiteral("Lüftung"));

    system->setName(QStringLiteral("BMA Süd"));
    air->setName(QStringLiteral("Lüftung Süd"));
    settle();
    ASSERT_EQ(s.sidebar->SystemRow(system), row) << "the row is the same, not rebuilt";
    EXPECT_EQ(shown("SystemName"), QStringLiteral("BMA Süd"));
    EXPECT_EQ(shown("SystemCategory"), QStringLiteral("Lüftung Süd"));

    system->setCategory(doors);
    air->setName(QStringLiteral("Lüftung Nord"));
    doors->setName(QStringLiteral("Tore"));
    EXPECT_EQ(shown("SystemCategory"), QStringLiteral("Tore"));
}

// While a row is edited, its choices follow the parents and categories the project has.
TEST(SidebarTest, TheChoicesOfAnEditedRowFollowRenamedParentsAndNewCategories)
{
    SidebarFixture s;
    auto tags = s.f.svc<ITagRepository>();
    auto system = runSync(tags->CreateSystem(QStringLiteral("BMA"), nullptr));
    auto other = runSync(tags->CreateSystem(QStringLiteral("RWA"), nullptr));
    s.f.model->SetTabState(TabState::Systems);
    settle();
    QWidget* row = s.sidebar->SystemRow(system);
    ASSERT_TRUE(row);
    QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("EditSystemButton")), Qt::LeftButton);
    settle();
    auto* parents = row->findChild<QComboBox*>(QStringLiteral("SystemParentChooser"));
    auto* categories = row->findChild<QComboBox*>(QStringLiteral("SystemCategoryChooser"));
    ASSERT_TRUE(parents && categories);
    ASSERT_NE(parents->findText(QStringLiteral("RWA")), -1);

    other->setName(QStringLiteral("RWA Nord"));
    runSync(s.f.svc<IElementTypeRepository>()->InsertCategory(QStringLiteral("Türen neu")));
    settle();
    ASSERT_EQ(s.sidebar->SystemRow(system), row) << "still the edited row";
    EXPECT_NE(parents->findText(QStringLiteral("RWA Nord")), -1);
    EXPECT_EQ(parents->findText(QStringLiteral("RWA")), -1);
    EXPECT_NE(categories->findText(QStringLiteral("Türen neu")), -1);
}

TEST(SidebarTest, TheNewSystemFormOffersTheParentsOnceTickedAndByTheirCurrentNames)
{
    SidebarFixture s;
    auto parent = runSync(s.f.svc<ITagRepository>()->CreateSystem(QStringLiteral("BMA"), nullptr));
    s.f.model->SetTabState(TabState::Systems);
    settle();
    QTest::mouseClick(s.sidebar->CreateSystemButton(), Qt::LeftButton);
    settle();
    auto* form = s.sidebar->findChild<QFrame*>(QStringLiteral("NewSystemForm"));
    ASSERT_TRUE(form && form->isVisibleTo(s.sidebar.get()));
    auto* parents = s.sidebar->findChild<QComboBox*>(QStringLiteral("NewSystemParentChooser"));
    ASSERT_TRUE(parents);
    EXPECT_FALSE(parents->isVisibleTo(s.sidebar.get()));
    form->findChild<QCheckBox*>()->click();
    settle();
    EXPECT_TRUE(parents->isVisibleTo(s.sidebar.get())) << "ticking the sub-system box offers the parents";
    ASSERT_NE(parents->findText(QStringLiteral("BMA")), -1);

    parent->setName(QStringLiteral("BMA Nord"));
    settle();
    EXPECT_NE(parents->findText(QStringLiteral("BMA Nord")), -1);
    EXPECT_EQ(parents->findText(QStringLiteral("BMA")), -1);
}

TEST(SidebarTest, ARequestToFocusTheSelectedSystemScrollsItsRowIntoView)
{
    SidebarFixture s;
    auto tags = s.f.svc<ITagRepository>();
    std::shared_ptr<VanrikSystem> last;
    for (int i = 0; i < 40; ++i)
        last = runSync(tags->CreateSystem(QStringLiteral("Anlage %1").arg(i, 2, 10, QLatin1Char('0')), nullptr));
    s.f.model->SetTabState(TabState::Systems);
    settle();
    auto* scroll = s.sidebar->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    scroll->verticalScrollBar()->setValue(0);
    QWidget* row = s.sidebar->SystemRow(last);
    ASSERT_TRUE(row);
    const auto inSight = [&] {
        const QRect shown(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
        return scroll->viewport()->rect().contains(shown);
    };
    ASSERT_FALSE(inSight()) << "the last of forty rows starts out of sight";

    s.f.svc<IVanrikSelectionService>()->SetSelectedElement(last);
    s.f.svc<IFocusService>()->FocusOnSelectedElement.emit();
    settle();
    EXPECT_TRUE(inSight());
}

TEST(SidebarTest, TheDebugSectionReadsTheEditorState)
{
    SidebarFixture s;
    s.f.svc<IAppSettings>()->Set(QStringLiteral("ShowDebugMenu"), true);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English));
    Sidebar debug(s.f.scope.get(), s.f.model);
    s.f.model->SetScaleFactor(2.23f);
    s.f.model->SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON::MOUSE_ZOOM);
    s.f.model->SetShowBackstage(true);
    s.f.model->SetRepaintCounter(17);
    s.f.model->SetLoadTime(TickDuration(12345678));
    const struct
    {
        const char* property;
        QString text;
    } cases[] = {
        {VisualModel::ScaleFactorProperty, QStringLiteral("2.23")},
        {VisualModel::LastDisplayChangedReasonProperty, QStringLiteral("MOUSE_ZOOM")},
        {VisualModel::ShowBackstageProperty, QStringLiteral("True")},
        {VisualModel::RepaintCounterProperty, QStringLiteral("17")},
        {VisualModel::LoadTimeProperty, QStringLiteral("00:00:01.2345678")},
        {VisualModel::DisplayOffsetProperty, SidebarReadouts::PresentVector2(s.f.model->DisplayOffset())},
        {VisualModel::PaperCanvasSizeProperty, SidebarReadouts::PresentVector2(s.f.model->PaperCanvasSize())},
    };
    for (const auto& c : cases) {
        QLabel* label = debug.DebugReadout(QString::fromLatin1(c.property));
        ASSERT_TRUE(label) << c.property;
        EXPECT_EQ(label->text(), c.text) << c.property;
    }
    QLocale::setDefault(before);
}
