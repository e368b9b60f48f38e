#include "app/controls/PickerTestHost.h"
#include "app/properties/PrimaryPictureLabel.h"
#include "app/controls/ShownPictureCache.h"
#include "common/HeldThreadPool.h"
#include "common/TestSupport.h"
#include "common/WaitUntil.h"
#include "data/model/PictureDecoder.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

VanrikImagePtr photo(QSize size)
{
    return std::make_shared<const VanrikImage>(PickerTestHost::encoded(size, "PNG", QColor(30, 140, 90)));
}

} // namespace

// A picture asked for by many is decoded once, on a worker, for its box; a new value of the same stored bytes is
// the same picture.
TEST(ShownPictureCacheTest, DecodesEachPictureOnceOnAWorkerForItsBox)
{
    ShownPictureCache cache;
    const VanrikImagePtr image = photo(QSize(1200, 800));
    const qint64 before = PictureDecoder::DecodeCount();
    QImage first;
    QImage second;
    {
        HeldThreadPool held;
        auto a = cache.Get(image, QSize(120, 120));
        auto b = cache.Get(std::make_shared<const VanrikImage>(image->RawData()), QSize(120, 120));
        settle();
        // The interface thread handed the work over and went on.
        EXPECT_TRUE(cache.Peek(image, QSize(120, 120)).isNull());
        EXPECT_EQ(PictureDecoder::DecodeCount(), before);
        held.Release();
        first = runSync(std::move(a));
        second = runSync(std::move(b));
    }
    EXPECT_EQ(first.size(), QSize(120, 80));
    EXPECT_EQ(second.size(), QSize(120, 80));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
    EXPECT_EQ(cache.Peek(image, QSize(120, 120)).size(), QSize(120, 80));
    EXPECT_EQ(runSync(cache.Get(image, QSize(120, 120))).size(), QSize(120, 80));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
    // Another box is another picture.
    EXPECT_EQ(runSync(cache.Get(image, QSize(30, 30))).size(), QSize(30, 20));
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 2);
    EXPECT_TRUE(runSync(cache.Get(std::make_shared<const VanrikImage>(QByteArray("no picture")), QSize(30, 30))).isNull());
}

// The label shows nothing until its picture is decoded, then the picture within its box; the same bytes again
// cost nothing.
TEST(ShownPictureCacheTest, PrimaryPictureLabelShowsThePictureOnceDecoded)
{
    PrimaryPictureLabel label(QSize(240, 160));
    const VanrikImagePtr image = photo(QSize(2000, 1000));
    const qint64 before = PictureDecoder::DecodeCount();
    {
        HeldThreadPool held;
        label.SetPicture(image);
        settle();
        EXPECT_TRUE(label.pixmap().isNull());
    }
    ASSERT_TRUE(waitUntil([&] { return !label.pixmap().isNull(); }));
    EXPECT_EQ(label.pixmap().deviceIndependentSize().toSize(), QSize(240, 120));
    for (int i = 0; i < 5; ++i)
        label.SetPicture(std::make_shared<const VanrikImage>(image->RawData()));
    settle();
    EXPECT_EQ(PictureDecoder::DecodeCount(), before + 1);
    label.SetPicture(nullptr);
    EXPECT_TRUE(label.pixmap().isNull());
}
