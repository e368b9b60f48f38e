#include "common/PictureBombs.h"
#include "common/TestSupport.h"
#include "data/model/PictureDecoder.h"
#include "data/model/VanrikImageExtensions.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray encodedPicture(QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// The pictures that took gigabytes and minutes: each is refused by its header on every road a picture that is no
// plan takes, and nothing of it is decoded.
TEST(PictureDecoderTest, PictureBombsAreRefusedByTheirHeaderOnEveryRoad)
{
    struct Bomb
    {
        const char* name;
        QByteArray bytes;
        QSize claimed;
    };
    const Bomb bombs[] = {
        {"1-bit PNG 16000", picturebombs::blackPng(16000), QSize(16000, 16000)},
        {"1-bit PNG 23000", picturebombs::blackPng(23000), QSize(23000, 23000)},
        {"SVG 22000", picturebombs::hugeSvg(22000), QSize(22000, 22000)},
    };
    EXPECT_LT(bombs[0].bytes.size(), 40 * 1024);
    EXPECT_LT(bombs[1].bytes.size(), 80 * 1024);
    EXPECT_EQ(bombs[2].bytes.size(), 122);
    for (const Bomb& bomb : bombs) {
        const qint64 decodesBefore = PictureDecoder::DecodeCount();
        const PictureDecoder::Result shown = PictureDecoder::Decode(bomb.bytes, PictureDecoder::kShownPixels, QSize(120, 120));
        EXPECT_EQ(shown.status, PictureDecoder::Status::TooLarge) << bomb.name;
        EXPECT_EQ(shown.claimed, bomb.claimed) << bomb.name;
        EXPECT_TRUE(shown.image.isNull()) << bomb.name;
        EXPECT_TRUE(PictureDecoder::DecodeShown(bomb.bytes, QSize(32, 32)).isNull()) << bomb.name;
        // A new element type's icon.
        EXPECT_EQ(VanrikImageExtensions::GetResized(std::make_shared<const VanrikImage>(bomb.bytes), 48, 48), nullptr)
            << bomb.name;
        // A picture picked, pasted or dropped: the refusal says why, in the interface language.
        QBuffer stream;
        stream.setData(bomb.bytes);
        stream.open(QIODevice::ReadOnly);
        try {
            runSync(VanrikImageExtensions::GetResized(stream, 120, 0));
            ADD_FAILURE() << bomb.name << " was accepted";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.message(), PictureDecoder::TooLargeMessage(bomb.claimed, PictureDecoder::kShownPixels))
                << bomb.name;
        }
        EXPECT_EQ(PictureDecoder::DecodeCount(), decodesBefore) << bomb.name;
    }
}

// A picture is decoded no larger than the box it is shown in, its proportions kept, and never enlarged.
TEST(PictureDecoderTest, DecodesNoLargerThanItIsShown)
{
    struct Case
    {
        const char* format;
        QSize size;
        QSize fit;
        QSize expected;
    };
    const Case cases[] = {
        {"PNG", {1000, 800}, {100, 100}, {100, 80}},
        {"JPEG", {1600, 900}, {320, 200}, {320, 180}},
        {"PNG", {60, 40}, {320, 200}, {60, 40}},
        {"BMP", {300, 600}, {100, 100}, {50, 100}},
        {"PNG", {500, 400}, {}, {500, 400}},
    };
    for (const Case& c : cases) {
        const PictureDecoder::Result result = PictureDecoder::Decode(encodedPicture(c.size, c.format),
                                                                     PictureDecoder::kShownPixels, c.fit);
        EXPECT_EQ(result.status, PictureDecoder::Status::Decoded) << c.format;
        EXPECT_EQ(result.claimed, c.size) << c.format;
        EXPECT_EQ(result.image.size(), c.expected) << c.format << " " << c.size.width();
    }
    EXPECT_EQ(PictureDecoder::Decode(QByteArray("no picture"), PictureDecoder::kShownPixels).status,
              PictureDecoder::Status::NotAPicture);
    QByteArray cut = encodedPicture({200, 200}, "PNG");
    cut.truncate(cut.size() / 2);
    EXPECT_EQ(PictureDecoder::Decode(cut, PictureDecoder::kShownPixels).status, PictureDecoder::Status::Damaged);
}
