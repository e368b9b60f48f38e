#include "data/model/VanrikImage.h"
#include "utility/Errors.h"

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
