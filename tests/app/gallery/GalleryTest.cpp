#include "app/gallery/GalleryFixture.h"

#include "data/viewmodel/gallery/ActorCategoryVM.h"
#include "uicomponents/ContentDialog.h"
#include "utility/Errors.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QToolButton* addRemoveButton(Gallery* page, ListDetailsView* list, int row)
{
    QWidget* entry = page->EntryOf(list, row);
    return entry ? entry->findChild<QToolButton*>(QStringLiteral("AddRemoveButton")) : nullptr;
}

void clickTab(Gallery* page, int position)
{
    QTest::mouseClick(page->TheTabView(), Qt::LeftButton, {}, page->TheTabView()->tabRect(position).center());
    GalleryHost::settle();
}

QPushButton* detailsButton(ListDetailsView* list, const char* name)
{
    return list->DetailsContent() ? list->DetailsContent()->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

} // namespace

TEST(GalleryTest, OpensOnTheAskedTypeOnceAndNotAgainOnTheWayBackFromTheEditor)
{
    GalleryHost h;
    const auto wanted = h.sensor(QStringLiteral("Testmelder"));
    ASSERT_TRUE(wanted->PlanElementTypeId());
    Gallery* page = h.open(1, wanted->PlanElementTypeId());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ActiveSubPage(), GallerySubPage::SensorTypes);
    EXPECT_EQ(page->TheTabView()->currentIndex(), 1);
    EXPECT_EQ(page->TitleText()->text(), qtTrId("Gallery_TitleSensor"));
    ASSERT_TRUE(page->SensorsListDetails());
    EXPECT_TRUE(page->SensorsListDetails()->isVisible());
    EXPECT_FALSE(page->ActuatorListDetails());
    EXPECT_EQ(GalleryHost::selected<Sensortype>(page->SensorsListDetails()), wanted);
    EXPECT_EQ(std::count_if(h.analytics->events.begin(), h.analytics->events.end(),
                            [](const auto& e) { return e.first == u"GalleryLoaded"; }),
              1);

    // The details' edit button replaces the gallery with the editor in the same window.
    QPushButton* edit = detailsButton(page->SensorsListDetails(), "EditButton");
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.editor() != nullptr; }));
    EXPECT_EQ(h.editor()->NameBox()->text(), QStringLiteral("Testmelder"));
    EXPECT_FALSE(h.editor()->SensorKind()->isEnabled());

    h.editor()->CancelClicked();
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.gallery() != nullptr; }));
    page = h.gallery();
    GalleryHost::settle();
    EXPECT_EQ(page->ActiveSubPage(), GallerySubPage::SensorTypes);
    ASSERT_TRUE(page->SensorsListDetails());
    EXPECT_TRUE(page->SensorsListDetails()->isVisible());
    EXPECT_FALSE(page->SensorsListDetails()->SelectedItem().isValid());
}

TEST(GalleryTest, AddRemoveOnASelectedTypeSwitchesEverySelectedType)
{
    GalleryHost h;
    const auto a = h.sensor(QStringLiteral("Aa-Melder"));
    const auto b = h.sensor(QStringLiteral("Ab-Melder"));
    const auto c = h.sensor(QStringLiteral("Ac-Melder"));
    const auto lone = h.sensor(QStringLiteral("Ad-Melder"));
    for (const auto& t : {a, b, c, lone})
        t->setAddedToProject(true);
    Gallery* page = h.open(1);
    ListDetailsView* list = page->SensorsListDetails();
    ASSERT_TRUE(list);
    auto* selection = list->TheListView()->selectionModel();
    for (const auto& t : {a, b, c})
        selection->select(list->ItemsSource()->index(GalleryHost::rowOf(list, t), 0), QItemSelectionModel::Select);
    ASSERT_EQ(list->GetSelectedItems().size(), 3);

    QToolButton* button = addRemoveButton(page, list, GalleryHost::rowOf(list, b));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    for (const auto& t : {a, b, c})
        EXPECT_FALSE(t->AddedToProject()) << t->Name()->toStdString();
    EXPECT_TRUE(lone->AddedToProject());

    // An entry outside the selection switches alone.
    QTest::mouseClick(addRemoveButton(page, list, GalleryHost::rowOf(list, lone)), Qt::LeftButton);
    EXPECT_FALSE(lone->AddedToProject());
    EXPECT_FALSE(a->AddedToProject());
}

TEST(GalleryTest, DeletingAsksAndOnlyOkHidesTheType)
{
    GalleryHost h;
    const auto type = h.actuator(QStringLiteral("Aa-Klappe"));
    Gallery* page = h.open(0, type->PlanElementTypeId());
    ListDetailsView* list = page->ActuatorListDetails();
    ASSERT_EQ(GalleryHost::selected<Actortype>(list), type);

    h.boxes()->answers = {MessageBoxResult::Cancel, MessageBoxResult::OK};
    QTest::mouseClick(detailsButton(list, "DeleteButton"), Qt::LeftButton);
    GalleryHost::settle();
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_TRUE(h.boxes()->boxes[0].okCancel);
    EXPECT_EQ(h.boxes()->boxes[0].title, qtTrId("Gallery_DeleteTypeTitle"));
    EXPECT_FALSE(type->Hidden());

    QTest::mouseClick(detailsButton(list, "DeleteButton"), Qt::LeftButton);
    GalleryHost::settle();
    EXPECT_TRUE(type->Hidden());
    EXPECT_EQ(GalleryHost::rowOf(list, type), -1);

    // Shown with the deleted types, its restore button brings it back without a question.
    QTest::mouseClick(page->ShowDeletedSwitch(), Qt::LeftButton);
    ASSERT_GE(GalleryHost::rowOf(list, type), 0);
    list->SetSelectedItem(list->ItemsSource()->index(GalleryHost::rowOf(list, type), 0));
    QWidget* entry = page->EntryOf(list, GalleryHost::rowOf(list, type));
    EXPECT_TRUE(entry->findChild<QLabel*>(QStringLiteral("DeletedName"))->isVisibleTo(entry));
    EXPECT_FALSE(addRemoveButton(page, list, GalleryHost::rowOf(list, type))->isEnabled());
    QTest::mouseClick(detailsButton(list, "RestoreButton"), Qt::LeftButton);
    EXPECT_FALSE(type->Hidden());
    EXPECT_EQ(h.boxes()->boxes.size(), 2u);
}

TEST(GalleryTest, TabsSwitchListsAndAnUnknownTagFails)
{
    GalleryHost h;
    Gallery* page = h.open(0);
    struct Case
    {
        int tab;
        GallerySubPage subPage;
        bool deletedSwitch;
    };
    for (const Case& c : {Case{2, GallerySubPage::ActuatorCategories, false}, Case{1, GallerySubPage::SensorTypes, true},
                          Case{0, GallerySubPage::ActuatorTypes, true}}) {
        clickTab(page, c.tab);
        EXPECT_EQ(page->ActiveSubPage(), c.subPage);
        EXPECT_EQ(page->ShowDeletedSwitch()->isEnabled(), c.deletedSwitch);
        EXPECT_EQ(page->TitleText()->text(), Gallery::CreateGalleryTitle(c.tab));
        EXPECT_EQ(page->SortCategoriesButton()->isVisible(), c.tab == 2);
    }
    EXPECT_TRUE(page->ActuatorListDetails()->isVisible());
    EXPECT_FALSE(page->SensorsListDetails()->isVisible());
    EXPECT_FALSE(page->CategoryView()->isVisible());

    for (const QVariant& tag : {QVariant(QStringLiteral("Sensor")), QVariant(QStringLiteral("categories")), QVariant(1), QVariant()}) {
        try {
            page->TheTabView_ItemInvoked(tag);
            ADD_FAILURE() << tag.toString().toStdString();
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("This should not be possible"));
        }
    }
    EXPECT_EQ(page->ActiveSubPage(), GallerySubPage::ActuatorTypes);
}

TEST(GalleryTest, ANewCategoryNeedsANameOfItsOwn)
{
    GalleryHost h;
    h.category(QStringLiteral("Lüftung"));
    Gallery* page = h.open(2);
    const auto before = h.types()->ActorCategories().Count();
    const auto addWith = [&](const QString& name) {
        QTest::mouseClick(page->AddButton(), Qt::LeftButton);
        auto* dialog = page->findChild<ContentDialog*>(QStringLiteral("AddCategoryDialog"));
        if (!dialog)
            return false;
        EXPECT_EQ(dialog->Title(), qtTrId("Gallery_AddCategoryTitle"));
        dialog->findChild<QLineEdit*>(QStringLiteral("CategoryNameBox"))->setText(name);
        QTest::mouseClick(dialog->PrimaryButton(), Qt::LeftButton);
        return GalleryHost::waitFor([&] { return !page->findChild<ContentDialog*>(QStringLiteral("AddCategoryDialog")); });
    };
    ASSERT_TRUE(addWith(QStringLiteral("   ")));
    ASSERT_TRUE(addWith(QStringLiteral(" Lüftung ")));
    GalleryHost::settle();
    EXPECT_EQ(h.types()->ActorCategories().Count(), before);

    ASSERT_TRUE(addWith(QStringLiteral("  Entrauchung ")));
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.types()->ActorCategories().Count() == before + 1; }));
    GalleryHost::settle();
    const auto entry = GalleryHost::selected<ActorCategoryVM>(page->CategoryView());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ActorCategory()->Name(), QStringLiteral("Entrauchung"));

    // Renaming follows the text as it is typed, by the same rule; once editing ends the box shows the stored name.
    QPointer<QLineEdit> nameBox = page->CategoryView()->DetailsContent()->findChild<QLineEdit*>(QStringLiteral("NameBox"));
    ASSERT_TRUE(nameBox);
    nameBox->selectAll();
    QTest::keyClicks(nameBox, QStringLiteral("RW"));
    EXPECT_EQ(entry->ActorCategory()->Name(), QStringLiteral("RW"));
    QTest::keyClicks(nameBox, QStringLiteral("A "));
    EXPECT_EQ(entry->ActorCategory()->Name(), QStringLiteral("RWA"));
    ASSERT_TRUE(nameBox);
    nameBox->selectAll();
    QTest::keyClick(nameBox, Qt::Key_Backspace);
    QTest::keyClick(nameBox, Qt::Key_Space);
    EXPECT_EQ(entry->ActorCategory()->Name(), QStringLiteral("RWA"));
    nameBox->setText(QStringLiteral("Lüftung"));
    Q_EMIT nameBox->textEdited(nameBox->text());
    EXPECT_EQ(entry->ActorCategory()->Name(), QStringLiteral("RWA"));
    Q_EMIT nameBox->editingFinished();
    EXPECT_EQ(nameBox->text(), QStringLiteral("RWA"));
}

TEST(GalleryTest, TheElementMenuIsOfferedOutsideQuilletProjectsOnly)
{
    for (const bool quillet : {false, true}) {
        GalleryHost h([quillet](ProjectInfo& info) { info.SetInQuilletMode(quillet); });
        const auto type = h.sensor(QStringLiteral("Aa-Melder"));
        Gallery* page = h.open(1);
        QWidget* entry = page->EntryOf(page->SensorsListDetails(), GalleryHost::rowOf(page->SensorsListDetails(), type));
        ASSERT_TRUE(entry);
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), entry->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(entry, &request);
        EXPECT_TRUE(request.isAccepted());
        EXPECT_EQ(page->ElementMenuFlyout()->isVisible(), !quillet) << quillet;
        if (!quillet) {
            // The entries act on the type the menu was opened for.
            const bool added = type->AddedToProject();
            page->ElementMenuFlyout()->findChild<QAction*>(QStringLiteral("HideEntry"))->trigger();
            EXPECT_EQ(type->AddedToProject(), !added);
            page->ElementMenuFlyout()->close();
        }
    }
}

TEST(GalleryTest, ShowingADeletedTypeOfACategoryTurnsOnDeletedTypes)
{
    GalleryHost h;
    const auto category = h.category(QStringLiteral("Aa-Kategorie"));
    const auto type = h.actuator(QStringLiteral("Aa-Klappe"), category);
    type->setHidden(true);
    Gallery* page = h.open(2, std::nullopt, category->ActorCategoryId());
    ASSERT_TRUE(GalleryHost::selected<ActorCategoryVM>(page->CategoryView()));
    EXPECT_FALSE(page->ShowDeletedSwitch()->isEnabled());
    QWidget* details = page->CategoryView()->DetailsContent();
    auto* tile = details->findChild<QToolButton*>(QStringLiteral("Tile"));
    ASSERT_TRUE(tile);
    ASSERT_FALSE(h.gallery()->ViewModel()->ShowDeletedElements());
    tile->menu()->findChild<QAction*>(QStringLiteral("ShowInListEntry"))->trigger();
    GalleryHost::settle();

    EXPECT_EQ(page->ActiveSubPage(), GallerySubPage::ActuatorTypes);
    EXPECT_EQ(page->TheTabView()->currentIndex(), 0);
    EXPECT_TRUE(page->ViewModel()->ShowDeletedElements());
    EXPECT_TRUE(page->ShowDeletedSwitch()->isChecked());
    EXPECT_EQ(GalleryHost::selected<Actortype>(page->ActuatorListDetails()), type);
}

TEST(GalleryTest, CategoriesAreReorderedInTheListOnlyWithoutAFilter)
{
    GalleryHost h;
    const auto mine = h.category(QStringLiteral("Zz-Eigene"));
    h.category(QStringLiteral("Zz-Andere"));
    Gallery* page = h.open(2);
    ListDetailsView* list = page->CategoryView();
    QAbstractItemModel* model = list->ItemsSource();
    const auto categoryAt = [model](int row) {
        return model->index(row, 0).data(CollectionListModel::ItemRole).value<std::shared_ptr<ActorCategoryVM>>()->ActorCategory();
    };
    EXPECT_TRUE(list->CanReorderList());
    const int row = GalleryHost::rowOf(list, [&](const QVariant& v) {
        return v.value<std::shared_ptr<ActorCategoryVM>>()->ActorCategory() == mine;
    });
    ASSERT_GT(row, 0);
    ASSERT_TRUE(model->moveRow(QModelIndex(), row, QModelIndex(), 0));
    EXPECT_EQ(categoryAt(0), mine);
    for (int i = 0; i < model->rowCount(); ++i)
        EXPECT_EQ(categoryAt(i)->SortIndex(), i);
    EXPECT_TRUE(page->EntryOf(list, 0));

    QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("CategoryFilter")), QStringLiteral("Zz"));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_FALSE(list->CanReorderList());
    EXPECT_FALSE(model->moveRow(QModelIndex(), 0, QModelIndex(), 2));
    EXPECT_EQ(categoryAt(0), mine);
    EXPECT_EQ(mine->SortIndex(), 0);
}

TEST(GalleryTest, AReadOnlyProjectChangesNothingFromTheGallery)
{
    GalleryHost h([](ProjectInfo& info) { info.SetFileIsReadOnly(true); });
    const auto type = h.sensor(QStringLiteral("Aa-Melder"));
    type->setAddedToProject(true);
    Gallery* page = h.open(1, type->PlanElementTypeId());
    ListDetailsView* list = page->SensorsListDetails();
    EXPECT_FALSE(page->AddButton()->isEnabled());
    QToolButton* button = addRemoveButton(page, list, GalleryHost::rowOf(list, type));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(detailsButton(list, "DeleteButton")->isEnabled());
    EXPECT_FALSE(list->DetailsContent()->findChild<QCheckBox*>(QStringLiteral("InProjectSwitch"))->isEnabled());
    page->BatchAddToProject(type, false);
    EXPECT_TRUE(type->AddedToProject());
}
