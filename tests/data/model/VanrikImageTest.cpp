#include "data/model/VanrikImage.h"
#include "data/model/VanrikImageExtensions.h"
#include "utility/Errors.h"

#include "common/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace vanrik;

TEST(VanrikImageTest, KeepsBytesAndRefusesMissingArray)
{
    const QByteArray bytes("\x89PNG\r\n", 6);
    VanrikImage image(bytes);
    EXPECT_EQ(image.RawData().constData(), bytes.constData());  // not copied
    EXPECT_EQ(&image.GetRawData(), &image.RawData());
    EXPECT_THROW(VanrikImage{QByteArray()}, ArgumentNullError);
    EXPECT_EQ(VanrikImage(QByteArray("", 0)).RawData().size(), 0);
}

TEST(VanrikImageTest, MimeGuessAndDataUrl)
{
    struct Case { QByteArray bytes; NText strict; QString loose; const char* urlPrefix; };
    const Case cases[] = {
        {QByteArray("xPNG", 4), QStringLiteral("image/png"), QStringLiteral("image/png"), "data:image/png;base64,"},
        {QByteArray("\xFF\xD8\xFF", 3), QStringLiteral("image/jpeg"), QStringLiteral("image/jpeg"), "data:image/jpeg;base64,"},
        {QByteArray("GIF89a", 6), std::nullopt, QStringLiteral("image/jpeg"), "data:image/jpeg;base64,"},
        {QByteArray("PNG", 3), std::nullopt, QStringLiteral("image/jpeg"), "data:image/jpeg;base64,"},
    };
    for (const auto& k : cases) {
        VanrikImage image(k.bytes);
        EXPECT_EQ(image.GetMimeTypeGuess(true), k.strict);
        EXPECT_EQ(image.GetMimeTypeGuess(false), NText(k.loose));
        EXPECT_TRUE(image.GetAsDataUrl().startsWith(QLatin1String(k.urlPrefix)));
    }
    EXPECT_EQ(VanrikImage(QByteArray("\xFF\xD8\xFF", 3)).GetAsDataUrl(), QStringLiteral("data:image/jpeg;base64,/9j/"));
}

namespace {

std::shared_ptr<VanrikImage> encoded(int w, int h, const char* format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::make_shared<VanrikImage>(bytes);
}

QSize sizeOf(const VanrikImagePtr& image)
{
    QImage decoded;
    decoded.loadFromData(image->GetRawData());
    return decoded.size();
}

} // namespace

TEST(VanrikImageTest, GetResizedArgumentsAndSizes)
{
    const auto image = encoded(240, 120, "PNG");
    try {
        VanrikImageExtensions::GetResized(image, 0, 0);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("width and height can not be 0 at the same time"));
    }
    for (const auto& [w, h] : {std::pair{0, -1}, std::pair{-1, 10}}) {
        try {
            VanrikImageExtensions::GetResized(image, w, h);
            FAIL();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("width and height must be 0 or positive"));
        }
    }

    struct Case { int w, h, askW, askH; QSize expected; };
    const Case cases[] = {
        {240, 120, 120, 120, {120, 120}},  // stretched
        {240, 120, 60, 0, {60, 30}},
        {90, 61, 45, 0, {45, 30}},         // 30.5 rounds to the even 30
        {100, 1, 10, 0, {10, 1}},          // never below 1
    };
    for (const auto& c : cases) {
        const auto resized = VanrikImageExtensions::GetResized(encoded(c.w, c.h, "PNG"), c.askW, c.askH);
        ASSERT_TRUE(resized);
        EXPECT_EQ(sizeOf(resized), c.expected) << c.w << "x" << c.h;
        EXPECT_TRUE(VanrikImage::IsPngData(resized->GetRawData()));
    }
}

TEST(VanrikImageTest, GetResizedKeepsAFittingImageAndRefusesUnknownBytes)
{
    const auto jpeg = encoded(120, 80, "JPEG");
    for (const auto& [w, h] : {std::pair{120, 0}, std::pair{0, 80}, std::pair{120, 80}})
        EXPECT_EQ(VanrikImageExtensions::GetResized(jpeg, w, h).get(), jpeg.get());
    const auto resized = VanrikImageExtensions::GetResized(jpeg, 60, 0);
    EXPECT_TRUE(VanrikImage::IsPngData(resized->GetRawData()));
    const QColor centre = QImage::fromData(resized->GetRawData()).pixelColor(30, 20);
    EXPECT_NEAR(centre.red(), 255, 3);
    EXPECT_NEAR(centre.green(), 0, 3);

    EXPECT_EQ(VanrikImageExtensions::GetResized(std::make_shared<VanrikImage>(QByteArray("no picture at all")), 10, 10), nullptr);
}

TEST(VanrikImageTest, GetResizedRefusesAHeaderClaimingAHugePicture)
{
    // A real BMP of 24 x 16 pixels whose header claims 3,000,000 rows: a kilobyte standing for 288 MB of pixels.
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    QImage(24, 16, QImage::Format_RGB32).save(&out, "BMP");
    const qint32 rows = 3000000;
    bmp.replace(22, 4, reinterpret_cast<const char*>(&rows), 4);
    EXPECT_EQ(VanrikImageExtensions::GetResized(std::make_shared<VanrikImage>(bmp), 48, 48), nullptr);
}

TEST(VanrikImageTest, GetResizedShrinksAVeryTallPicture)
{
    // Far taller than wide: the passes run the other way round, with a small buffer between them.
    QImage tall(3, 30000, QImage::Format_ARGB32);
    tall.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    tall.save(&out, "PNG");
    const auto resized = VanrikImageExtensions::GetResized(std::make_shared<VanrikImage>(png), 48, 48);
    ASSERT_TRUE(resized);
    const QImage decoded = QImage::fromData(resized->GetRawData());
    EXPECT_EQ(decoded.size(), QSize(48, 48));
    for (const QPoint at : {QPoint(0, 0), QPoint(24, 24), QPoint(47, 47)}) {
        EXPECT_EQ(decoded.pixelColor(at).blue(), 255);
        EXPECT_EQ(decoded.pixelColor(at).red(), 0);
    }
}

TEST(VanrikImageTest, StreamGetResizedSizesBytesAndErrors)
{
    using vanrik::test::runSync;
    const auto resize = [](const QByteArray& bytes, int w, int h) {
        QBuffer stream;
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        return runSync(VanrikImageExtensions::GetResized(stream, w, h));
    };
    const auto jpeg = encoded(120, 80, "JPEG");
    for (const auto& [w, h] : {std::pair{120, 0}, std::pair{0, 80}, std::pair{120, 80}}) {
        const auto same = resize(jpeg->GetRawData(), w, h);
        ASSERT_TRUE(same);
        EXPECT_NE(same.get(), jpeg.get());
        EXPECT_EQ(same->GetRawData(), jpeg->GetRawData());
    }
    const auto halved = resize(encoded(90, 61, "PNG")->GetRawData(), 45, 0);
    ASSERT_TRUE(halved);
    EXPECT_EQ(sizeOf(halved), QSize(45, 30));
    EXPECT_TRUE(VanrikImage::IsPngData(halved->GetRawData()));
    EXPECT_EQ(resize(QByteArray("no picture at all"), 10, 10), nullptr);

    // The argument errors arrive through the task, not at the call.
    struct Case { int w, h; const char* message; };
    for (const Case& c : {Case{0, 0, "width and height can not be 0 at the same time"},
                          Case{-1, 10, "width and height must be 0 or positive"}}) {
        QBuffer stream;
        stream.setData(jpeg->GetRawData());
        stream.open(QIODevice::ReadOnly);
        auto task = VanrikImageExtensions::GetResized(stream, c.w, c.h);
        try {
            runSync(std::move(task));
            FAIL();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(VanrikImageTest, StreamGetResizedRefusesDamagedAndHugePicturesWithAReason)
{
    using vanrik::test::runSync;
    QByteArray cut = encoded(200, 200, "PNG")->GetRawData();
    cut.truncate(cut.size() / 2);
    QByteArray huge = encoded(24, 16, "BMP")->GetRawData();
    const qint32 rows = 40000000; // 24 x 40,000,000 pixels: far above what a plan raster may hold
    huge.replace(22, 4, reinterpret_cast<const char*>(&rows), 4);
    for (const QByteArray& bytes : {cut, huge}) {
        QBuffer stream;
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        try {
            runSync(VanrikImageExtensions::GetResized(stream, 120, 120));
            FAIL();
        } catch (const FormatError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}
