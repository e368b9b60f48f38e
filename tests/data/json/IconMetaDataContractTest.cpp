#include "data/json/IconMetaDataContract.h"
#include "data/json/JsonDocument.h"
#include "data/json/VanrikImageContract.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

QString write(const IconMetaData& v)
{
    JsonWriter w;
    IconMetaDataContract::write(w, v);
    return w.toString();
}

IconMetaData read(const char* json) { return IconMetaDataContract::read(JsonDocument::parse(json).root()); }

} // namespace

TEST(IconMetaDataContractTest, InitialValuesWriteAllTwelveKeys)
{
    EXPECT_EQ(write(IconMetaData{}),
              QStringLiteral(R"({"LogoText":null,"ReColorImage":false,"InvertColor":false,"Threshold":0,)"
                             R"("RemoveBackground":false,"ShowText":null,"ShowPictogramm":false,)"
                             R"("IsBorderLessImageEnabled":false,"BorderColor":null,"BackgroundColor":null,)"
                             R"("ForegroundColor":null,"OriginalPictogram":null})"));
}

TEST(IconMetaDataContractTest, RoundTrip)
{
    IconMetaData v;
    v.LogoText = QStringLiteral("BMZ <1>");
    v.ReColorImage = true;
    v.Threshold = -7;
    v.ShowText = false;
    v.ShowPictogram = true;
    v.ForegroundColor = VanrikColor(10, 20, 30, 255);
    v.OriginalPictogram = std::make_shared<const VanrikImage>(QByteArray("\x89PNG", 4));
    const QString json = write(v);
    EXPECT_TRUE(json.contains(QStringLiteral(R"("ForegroundColor":{"A":255,"R":10,"G":20,"B":30})")));
    EXPECT_TRUE(json.contains(QStringLiteral(R"("OriginalPictogram":{"RawData":"iVBORw=="})")));
    const auto back = read(json.toUtf8().constData());
    EXPECT_EQ(back.LogoText, v.LogoText);
    EXPECT_EQ(back.ShowText, std::optional<bool>(false));
    EXPECT_EQ(back.ForegroundColor, v.ForegroundColor);
    ASSERT_TRUE(back.OriginalPictogram);
    EXPECT_EQ(back.OriginalPictogram->RawData(), v.OriginalPictogram->RawData());
    EXPECT_EQ(write(back), json);
}

TEST(IconMetaDataContractTest, ReadingRules)
{
    // The single-m key names no member; a later duplicate wins; a missing ShowText stays without value.
    const auto v = read(R"({"ShowPictogram":true,"Threshold":1,"Threshold":2})");
    EXPECT_FALSE(v.ShowPictogram);
    EXPECT_EQ(v.Threshold, 2);
    EXPECT_EQ(v.ShowText, std::nullopt);
    EXPECT_TRUE(read(R"({"ShowPictogramm":true})").ShowPictogram);
    for (const char* bad : {R"({"ReColorImage":null})", R"({"Threshold":1.0})", R"({"BorderColor":"#FFFFFFFF"})",
                            R"({"OriginalPictogram":{"RawData":null}})", R"({"OriginalPictogram":{"RawData":"**"}})"})
        EXPECT_THROW(read(bad), FormatError) << bad;
}

TEST(IconMetaDataContractTest, EmptyImageObjectIsNoImage)
{
    // An image without data could never be written again, so {} reads as no image.
    const auto v = read(R"({"OriginalPictogram":{}})");
    EXPECT_EQ(v.OriginalPictogram, nullptr);
    EXPECT_NO_THROW(write(v));

    const auto empty = VanrikImageContract::read(JsonDocument::parse(R"({"RawData":""})").root());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->RawData().size(), 0);
    JsonWriter w;
    VanrikImageContract::write(w, empty);
    EXPECT_EQ(w.toString(), QStringLiteral(R"({"RawData":""})"));
}
