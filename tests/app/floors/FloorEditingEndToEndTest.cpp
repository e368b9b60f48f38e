#include "app/floors/FloorEditingFixture.h"

#include "app/floors/FloorSizeComparator.h"
#include "app/floors/FloorSelector.h"
#include "app/floors/FloorTile.h"
#include "app/floors/PdfPageSelector.h"
#include "app/WindowEvidence.h"
#include "data/database/IFloorDatabaseService.h"
#include "data/model/Floor.h"
#include "data/viewmodel/floors/PdfPageSelectorViewModel.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPdfDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Drags the data over the widget and drops it there, as the window system delivers it.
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

} // namespace

TEST(FloorEditingEndToEndTest, PdfPageDroppedChosenTurnedAndImported)
{
    FloorEditingHost h;
    h.open();
    // OG gets a plan first, so the comparison has something to show.
    runSync(h.vm()->AddFloorAsync());
    ASSERT_EQ(h.vm()->Floors().Count(), 2);
    const auto eg = h.vm()->Floors().at(0)->Floor();
    const auto og = h.vm()->Floors().at(1)->Floor();
    h.visual()->SetSelectedFloor(og);
    h.pickers->answers.push_back(h.writePng(QStringLiteral("og.png"), QSize(420, 297)));
    runSync(h.editing()->AddPlanFromPicker());
    ASSERT_TRUE(FloorEditingHost::waitFor([&] { return og->PlanHash().has_value() && !og->IsLoading(); }));
    og->SetPaperSizeMM(QVector2D(420, 297));
    h.visual()->SetSelectedFloor(eg);
    FloorEditingHost::settle();
    saveEvidence(h.window.get(), QStringLiteral("floor-editing.png"));

    const QString pdf = h.writePdf(QStringLiteral("Grundriss.pdf"), {QSizeF(210, 297), QSizeF(420, 297), QSizeF(210, 297)});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(pdf)});
    ASSERT_TRUE(dropOn(h.editing()->InsertPlanButton(), &data));

    PdfPageSelector* selector = nullptr;
    ASSERT_TRUE(FloorEditingHost::waitFor([&] {
        selector = qobject_cast<PdfPageSelector*>(h.window->ContentFrame()->Content());
        return selector && selector->ViewModel()->PageCount() == 3 && !selector->ViewModel()->IsLoadingPages() &&
               !selector->ViewModel()->IsLoadingPreview();
    }));
    EXPECT_EQ(h.window->windowTitle(), selector->ViewModel()->WindowTitle());

    // Page 2, turned right once.
    QListWidget* list = selector->PageList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(selector->ViewModel()->SelectedPageIndex(), 1);
    selector->RotateRightButton()->click();
    ASSERT_TRUE(FloorEditingHost::waitFor([&] { return !selector->ViewModel()->IsLoadingPreview(); }));
    EXPECT_EQ(selector->ViewModel()->SelectedPageSizeText(), QString::fromUtf8("297 × 420 mm"));
    EXPECT_FALSE(selector->Preview()->pixmap().isNull());
    FloorEditingHost::settle();
    saveEvidence(h.window.get(), QStringLiteral("pdf-page-selector.png"));

    // The strip beside the plan shows the import on the floor's tile.
    QWidget page;
    page.resize(1000, 600);
    auto* strip = new FloorSelector(&page);
    strip->setGeometry(0, 0, 240, 600);
    page.show();
    FloorEditingHost::settle();
    FloorTile* tile = strip->FloorTiles().front();
    ASSERT_EQ(tile->Entry()->Floor(), eg);
    bool sawLoading = false;
    bool sawProgress = false;
    ScopedConnection loading = eg->PropertyChanged.connect([&](const QString& name) {
        if (name == Floor::IsLoadingProperty && eg->IsLoading()) {
            sawLoading = true;
            sawProgress = strip->FloorTiles().front()->Progress()->isVisibleTo(strip->FloorTiles().front());
        }
    });
    selector->ConfirmButton()->click();
    ASSERT_TRUE(FloorEditingHost::waitFor([&] { return eg->PlanHash().has_value() && !eg->IsLoading(); }));
    EXPECT_TRUE(sawLoading);
    EXPECT_TRUE(sawProgress);
    ASSERT_TRUE(FloorEditingHost::waitFor([&] {
        tile = strip->FloorTiles().front();
        return !tile->Thumbnail()->pixmap().isNull() && !tile->Progress()->isVisibleTo(tile);
    }));
    saveEvidence(strip, QStringLiteral("floor-strip.png"));
    // Back on the floor editing page, still on the floors.
    ASSERT_TRUE(h.navigation());
    EXPECT_EQ(h.vm()->CurrentMode(), 0);
    FloorEditingHost::settle();
    saveEvidence(h.window.get(), QStringLiteral("floor-editing-after-import.png"));

    h.reopen();
    const auto floor = h.vm()->Floors().at(0)->Floor();
    EXPECT_TRUE(floor->PlanHash().has_value());
    EXPECT_EQ(floor->PaperSizeMM(), QVector2D(297, 420));
    const auto floorData = get<IFloorDatabaseService>(*h.scope);
    const auto background = runSync(floorData->LoadBackground(floor.get()));
    ASSERT_TRUE(background.has_value());
    const QImage raster = QImage::fromData(*background);
    EXPECT_GT(raster.height(), raster.width());
    const auto stored = runSync(floorData->LoadPDF(floor.get()));
    ASSERT_TRUE(stored.has_value());
    QByteArray bytes = *stored;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument onePage;
    onePage.load(&buffer);
    EXPECT_EQ(onePage.pageCount(), 1);
}
