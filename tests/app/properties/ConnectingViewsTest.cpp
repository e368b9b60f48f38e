#include "app/controls/ColorPickerButton.h"
#include "app/controls/FilterSearchbar.h"
#include "app/controls/ZoneColorPaletteGrid.h"
#include "app/controls/WidgetEvidence.h"
#include "app/properties/ConnectView.h"
#include "app/properties/ElementPropertiesFlyin.h"
#include "app/properties/ZonePropertiesFlyin.h"
#include "data/model/Actor.h"
#include "data/model/DefaultColorPalette.h"
#include "data/model/PlanImages.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikImage.h"
#include "data/model/Zone.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/properties/ConnectListVM.h"
#include "data/viewmodel/properties/ConnectionVM.h"
#include "data/viewmodel/properties/PlanElementTypeVM.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/ScriptedMessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct Connecting
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    QWidget host;
    ElementPropertiesFlyin* element = nullptr;
    ZonePropertiesFlyin* zone = nullptr;

    Connecting()
    {
        host.resize(700, 500);
        element = new ElementPropertiesFlyin(editor.visual, &host);
        zone = new ZonePropertiesFlyin(editor.visual, &host);
        zone->move(350, 0);
        host.show();
        QCoreApplication::processEvents();
    }
    void select(const std::shared_ptr<ISelectable>& item)
    {
        editor.selection->SetSelectedElement(item);
        QCoreApplication::processEvents();
    }
};

// Ticks an item of the list as a user does: current item, then the space key.
void tick(QTreeView* tree, const QModelIndex& item)
{
    tree->setCurrentIndex(item);
    tree->setFocus();
    QTest::keyClick(tree->viewport(), Qt::Key_Space);
    QCoreApplication::processEvents();
}

Qt::CheckState checkState(const QModelIndex& item)
{
    return Qt::CheckState(item.data(Qt::CheckStateRole).toInt());
}

} // namespace

TEST(ConnectingViewsTest, TheFlyInThatMatchesTheSelectionShows)
{
    Connecting f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    EXPECT_FALSE(f.element->isVisible());
    EXPECT_FALSE(f.zone->isVisible());
    f.select(sensor);
    EXPECT_TRUE(f.element->isVisible());
    EXPECT_EQ(f.element->VisualState(), QStringLiteral("Shown"));
    EXPECT_FALSE(f.zone->isVisible());
    EXPECT_EQ(f.element->KindLabel()->text(), qtTrId("ElementPropertiesFlyin_Sensor"));
    auto zone = f.editor.square(QVector2D(200, 200));
    zone->SetName(QStringLiteral("Lager"));
    f.select(zone);
    EXPECT_FALSE(f.element->isVisible());
    EXPECT_TRUE(f.zone->isVisible());
    EXPECT_EQ(f.zone->NameBox()->text(), QStringLiteral("Lager"));
    QTest::keyClicks(f.zone->NameBox(), QStringLiteral(" Nord"));
    EXPECT_EQ(zone->Name(), QStringLiteral("Lager Nord"));
    f.select(nullptr);
    EXPECT_FALSE(f.zone->isVisible());
}

TEST(ConnectingViewsTest, TheActuatorCaptionFollowsTheQuilletMode)
{
    Connecting f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto actuator = f.editor.place(f.editor.damper, QVector2D(40, 40));
    f.select(actuator);
    EXPECT_EQ(f.element->KindLabel()->text(), qtTrId("ElementPropertiesFlyin_Actuator"));
    f.editor.model->projectInfo->SetInQuilletMode(true);
    EXPECT_EQ(f.element->KindLabel()->text(), qtTrId("ElementPropertiesFlyin_ActuatorQuillet"));
    EXPECT_NE(qtTrId("ElementPropertiesFlyin_ActuatorQuillet"), qtTrId("ElementPropertiesFlyin_Actuator"));
    f.select(sensor);
    EXPECT_EQ(f.element->KindLabel()->text(), qtTrId("ElementPropertiesFlyin_Sensor"));
    f.select(actuator);
    EXPECT_EQ(f.element->KindLabel()->text(), qtTrId("ElementPropertiesFlyin_ActuatorQuillet"));
    f.editor.model->projectInfo->SetInQuilletMode(false);
    EXPECT_EQ(f.element->KindLabel()->text(), qtTrId("ElementPropertiesFlyin_Actuator"));
}

TEST(ConnectingViewsTest, TheZoneColourIsPickedFromTheColoursNewZonesReceive)
{
    Connecting f;
    auto zone = f.editor.square(QVector2D(200, 200));
    f.select(zone);
    ColorPickerButton* button = f.zone->ColorButton();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->PaletteGrid(), nullptr);
    EXPECT_EQ(button->Dialog(), nullptr);
    const ZoneColorPalette& offered = button->PaletteGrid()->Palette();
    const QList<VanrikColor> defaults = DefaultColorPalette().Colors();
    ASSERT_EQ(defaults.size(), 36);
    ASSERT_EQ(offered.ColorCount() * offered.ShadeCount(), 36);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(offered.GetColor(i / 6, i % 6), defaults.at(i)) << i;

    // A swatch recolours the zone at once, as see-through as a new zone of that colour; the pop-up closes.
    const auto received = [&](int i) {
        VanrikColor c = defaults.at(i);
        c.A = DefaultColorPalette().GetSemiTransparentColors().at(i).A;
        return c;
    };
    ASSERT_EQ(zone->ZoneColor().A, received(0).A);
    ZoneColorPaletteGrid* grid = button->PaletteGrid();
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(4, 2).center());
    EXPECT_EQ(zone->ZoneColor(), received(4 * 6 + 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button->PalettePopup(), nullptr);

    // The keys pick as well; any other colour stays one button further, in the colour dialog.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->PaletteGrid(), nullptr);
    QTest::keyClick(button->PaletteGrid(), Qt::Key_Down);
    QTest::keyClick(button->PaletteGrid(), Qt::Key_Return);
    EXPECT_EQ(zone->ZoneColor(), received(4 * 6 + 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->PalettePopup(), nullptr);
    auto* more = button->PalettePopup()->findChild<QPushButton*>(QStringLiteral("MoreColorsButton"));
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(more, Qt::LeftButton);
    ASSERT_NE(button->Dialog(), nullptr);
    button->Dialog()->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(zone->ZoneColor(), VanrikColor(0x12, 0x34, 0x56, 0xFF));
    button->Dialog()->reject();
}

TEST(ConnectingViewsTest, TheTypeNameAndPictureFollowTheTypeWhileItsElementStaysSelected)
{
    Connecting f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto actuator = f.editor.place(f.editor.damper, QVector2D(40, 40));
    f.select(sensor);
    EXPECT_EQ(f.element->TypeName()->text(), f.editor.smoke->Name().value_or(QString()));

    f.editor.smoke->setName(QStringLiteral("Rauchmelder Neu"));
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    f.editor.smoke->setIcon(std::make_shared<VanrikImage>(encodeImage(red)));
    EXPECT_EQ(f.element->TypeName()->text(), QStringLiteral("Rauchmelder Neu"));
    const QImage shown = f.element->TypeIcon()->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));

    // Another element selected: the first one's type is no longer followed.
    f.select(actuator);
    f.editor.smoke->setName(QStringLiteral("Rauchmelder Alt"));
    EXPECT_EQ(f.element->TypeName()->text(), f.editor.damper->Name().value_or(QString()));
}

TEST(ConnectingViewsTest, TypingInTheNumberBoxRenamesTheElementInTheFile)
{
    Connecting f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    const auto id = sensor->PlanElementId();
    f.select(sensor);
    f.element->NumberBox()->selectAll();
    QTest::keyClicks(f.element->NumberBox(), QStringLiteral("RM 7"));
    EXPECT_EQ(sensor->Number(), NText(QStringLiteral("RM 7")));
    // Set by the model, the box follows without writing back.
    sensor->setNumber(QStringLiteral("RM 8"));
    EXPECT_EQ(f.element->NumberBox()->text(), QStringLiteral("RM 8"));
    f.select(nullptr);
    delete f.element;
    delete f.zone;
    f.editor.open(false);
    EXPECT_EQ(f.editor.model->elements->GetElementById(id)->Number(), NText(QStringLiteral("RM 8")));
}

TEST(ConnectingViewsTest, TogglesStartTheirModeAndLeaveOtherModesAlone)
{
    Connecting f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto zone = f.editor.square(QVector2D(200, 200));
    auto& visual = *f.editor.visual;
    f.select(sensor);
    QTest::mouseClick(f.element->ConnectToggle(), Qt::LeftButton);
    EXPECT_EQ(visual.InputState(), ViewInputState::ConnectingElements);
    EXPECT_TRUE(visual.SidebarHidden());
    EXPECT_TRUE(f.element->ConnectToggle()->isChecked());
    // On while connecting changes nothing.
    f.element->SetConnectingElement(true);
    EXPECT_EQ(visual.InputState(), ViewInputState::ConnectingElements);
    QTest::mouseClick(f.element->ConnectToggle(), Qt::LeftButton);
    EXPECT_EQ(visual.InputState(), ViewInputState::Normal);
    EXPECT_FALSE(visual.SidebarHidden());

    // Moved elsewhere from 3 to 4: the element toggle unticks and writes nothing.
    QTest::mouseClick(f.element->ConnectToggle(), Qt::LeftButton);
    visual.SetInputState(ViewInputState::CombiningZones);
    EXPECT_FALSE(f.element->ConnectToggle()->isChecked());
    EXPECT_EQ(visual.InputState(), ViewInputState::CombiningZones);
    EXPECT_TRUE(visual.SidebarHidden());
    f.element->SetConnectingElement(false);
    EXPECT_EQ(visual.InputState(), ViewInputState::CombiningZones);
    visual.SetSidebarHidden(false);

    // The zone toggle likewise, from 4 to 3.
    f.select(zone);
    EXPECT_TRUE(f.zone->CombineToggle()->isChecked());
    visual.SetInputState(ViewInputState::ConnectingElements);
    EXPECT_FALSE(f.zone->CombineToggle()->isChecked());
    EXPECT_EQ(visual.InputState(), ViewInputState::ConnectingElements);
    f.zone->SetIsCombiningZones(false);
    EXPECT_EQ(visual.InputState(), ViewInputState::ConnectingElements);
    QTest::mouseClick(f.zone->CombineToggle(), Qt::LeftButton);
    EXPECT_EQ(visual.InputState(), ViewInputState::CombiningZones);
    QTest::mouseClick(f.zone->CombineToggle(), Qt::LeftButton);
    EXPECT_EQ(visual.InputState(), ViewInputState::Normal);
}

TEST(ConnectingViewsTest, ViewerModeCollapsesTheEditingControls)
{
    Connecting f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto zone = f.editor.square(QVector2D(200, 200));
    f.select(sensor);
    ASSERT_TRUE(f.element->DeleteButton()->isVisible());
    f.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(f.element->DeleteButton()->isVisible());
    EXPECT_FALSE(f.element->ConnectToggle()->isVisible());
    EXPECT_FALSE(f.element->DrawerButton()->isVisible());
    EXPECT_TRUE(f.element->PropertiesButton()->isEnabled());
    f.select(zone);
    EXPECT_FALSE(f.zone->EditingGrid()->isVisible());
    EXPECT_FALSE(f.zone->CombineToggle()->isEnabled());
    EXPECT_TRUE(f.zone->PropertiesButton()->isEnabled());
    f.editor.model->projectInfo->SetInViewerMode(false);
    EXPECT_TRUE(f.zone->EditingGrid()->isVisible());
}

TEST(ConnectingViewsTest, TheListTicksPartnersAndGroupsAndShowsTheModelsState)
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    auto boxes = std::make_shared<ScriptedMessageBox>();
    auto list = std::make_shared<ConnectListVM>(editor.visual, editor.selection, boxes, editor.model->elements,
                                                editor.model->projectInfo);
    ConnectView view(list);
    view.resize(320, 600);
    view.show();
    auto sensor = std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, QVector2D(10, 10)));
    runSync(sensor->AddChild(QStringLiteral("Voralarm"), editor.model->elements.get(), editor.create.get()));
    auto a1 = std::dynamic_pointer_cast<Actor>(editor.place(editor.damper, QVector2D(20, 20)));
    auto a2 = std::dynamic_pointer_cast<Actor>(editor.place(editor.damper, QVector2D(40, 40)));
    editor.selection->SetSelectedElement(sensor);
    EXPECT_FALSE(view.SearchBox()->isEnabled());
    editor.visual->SetInputState(ViewInputState::ConnectingElements);
    editor.visual->SetSidebarHidden(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.SearchBox()->isEnabled());
    EXPECT_TRUE(view.AlarmStates()->isVisible());
    EXPECT_EQ(view.AlarmStates()->count(), 2);
    EXPECT_EQ(view.SearchBox()->PlaceholderText(), Resources::Text(u"ConnectListVM_SearchSinks"));

    // One partner ticked: the group is mixed.
    const auto& group = list->GroupedPotentialConnections().front();
    tick(view.Partners(), view.RowIndex(group.Rows.front()));
    EXPECT_TRUE(sensor->IsConnected({group.Rows.front()->ConnectWith()}));
    QCoreApplication::processEvents();
    EXPECT_EQ(checkState(view.GroupIndex(0)), Qt::PartiallyChecked);
    EXPECT_TRUE(view.DeleteButton()->isEnabled());
    ASSERT_TRUE(saveEvidence(view, QStringLiteral("connect-view-mixed")));

    // A click on the mixed group box connects all.
    tick(view.Partners(), view.GroupIndex(0));
    EXPECT_TRUE(sensor->RelatedElements().Contains(a1));
    EXPECT_TRUE(sensor->RelatedElements().Contains(a2));
    EXPECT_EQ(checkState(view.GroupIndex(0)), Qt::Checked);

    // In viewer mode the click writes nothing and the box shows the model again.
    editor.model->projectInfo->SetInViewerMode(true);
    tick(view.Partners(), view.GroupIndex(0));
    EXPECT_EQ(sensor->RelatedElements().Count(), 2);
    EXPECT_EQ(checkState(view.GroupIndex(0)), Qt::Checked);
    tick(view.Partners(), view.RowIndex(group.Rows.front()));
    EXPECT_EQ(checkState(view.RowIndex(group.Rows.front())), Qt::Checked);
    editor.model->projectInfo->SetInViewerMode(false);

    // The search box filters the list; the close button ends the mode.
    QTest::keyClicks(view.SearchBox()->TextBox(), QStringLiteral("zzz"));
    EXPECT_EQ(list->SearchText(), QStringLiteral("zzz"));
    EXPECT_EQ(view.Partners()->model()->rowCount(), 0);
    QTest::mouseClick(view.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(editor.visual->InputState(), ViewInputState::Normal);
    EXPECT_FALSE(editor.visual->SidebarHidden());
}

TEST(ConnectingViewsTest, FiveThousandPartnersAreOneViewAndATickRepaintsOnlyItsRow)
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("p.vanrik"))};
    auto list = std::make_shared<ConnectListVM>(editor.visual, editor.selection, std::make_shared<ScriptedMessageBox>(),
                                                editor.model->elements, editor.model->projectInfo);
    ConnectView view(list);
    view.resize(320, 600);
    view.show();
    auto sensor = std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, QVector2D(10, 10)));
    editor.model->elements->BeginBulkWrite();
    for (int i = 0; i < 5000; ++i)
        editor.place(editor.damper, QVector2D(float(20 + i % 100), float(20 + i / 100)));
    runSync(editor.model->elements->EndBulkWrite());
    editor.selection->SetSelectedElement(sensor);
    editor.visual->SetInputState(ViewInputState::ConnectingElements);
    editor.visual->SetSidebarHidden(true);
    QCoreApplication::processEvents();
    const auto& group = list->GroupedPotentialConnections().front();
    ASSERT_EQ(group.Rows.size(), 5000u);
    QTreeView* tree = view.Partners();
    tree->viewport()->repaint();
    // The rows are painted, not made of widgets.
    EXPECT_TRUE(tree->viewport()->findChildren<QWidget*>().isEmpty());
    EXPECT_LT(view.findChildren<QWidget*>().size(), 60);

    QAbstractItemModel* model = tree->model();
    std::vector<QModelIndex> changed;
    int resets = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged, &view,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         for (int r = from.row(); r <= to.row(); ++r)
                             changed.push_back(from.siblingAtRow(r));
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, [&] { ++resets; });
    const auto expectOnly = [&](const QModelIndex& row) {
        ASSERT_FALSE(changed.empty());
        for (const auto& index : changed)
            EXPECT_TRUE(index == row || index == view.GroupIndex(0)) << index.row();
        EXPECT_NE(std::find(changed.begin(), changed.end(), row), changed.end());
        changed.clear();
    };

    // A tick in sight: its row and the group's box, though the change reaches all 5,000 rows.
    const auto inSight = group.Rows[3];
    tick(tree, view.RowIndex(inSight));
    EXPECT_TRUE(sensor->IsConnected({inSight->ConnectWith()}));
    expectOnly(view.RowIndex(inSight));
    EXPECT_EQ(checkState(view.RowIndex(inSight)), Qt::Checked);
    EXPECT_EQ(checkState(view.GroupIndex(0)), Qt::PartiallyChecked);

    // A row far down, scrolled to and ticked from the model's side.
    const auto farDown = group.Rows[4321];
    tree->scrollTo(view.RowIndex(farDown));
    tree->viewport()->repaint();
    changed.clear();
    farDown->SetConnected(true);
    QCoreApplication::processEvents();
    expectOnly(view.RowIndex(farDown));
    EXPECT_EQ(checkState(view.RowIndex(farDown)), Qt::Checked);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(tree->viewport()->findChildren<QWidget*>().isEmpty());
}
