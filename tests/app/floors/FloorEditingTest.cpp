#include "app/floors/FloorEditingFixture.h"

#include "app/floors/DimensionEditor.h"
#include "data/model/Floor.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QListWidget>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QStringList sevenTexts(const FloorEditing& e)
{
    return {e.AddAboveText(), e.AddBelowText(), e.EditSelectedText(), e.ReplacePlanText(), e.DeleteText(),
            e.InsertPlanText(), e.ConvertButtonText()};
}

std::unique_ptr<QMimeData> files(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(path.startsWith(u"http") ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

QSize planSize(const std::shared_ptr<Floor>& floor)
{
    return floor->RawPlan() ? QImage::fromData(floor->RawPlan()->RawData()).size() : QSize();
}

} // namespace

TEST(FloorEditingTest, SubPageChoosesTheTabAndTabsSwapTheTexts)
{
    FloorEditingHost h;
    auto* page = h.open(QStringLiteral("schema"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Selector()->currentIndex(), FloorEditingNavigation::kSchemaTab);
    EXPECT_EQ(h.vm()->CurrentMode(), 1);
    const QStringList schemaTexts = sevenTexts(*h.editing());
    EXPECT_EQ(schemaTexts[0], qtTrId("SchemaEditing_AddFloorAbove_Text"));
    // No schema yet: the empty hint offers one, and releasing the pointer over it adds it.
    EXPECT_TRUE(h.editing()->EmptyHint()->isVisible());
    QTest::mouseClick(h.editing()->EmptyHint(), Qt::LeftButton);
    EXPECT_TRUE(FloorEditingHost::waitFor([&] { return h.vm()->Schema().Count() == 1; }));

    int changes = 0;
    QObject::connect(h.editing(), &FloorEditing::TextsChanged, [&] { ++changes; });
    QTest::mouseClick(page->Selector(), Qt::LeftButton, {}, page->Selector()->tabRect(0).center());
    EXPECT_EQ(h.vm()->CurrentMode(), 0);
    EXPECT_EQ(changes, 1);
    const QStringList floorTexts = sevenTexts(*h.editing());
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(floorTexts[i], schemaTexts[i]) << i;
    EXPECT_EQ(h.editing()->AddAboveButton()->text(), qtTrId("FloorEditing_AddFloorAbove_Text"));
    EXPECT_EQ(h.editing()->DeleteButton()->text(), qtTrId("FloorEditing_Delete_ButtonText"));
    // Clicking the selected tab again changes nothing.
    QTest::mouseClick(page->Selector(), Qt::LeftButton, {}, page->Selector()->tabRect(0).center());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(h.vm()->Parent()->SelectedFloor()->FloorType(), FloorType::NormalFloor);
}

TEST(FloorEditingTest, QuilletProjectsHaveNoSchemaTab)
{
    FloorEditingHost h([](ProjectInfo& info) { info.SetInQuilletMode(true); });
    auto* page = h.open(QStringLiteral("schema"));
    EXPECT_FALSE(page->Selector()->isTabVisible(FloorEditingNavigation::kSchemaTab));
    EXPECT_EQ(h.vm()->CurrentMode(), 0);
}

TEST(FloorEditingTest, PickerOffersPdfAndPngOnly)
{
    FloorEditingHost h;
    h.open();
    const auto floor = h.visual()->SelectedFloor();
    h.pickers->answers.push_back(std::nullopt);
    h.editing()->InsertPlanButton()->click();
    FloorEditingHost::settle();
    ASSERT_EQ(h.pickers->requests.size(), 1u);
    EXPECT_EQ(h.pickers->requests[0].openExtensions, (QStringList{".pdf", ".png"}));
    EXPECT_FALSE(floor->PlanHash().has_value());
    EXPECT_EQ(h.tracked(QStringLiteral("ImportBackground")), 0);

    h.pickers->answers.push_back(h.writePng(QStringLiteral("plan.png"), QSize(40, 30)));
    runSync(h.editing()->AddPlanFromPicker());
    EXPECT_TRUE(FloorEditingHost::waitFor([&] { return planSize(floor) == QSize(40, 30); }));
    EXPECT_EQ(h.tracked(QStringLiteral("ImportBackground")), 1);
}

TEST(FloorEditingTest, APlanButtonTakingADragSaysWhatTheDropDoes)
{
    FloorEditingHost h;
    h.open();
    auto* e = h.editing();
    const auto floor = h.visual()->SelectedFloor();
    QPushButton* button = e->InsertPlanButton();
    const QPoint at = button->rect().center();
    const auto dragOver = [&](QMimeData* data) {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &enter);
        return enter.isAccepted();
    };
    EXPECT_EQ(e->DragCaption()->text(), qtTrId("FloorEditing_DragCaption"));
    EXPECT_FALSE(e->DragCaption()->isVisibleTo(e));

    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("EG"));
    EXPECT_FALSE(dragOver(text.get()));
    EXPECT_FALSE(e->DragCaption()->isVisibleTo(e));

    auto file = files({h.writePng(QStringLiteral("plan.png"), QSize(40, 30))});
    EXPECT_TRUE(dragOver(file.get()));
    EXPECT_TRUE(e->DragCaption()->isVisibleTo(e));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_FALSE(e->DragCaption()->isVisibleTo(e));

    EXPECT_TRUE(dragOver(file.get()));
    QDropEvent drop(QPointF(at), Qt::CopyAction, file.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &drop);
    EXPECT_FALSE(e->DragCaption()->isVisibleTo(e));
    EXPECT_TRUE(FloorEditingHost::waitFor([&] { return planSize(floor) == QSize(40, 30); }));
}

TEST(FloorEditingTest, DropsTakeTheFirstFileOrABitmap)
{
    FloorEditingHost h;
    h.open();
    auto* e = h.editing();
    const auto floor = h.visual()->SelectedFloor();
    const QString first = h.writePng(QStringLiteral("first.png"), QSize(40, 30));
    const QString second = h.writePng(QStringLiteral("second.png"), QSize(50, 50));

    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("EG"));
    EXPECT_FALSE(e->AcceptsDrop(text.get()));

    // A folder first, or a remote address, is no plan.
    for (const QStringList& ignored : {QStringList{h.dir.path(), first}, QStringList{QStringLiteral("https://example.org/a.png")}}) {
        auto data = files(ignored);
        runSync(e->DropOnPlanButton(data.get()));
        EXPECT_FALSE(floor->PlanHash().has_value());
    }
    EXPECT_TRUE(h.boxes()->boxes.empty());

    auto three = files({first, second, second});
    ASSERT_TRUE(e->AcceptsDrop(three.get()));
    runSync(e->DropOnPlanButton(three.get()));
    EXPECT_TRUE(FloorEditingHost::waitFor([&] { return planSize(floor) == QSize(40, 30); }));

    // A dropped bitmap is imported as PNG.
    runSync(h.vm()->AddFloorAsync());
    const auto other = h.visual()->SelectedFloor();
    auto bitmap = std::make_unique<QMimeData>();
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::gray);
    bitmap->setImageData(image);
    runSync(e->DropOnPlanButton(bitmap.get()));
    EXPECT_TRUE(FloorEditingHost::waitFor([&] { return planSize(other) == QSize(64, 48); }));
}

TEST(FloorEditingTest, BitmapThatIsNoImageGetsOneMessage)
{
    FloorEditingHost h;
    h.open();
    const auto floor = h.visual()->SelectedFloor();
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("application/x-qt-image"), QByteArray("not a picture"));
    runSync(h.editing()->DropOnPlanButton(data.get()));
    FloorEditingHost::settle();
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_EQ(h.boxes()->boxes[0].message, qtTrId("FloorEditing_ImageLoadError_Text"));
    EXPECT_FALSE(floor->PlanHash().has_value());
}

TEST(FloorEditingTest, DeleteAnsweredWithCancelChangesNothing)
{
    FloorEditingHost h;
    h.open();
    runSync(h.vm()->AddFloorAsync());
    const int before = int(h.floors()->AllFloors().size());
    h.boxes()->answers.push_back(MessageBoxResult::Cancel);
    runSync(h.editing()->DeleteSelected());
    EXPECT_EQ(int(h.floors()->AllFloors().size()), before);
    ASSERT_EQ(h.boxes()->boxes.size(), 1u);
    EXPECT_EQ(h.boxes()->boxes[0].message, qtTrId("FloorEditing_DeleteConfirm_Text"));
    EXPECT_EQ(h.boxes()->boxes[0].primary, qtTrId("FloorEditing_DeleteConfirm_OkButton_Text"));

    h.boxes()->answers.push_back(MessageBoxResult::OK);
    runSync(h.editing()->DeleteSelected());
    EXPECT_EQ(int(h.floors()->AllFloors().size()), before - 1);
}

TEST(FloorEditingTest, LockIsRememberedPerMode)
{
    FloorEditingHost h;
    auto* page = h.open();
    auto* lock = h.editing()->Dimensions()->LockButton();
    h.visual()->SelectedFloor()->SetPaperSizeMM(QVector2D(420, 297));
    FloorEditingHost::settle();
    ASSERT_TRUE(lock->isEnabled());
    lock->click();
    EXPECT_TRUE(h.vm()->IsLockButtonChecked());

    runSync(h.vm()->AddSchemaAsync());  // a schema to switch to
    h.visual()->SelectedFloor()->SetPaperSizeMM(QVector2D(420, 297));
    const auto mode = [&](int tab) {
        page->SetSelectorSelectedItem(tab);
        FloorEditingHost::settle();
        return h.vm()->IsLockButtonChecked();
    };
    EXPECT_TRUE(mode(FloorEditingNavigation::kSchemaTab));  // nothing stored for schemas: the lock stays
    h.editing()->Dimensions()->LockButton()->click();
    EXPECT_FALSE(h.vm()->IsLockButtonChecked());
    EXPECT_TRUE(mode(FloorEditingNavigation::kFloorTab));
    EXPECT_FALSE(mode(FloorEditingNavigation::kSchemaTab));
    EXPECT_EQ(h.states->intOf(QStringLiteral("floorlockbuttonenabled_IsLockButtonChecked")), 1);
}

TEST(FloorEditingTest, ViewerModeDisablesEveryInput)
{
    FloorEditingHost h([](ProjectInfo& info) { info.SetInViewerMode(true); });
    h.open();
    auto* e = h.editing();
    EXPECT_FALSE(e->NameBox()->isEnabled());
    EXPECT_FALSE(e->DeleteButton()->isEnabled());
    EXPECT_FALSE(e->InsertPlanButton()->isEnabled());
    EXPECT_FALSE(e->ReplacePlanButton()->isEnabled());
    EXPECT_EQ(e->List()->dragDropMode(), QAbstractItemView::NoDragDrop);
    auto data = files({h.writePng(QStringLiteral("p.png"), QSize(20, 20))});
    EXPECT_FALSE(e->AcceptsDrop(data.get()));
    runSync(e->DropOnPlanButton(data.get()));
    FloorEditingHost::settle();
    EXPECT_FALSE(h.visual()->SelectedFloor()->PlanHash().has_value());
}

TEST(FloorEditingTest, NameBoxAndListReorderWriteThrough)
{
    FloorEditingHost h;
    h.open();
    runSync(h.vm()->AddFloorAsync());
    FloorEditingHost::settle();
    auto* e = h.editing();
    QTest::keyClicks(e->NameBox(), QStringLiteral("X"));
    const auto second = h.visual()->SelectedFloor();
    EXPECT_TRUE(second->ShortName().endsWith(u'X'));
    ASSERT_EQ(e->List()->count(), 2);
    e->MoveEntry(1, 0);
    FloorEditingHost::settle();
    EXPECT_EQ(h.vm()->Floors().at(0)->Floor(), second);
    EXPECT_EQ(second->SortIndex(), 1);
    EXPECT_TRUE(e->List()->item(0)->text().startsWith(second->ShortName()));
}
