#include "app/floors/FloorTile.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PictureDecoder.h"
#include "data/model/Sensor.h"
#include "data/service/IThumbnailCache.h"
#include "data/viewmodel/FloorSelectorFixture.h"

#include <QBuffer>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::ProjectModel;
using vanrik::test::runSync;

TEST(FloorTileTest, TheThumbnailIsDecodedOnceWhileTheSelectionsCountsChange)
{
    auto thumbnails = std::make_shared<test::MemoryThumbnails>();
    thumbnails->initialized = true;
    test::FloorSelector f(nullptr, thumbnails);
    QImage plan(40, 30, QImage::Format_RGB32);
    plan.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    plan.save(&buffer, "PNG");
    runSync(f.editor->eg->SetBackgroundImage(bytes));
    ProjectModel::settle();
    FloorViewModelPtr eg;
    for (const auto& entry : f.vm->Floors())
        if (entry->Floor() == f.editor->eg)
            eg = entry;
    ASSERT_TRUE(eg);
    (void)eg->Thumbnail();
    ProjectModel::settle();
    ASSERT_TRUE(eg->Thumbnail());

    FloorTile tile(eg);
    ASSERT_FALSE(tile.Thumbnail()->pixmap().isNull());
    const qint64 decoded = PictureDecoder::DecodeCount();
    auto sensor = std::dynamic_pointer_cast<Sensor>(f.editor->place(f.editor->smoke, QVector2D(10, 10)));
    auto damper = std::dynamic_pointer_cast<Actor>(f.editor->place(f.editor->damper, QVector2D(20, 20)));
    sensor->RelatedElements().Clear();
    sensor->AddRelatedElements({damper});
    for (const std::shared_ptr<ISelectable>& next : std::vector<std::shared_ptr<ISelectable>>{sensor, damper, nullptr}) {
        f.editor->selection->SetSelectedElement(next);
        ProjectModel::settle();
    }
    f.editor->visual->SetSelectedFloor(f.editor->og);
    EXPECT_EQ(PictureDecoder::DecodeCount(), decoded);
    EXPECT_FALSE(tile.Thumbnail()->pixmap().isNull());
    EXPECT_EQ(tile.BorderThickness(), 1);
}
