#include "app/services/AppDataThumbnailCache.h"

#include "common/TestSupport.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::runSync;

namespace {

VanrikImagePtr colourPlan(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_shared<const VanrikImage>(bytes);
}

} // namespace

TEST(AppDataThumbnailCacheTest, MakesGreyPicturesOnceAndKeepsThemAsFiles)
{
    QTemporaryDir data;
    AppDataThumbnailCache cache(data.path());
    EXPECT_THROW(cache.GetThumbnailImmediately(QStringLiteral("abc")), InvalidOperationError);
    EXPECT_FALSE(runSync(cache.AddAsync(QString(), colourPlan(10, 10))));
    EXPECT_FALSE(QFile::exists(cache.CacheFolder()));

    ASSERT_TRUE(runSync(cache.AddAsync(QStringLiteral("abc"), colourPlan(600, 600))));
    const QString file = cache.CacheFolder() + QStringLiteral("/abc.png");
    ASSERT_TRUE(QFile::exists(file));
    const QImage thumbnail = QImage::fromData(cache.GetThumbnailImmediately(QStringLiteral("abc"))->RawData());
    EXPECT_EQ(thumbnail.size(), QSize(300, 200));
    const QColor pixel = thumbnail.pixelColor(150, 100);
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());
    EXPECT_EQ(cache.GetThumbnailImmediately(QStringLiteral("other")), nullptr);

    // From memory: the file is not consulted again.
    QFile::remove(file);
    EXPECT_TRUE(runSync(cache.AddAsync(QStringLiteral("abc"), colourPlan(600, 600))));
    EXPECT_FALSE(QFile::exists(file));

    cache.Dispose();
    cache.Dispose();
    EXPECT_FALSE(runSync(cache.AddAsync(QStringLiteral("new"), colourPlan(10, 10))));
}

TEST(AppDataThumbnailCacheTest, ExistingFileIsTakenAsItIs)
{
    QTemporaryDir data;
    {
        AppDataThumbnailCache first(data.path());
        runSync(first.Initialize());
        QFile file(first.CacheFolder() + QStringLiteral("/known.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not even a picture");
    }
    AppDataThumbnailCache cache(data.path());
    EXPECT_TRUE(runSync(cache.AddAsync(QStringLiteral("known"), colourPlan(10, 10))));
    EXPECT_EQ(cache.GetThumbnailImmediately(QStringLiteral("known"))->RawData(), QByteArray("not even a picture"));

    // A raster that is no image gets no picture and no file.
    EXPECT_FALSE(runSync(cache.AddAsync(QStringLiteral("text"),
                                        std::make_shared<const VanrikImage>(QByteArray("just text")))));
    EXPECT_FALSE(QFile::exists(cache.CacheFolder() + QStringLiteral("/text.png")));
}
