#include "data/model/ColorSchema.h"
#include "data/model/DefaultColorPalette.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikColors.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

VanrikColor c(const char* text) { return VanrikColor::FromString(QString::fromLatin1(text), 255); }

} // namespace

TEST(VanrikColorTest, FromStringReadsBothFormsAndToStringWritesAlphaLast)
{
    struct Case { const char* text; int alpha; const char* expected; };
    const Case cases[] = {
        {"#ff8000", 255, "#FF8000FF"},
        {"#FF8000FF", 0, "#FF8000FF"},
        {"#FF8000", 64, "#FF800040"},
        {"#1A2B3Czz", 64, "#1A2B3C40"},  // searched, not anchored: the six-digit prefix wins
        {"zz#1A2B3C", 7, "#1A2B3C07"},
        {"#a1b2c3d4", 0, "#A1B2C3D4"},
    };
    for (const auto& k : cases) {
        const auto color = VanrikColor::FromString(QString::fromLatin1(k.text), std::uint8_t(k.alpha));
        EXPECT_EQ(color.ToString(), QString::fromLatin1(k.expected)) << k.text;
    }
    EXPECT_EQ(c("#FF8000"), c("#FF8000FF"));
    EXPECT_EQ(VanrikColor().ToString(), QStringLiteral("#00000000"));
}

TEST(VanrikColorTest, FromStringFailures)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"FF8000FF", "Not a color String."},
        {"#FF80", "Not a color String."},
        {"#FF8000FF00", "Not a color String."},
        {"#GG8000FF", "not a color string"},
        {"#FF80G0", "not a color string"},
        {"FF8000FFx", "not a color string"},
    };
    for (const auto& k : cases) {
        try {
            VanrikColor::FromString(QString::fromLatin1(k.text), 255);
            ADD_FAILURE() << k.text;
        } catch (const ArgumentError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromLatin1(k.message))) << k.text << " " << e.what();
        }
    }
    EXPECT_THROW(VanrikColor::FromString(std::nullopt, 255), ArgumentNullError);
}

TEST(VanrikColorTest, OpaqueBlendIsSinglePrecisionStepByStep)
{
    struct Case { const char* color; const char* expected; };
    const Case cases[] = {
        {"#00000080", "#7E7E7EFF"},  // 255 x (1 - 128/255f) = 126.99999
        {"#FF000080", "#FF7E7EFF"},
        {"#12345600", "#FFFFFFFF"},
        {"#123456FF", "#123456FF"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(VanrikColor::ConvertToOpaqueVanrikColor(c(k.color), VanrikColors::White).ToString(),
                  QString::fromLatin1(k.expected))
            << k.color;
}

TEST(VanrikColorTest, IdealTextColorAndGrayscale)
{
    EXPECT_EQ(c("#969696FF").IdealTextColor(), VanrikColors::White);  // y = 150
    EXPECT_EQ(c("#979797FF").IdealTextColor(), VanrikColor(0, 0, 0, 255));  // y = 151
    EXPECT_EQ(c("#FFFF0000").IdealTextColor(), VanrikColor(0, 0, 0, 255));
    EXPECT_EQ(c("#FF000080").GrayscaleFilter().ToString(), QStringLiteral("#4C4C4CFF"));
    EXPECT_TRUE(VanrikColor::IsColorCloseToBlackOrWhite(c("#E1E1E100")));
    EXPECT_TRUE(VanrikColor::IsColorCloseToBlackOrWhite(c("#1E1E1E")));
    EXPECT_FALSE(VanrikColor::IsColorCloseToBlackOrWhite(c("#E1E11F")));
}

TEST(VanrikColorTest, HslConversions)
{
    double h = -1, s = -1, l = -1;
    VanrikColor::RGBToHSL(0x80, 0x80, 0x80, h, s, l);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_DOUBLE_EQ(l, 128.0 / 255.0);
    VanrikColor::RGBToHSL(0, 0, 255, h, s, l);
    EXPECT_DOUBLE_EQ(h, 240.0);
    EXPECT_DOUBLE_EQ(s, 1.0);
    EXPECT_EQ(VanrikColor::HSLToRGB(120, 1, 0.5), c("#00FF00"));
    EXPECT_EQ(VanrikColor::HSLToRGB(0, 2, -1), c("#000000"));  // clamped
}

TEST(VanrikColorTest, ColorFamilies)
{
    // Channels are truncated, not rounded: q = l + s - l x s comes out just below 1, so red is 0xFE.
    EXPECT_EQ(c("#FF0000").GenerateColorFamily(),
              (ColorSchema{c("#FF0000FF"), c("#FE5555FF"), c("#FFA9A9FF")}));
    const auto yellow = c("#FFDD00FF");
    const auto schema = yellow.GenerateColorFamily();
    EXPECT_EQ(schema.Base, yellow);
    EXPECT_EQ(schema.System, yellow.GenerateColor(0, 0.3));
    EXPECT_EQ(schema.SubSystem, yellow.GenerateColor(-0.65, 0.267));
    // A near-white family takes the fixed path too.
    EXPECT_EQ(c("#F0F0F0").GenerateColorFamily().Base, c("#F0F0F0"));
    EXPECT_EQ(ColorSchema{}.ToString(),
              QStringLiteral("ColorSchema { Base = #00000000, System = #00000000, SubSystem = #00000000 }"));
}

TEST(VanrikColorTest, PaletteAndSemiTransparentColors)
{
    DefaultColorPalette palette;
    ASSERT_EQ(palette.Colors().size(), 36);
    EXPECT_EQ(palette.Colors().front(), c("#F8A19FFF"));
    EXPECT_EQ(palette.Colors().back(), c("#F6222EFF"));
    const auto semi = palette.GetSemiTransparentColors();
    ASSERT_EQ(semi.size(), 36);
    for (int i = 0; i < semi.size(); ++i) {
        EXPECT_EQ(semi[i].A, 64);
        EXPECT_EQ(semi[i].R, palette.Colors()[i].R);
    }
}

TEST(VanrikColorTest, ToOpenDocumentCreatorColorDropsAlpha)
{
    const opendocument::Color c = VanrikColor(5, 99, 193, 12).ToOpenDocumentCreatorColor();
    EXPECT_EQ(c, opendocument::Color(5, 99, 193));
    EXPECT_FALSE(c.Transparent());
    EXPECT_EQ(c.ToString(), u"#0563C1");
}
