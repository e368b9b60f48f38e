#include "data/viewmodel/gallery/LogoCreatorVM.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

QRgb passOne(QRgb pixel, const LogoCreatorVM::PixelOptions& options)
{
    QImage one(1, 1, QImage::Format_ARGB32);
    one.setPixel(0, 0, pixel);
    const QImage out = LogoCreatorVM::ApplyPixelPass(one, options);
    EXPECT_EQ(out.format(), QImage::Format_ARGB32);
    return out.pixel(0, 0);
}

} // namespace

TEST(LogoCreatorVMTest, PixelPassTable)
{
    using Options = LogoCreatorVM::PixelOptions;
    Options removal;
    removal.RemoveBackground = true;
    removal.Threshold = 255;
    Options removeAll = removal;
    removeAll.Threshold = 0;
    Options red;
    red.ReColorImage = true;
    red.Foreground = VanrikColor(255, 0, 0, 255);
    Options grey;
    grey.ReColorImage = true;
    grey.Foreground = VanrikColor(128, 128, 128, 255);
    Options invertAndRemove = removal;
    invertAndRemove.InvertColor = true;

    struct Case { const char* what; QRgb in; Options options; QRgb expected; };
    const Case cases[] = {
        {"sum 255 reaches the threshold", qRgba(85, 85, 85, 255), removal, 0},
        {"sum 254 stays", qRgba(85, 85, 84, 255), removal, qRgba(85, 85, 84, 255)},
        {"threshold 0 removes black", qRgba(0, 0, 0, 255), removeAll, 0},
        {"threshold 0 removes transparent", qRgba(0, 0, 0, 0), removeAll, 0},
        {"black tints to opaque red", qRgba(0, 0, 0, 255), red, qRgba(255, 0, 0, 255)},
        {"white tints to opaque black", qRgba(255, 255, 255, 255), red, qRgba(0, 0, 0, 255)},
        {"transparent tints to opaque red", qRgba(0, 0, 0, 0), red, qRgba(255, 0, 0, 255)},
        {"grey 128 turns 100 into 77", qRgba(100, 100, 100, 255), grey, qRgba(77, 77, 77, 255)},
        {"inversion comes before the threshold", qRgba(255, 255, 255, 255), invertAndRemove, qRgba(0, 0, 0, 255)},
        {"inverted black is removed", qRgba(0, 0, 0, 255), invertAndRemove, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passOne(c.in, c.options), c.expected) << c.what;
}

TEST(LogoCreatorVMTest, InvertedHalfTransparentPixelsKeepTheirAlphaAndNeverTurnWhite)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 64));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    LogoCreatorVM::PixelOptions invert;
    invert.InvertColor = true;
    const QImage out = LogoCreatorVM::ApplyPixelPass(picture, invert);
    EXPECT_EQ(out.pixel(0, 0), qRgba(255, 255, 255, 64));
    // What is shown is premultiplied: no channel above its alpha, and the transparent pixel stays invisible.
    const QImage shown = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 2; ++x) {
        const QRgb p = reinterpret_cast<const QRgb*>(shown.constScanLine(0))[x];
        EXPECT_LE(qRed(p), qAlpha(p));
        EXPECT_LE(qGreen(p), qAlpha(p));
        EXPECT_LE(qBlue(p), qAlpha(p));
    }
    EXPECT_EQ(reinterpret_cast<const QRgb*>(shown.constScanLine(0))[1], 0u);
    EXPECT_TRUE(LogoCreatorVM::ApplyPixelPass(QImage(), invert).isNull());
}

TEST(LogoCreatorVMTest, SerializesTheSettingsAndNothingForNone)
{
    EXPECT_TRUE(LogoCreatorVM::SerializeIconMetaData(std::nullopt).isEmpty());
    IconMetaData metadata;
    metadata.LogoText = QStringLiteral("RM");
    metadata.ShowPictogram = true;
    const QString text = LogoCreatorVM::SerializeIconMetaData(metadata);
    EXPECT_TRUE(text.contains(QStringLiteral("\"ShowPictogramm\":true"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"LogoText\":\"RM\""))) << text.toStdString();
}
