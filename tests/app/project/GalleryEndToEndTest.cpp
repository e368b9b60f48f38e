// The sidebar header holds a QPointer to a menu it only declares.
#include <QMenu>

#include "app/controls/WidgetEvidence.h"
#include "app/gallery/GalleryFixture.h"

#include "app/project/Sidebar.h"
#include "data/viewmodel/gallery/CreatePlanElementVM.h"
#include "data/viewmodel/project/VisualModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

// The planner opens the gallery, makes an actuator type with a picked picture in the editor, sees it in the
// gallery and the sidebar, and finds it in the project file after opening it again.
TEST(GalleryEndToEndTest, AnActuatorTypeMadeInTheEditorIsListedAndStored)
{
    GalleryHost h;
    const auto category = h.category(QStringLiteral("Entrauchung"));
    Gallery* page = h.open(0);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->ActuatorListDetails());
    EXPECT_TRUE(saveEvidence(*h.window, QStringLiteral("gallery-actuators")));

    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.editor() != nullptr; }));
    CreatePlanElement* editor = h.editor();
    EXPECT_TRUE(editor->ActuatorKind()->isChecked());
    EXPECT_TRUE(editor->BackButton()->isVisible());
    QTest::keyClicks(editor->NameBox(), QStringLiteral("Rauchabzugsklappe"));
    QTest::keyClicks(editor->AbbreviationBox(), QStringLiteral("RAK"));
    editor->CategoryBox()->setCurrentIndex(editor->CategoryBox()->findText(QStringLiteral("Entrauchung")));
    h.pickers->answers = {h.writePng(QStringLiteral("rak.png"), QSize(240, 240), QColor(0, 120, 60))};
    QTest::mouseClick(editor->PickImageButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return editor->ViewModel()->PreviewImage() != nullptr; }));
    GalleryHost::settle();
    EXPECT_TRUE(saveEvidence(*h.window, QStringLiteral("gallery-editor")));

    QTest::mouseClick(editor->SaveButton(), Qt::LeftButton);
    ASSERT_TRUE(GalleryHost::waitFor([&] { return h.gallery() != nullptr; }));
    page = h.gallery();
    GalleryHost::settle();
    const auto made = std::dynamic_pointer_cast<Actortype>(h.types()->GetTypeByName(QStringLiteral("Rauchabzugsklappe"), false, true));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->AddedToProject());
    EXPECT_EQ(made->ActorCategory(), category);
    const int row = GalleryHost::rowOf(page->ActuatorListDetails(), made);
    ASSERT_GE(row, 0);
    page->ActuatorListDetails()->SetSelectedItem(page->ActuatorListDetails()->ItemsSource()->index(row, 0));
    page->ActuatorListDetails()->TheListView()->scrollTo(page->ActuatorListDetails()->ItemsSource()->index(row, 0));
    GalleryHost::settle();
    auto* symbol = page->ActuatorListDetails()->DetailsContent()->findChild<QLabel*>(QStringLiteral("Symbol"));
    ASSERT_TRUE(symbol);
    EXPECT_FALSE(symbol->pixmap().isNull());
    EXPECT_TRUE(saveEvidence(*h.window, QStringLiteral("gallery-new-actuator")));

    // The project page's sidebar offers it among the actuator types.
    {
        const auto visual = get<VisualModel>(*h.scope);
        Sidebar sidebar(h.scope.get(), visual);
        sidebar.resize(320, 900);
        sidebar.show();
        visual->SetTabState(TabState::InsertActor);
        EXPECT_TRUE(GalleryHost::waitFor([&] { return sidebar.TypeItem(made) != nullptr; }));
        GalleryHost::settle();
        EXPECT_TRUE(saveEvidence(sidebar, QStringLiteral("gallery-sidebar")));
    }

    // The category sub-page lists it among the category's types.
    page->NavigateToCategory(category);
    GalleryHost::settle();
    EXPECT_TRUE(page->CategoryView()->DetailsContent()->findChild<QWidget*>(QStringLiteral("Tile")));
    EXPECT_TRUE(saveEvidence(*h.window, QStringLiteral("gallery-category")));

    h.reopen();
    const auto stored = std::dynamic_pointer_cast<Actortype>(h.types()->GetTypeByName(QStringLiteral("Rauchabzugsklappe"), false, true));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->AddedToProject());
    EXPECT_EQ(stored->Abbreviation(), QStringLiteral("RAK"));
    ASSERT_TRUE(stored->ActorCategory());
    EXPECT_EQ(stored->ActorCategory()->Name(), QStringLiteral("Entrauchung"));
    ASSERT_TRUE(stored->Icon());
    EXPECT_EQ(QImage::fromData(stored->Icon()->GetRawData()).size(), QSize(120, 120));
    page = h.open(0, stored->PlanElementTypeId());
    ASSERT_TRUE(page);
    EXPECT_EQ(GalleryHost::selected<Actortype>(page->ActuatorListDetails()), stored);
    EXPECT_TRUE(saveEvidence(*h.window, QStringLiteral("gallery-after-reopen")));
}
