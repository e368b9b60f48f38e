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

// Keys are plan hashes: 32 lower-case hexadecimal digits.
const QString kAbc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
const QString kKnown = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kText = QStringLiteral("fedcba9876543210fedcba9876543210");

} // namespace

TEST(AppDataThumbnailCacheTest, MakesGreyPicturesOnceAndKeepsThemAsFiles)
{
    QTemporaryDir data;
    AppDataThumbnailCache cache(data.path());
    EXPECT_THROW(cache.GetThumbnailImmediately(kAbc), InvalidOperationError);
    EXPECT_FALSE(runSync(cache.AddAsync(QString(), colourPlan(10, 10))));
    EXPECT_FALSE(QFile::exists(cache.CacheFolder()));

    ASSERT_TRUE(runSync(cache.AddAsync(kAbc, colourPlan(600, 600))));
    const QString file = cache.CacheFolder() + u'/' + kAbc + QStringLiteral(".png");
    ASSERT_TRUE(QFile::exists(file));
    const QImage thumbnail = QImage::fromData(cache.GetThumbnailImmediately(kAbc)->RawData());
    EXPECT_EQ(thumbnail.size(), QSize(300, 200));
    const QColor pixel = thumbnail.pixelColor(150, 100);
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());
    EXPECT_EQ(cache.GetThumbnailImmediately(QStringLiteral("other")), nullptr);

    // From memory: the file is not consulted again.
    QFile::remove(file);
    EXPECT_TRUE(runSync(cache.AddAsync(kAbc, colourPlan(600, 600))));
    EXPECT_FALSE(QFile::exists(file));

    cache.Dispose();
    cache.Dispose();
    EXPECT_FALSE(runSync(cache.AddAsync(kKnown, colourPlan(10, 10))));
}

TEST(AppDataThumbnailCacheTest, ExistingFileIsTakenAsItIsUnlessItDoesNotDecode)
{
    QTemporaryDir data;
    const QByteArray foreign = colourPlan(7, 5)->RawData();
    {
        AppDataThumbnailCache first(data.path());
        runSync(first.Initialize());
        QFile file(first.CacheFolder() + u'/' + kKnown + QStringLiteral(".png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(foreign);
        QFile broken(first.CacheFolder() + u'/' + kAbc + QStringLiteral(".png"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not even a picture");
    }
    AppDataThumbnailCache cache(data.path());
    EXPECT_TRUE(runSync(cache.AddAsync(kKnown, colourPlan(10, 10))));
    EXPECT_EQ(cache.GetThumbnailImmediately(kKnown)->RawData(), foreign);

    // A file that does not decode is made again, in memory and on disk.
    EXPECT_TRUE(runSync(cache.AddAsync(kAbc, colourPlan(600, 600))));
    EXPECT_EQ(QImage::fromData(cache.GetThumbnailImmediately(kAbc)->RawData()).size(), QSize(300, 200));
    QFile remade(cache.CacheFolder() + u'/' + kAbc + QStringLiteral(".png"));
    ASSERT_TRUE(remade.open(QIODevice::ReadOnly));
    EXPECT_EQ(remade.readAll(), cache.GetThumbnailImmediately(kAbc)->RawData());

    // A raster that is no image gets no picture and no file.
    EXPECT_FALSE(runSync(cache.AddAsync(kText,
                                        std::make_shared<const VanrikImage>(QByteArray("just text")))));
    EXPECT_FALSE(QFile::exists(cache.CacheFolder() + u'/' + kText + QStringLiteral(".png")));
}

TEST(AppDataThumbnailCacheTest, KeysOtherThanAPlanHashTouchNoFile)
{
    QTemporaryDir data;
    const QString outside = data.filePath(QStringLiteral("x.png"));
    const QString keys[] = {
        QStringLiteral("../../x"),
        QStringLiteral("../x"),
        QStringLiteral("/tmp/x"),
        QStringLiteral("900150983CD24FB0D6963F7D28E17F72"),   // upper case
        QStringLiteral("900150983cd24fb0d6963f7d28e17f7"),    // 31 digits
        QStringLiteral("900150983cd24fb0d6963f7d28e17f723"),  // 33 digits
        QStringLiteral("900150983cd24fb0d6963f7d28e17f7g"),   // not hexadecimal
        QStringLiteral("900150983cd24fb0/../3f7d28e17f72a"), // a folder inside
        QString::fromUtf8("900150983cd24fb0d6963f7d28e17f7\u0661"), // a digit of another script
    };
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        AppDataThumbnailCache cache(data.path());
        EXPECT_FALSE(runSync(cache.AddAsync(key, colourPlan(600, 600))));
        EXPECT_FALSE(cache.Contains(key));
        // Not even the folder is made.
        EXPECT_FALSE(QFile::exists(cache.CacheFolder()));
        EXPECT_FALSE(QFile::exists(outside));
    }
    // Bytes left under such a name are never read either.
    AppDataThumbnailCache cache(data.path());
    runSync(cache.Initialize());
    QFile planted(cache.CacheFolder() + QStringLiteral("/Planted.png"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("planted");
    planted.close();
    EXPECT_FALSE(runSync(cache.AddAsync(QStringLiteral("Planted"), colourPlan(10, 10))));
    EXPECT_EQ(cache.GetThumbnailImmediately(QStringLiteral("Planted")), nullptr);
}

TEST(AppDataThumbnailCacheTest, ThumbnailsOfAnySourceAreThe300By200GreyPicture)
{
    QTemporaryDir data;
    AppDataThumbnailCache cache(data.path());
    QImage wide(3000, 1000, QImage::Format_RGB32);
    wide.fill(QColor(30, 160, 90));
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    wide.save(&out, "JPEG");
    ASSERT_TRUE(runSync(cache.AddAsync(kText, std::make_shared<const VanrikImage>(jpeg))));
    const QImage thumbnail = QImage::fromData(cache.GetThumbnailImmediately(kText)->RawData());
    EXPECT_EQ(thumbnail.size(), QSize(300, 200));
    // One colour stays one grey all over, edges included: the filter's weights add up to one.
    const int grey = qRound(0.2126 * 30 + 0.7152 * 160 + 0.0722 * 90);
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)}) {
        const QColor pixel = thumbnail.pixelColor(at);
        EXPECT_NEAR(pixel.red(), grey, 3);
        EXPECT_EQ(pixel.red(), pixel.blue());
    }
}
