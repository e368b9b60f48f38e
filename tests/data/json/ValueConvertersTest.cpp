#include "data/json/DetectorTypeEnumConverter.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/NullableVector2Converter.h"
#include "data/json/VanrikColorContract.h"
#include "data/json/VanrikColorConverter.h"
#include "data/json/WiringTypeEnumConverter.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(ValueConvertersTest, ColorTextIsAlphaFirst)
{
    const auto color = VanrikColorConverter::read(parse(R"("#80FF0000")"));
    EXPECT_EQ(color, VanrikColor(255, 0, 0, 128));
    EXPECT_EQ(written([&](JsonWriter& w) { VanrikColorConverter::write(w, color); }), QStringLiteral(R"("#80FF0000")"));
    EXPECT_EQ(VanrikColorConverter::read(parse(R"("#80ff0000")")), color);

    struct Case { const char* json; const char* message; };
    const Case failures[] = {
        {R"("#FF0000")", "not a color string"},  // the six-digit form is refused
        {R"("FF0000000")", "not a color string"},
        {R"("#GG000000")", "not a color string"},
        {R"("#FF000")", "Not a color String."},
        {R"("#FF0000000")", "Not a color String."},
    };
    for (const auto& k : failures) {
        try {
            VanrikColorConverter::read(parse(k.json));
            ADD_FAILURE() << k.json;
        } catch (const VanrikError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(k.message)) << k.json;
        }
    }
    EXPECT_THROW(VanrikColorConverter::read(parse(R"("#FF0000")")), InvalidOperationError);
    EXPECT_THROW(VanrikColorConverter::read(parse(R"("#FF000")")), ArgumentError);
    try {
        VanrikColorConverter::read(parse("null"));
        ADD_FAILURE();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("reader"));
    }
    EXPECT_THROW(VanrikColorConverter::read(parse("5")), FormatError);
}

TEST(ValueConvertersTest, EnumTexts)
{
    struct WCase { const char* json; WiringType expected; };
    const WCase wiring[] = {{R"("UEW2")", WiringType::UEW2}, {R"("uew2")", WiringType::NotSpecified},
                            {R"("")", WiringType::NotSpecified}, {R"("UEW4")", WiringType::NotSpecified}};
    for (const auto& k : wiring)
        EXPECT_EQ(WiringTypeEnumConverter::read(parse(k.json)), k.expected) << k.json;
    EXPECT_THROW(WiringTypeEnumConverter::read(parse("2")), FormatError);
    EXPECT_THROW(WiringTypeEnumConverter::read(parse("null")), ArgumentNullError);
    EXPECT_EQ(written([](JsonWriter& w) { WiringTypeEnumConverter::write(w, WiringType(7)); }), QStringLiteral(R"("")"));

    EXPECT_EQ(DetectorTypeEnumConverter::read(parse(R"("Anlage")")), DetectorType::Anlage);
    EXPECT_EQ(DetectorTypeEnumConverter::read(parse(R"("anlage")")), DetectorType::AM);
    EXPECT_EQ(written([](JsonWriter& w) { DetectorTypeEnumConverter::write(w, DetectorType::GA); }),
              QStringLiteral(R"("GA")"));
}

TEST(ValueConvertersTest, VectorText)
{
    struct Case { const char* json; std::optional<QVector2D> expected; };
    const Case cases[] = {
        {R"("12.5;-3")", QVector2D(12.5f, -3.0f)},
        {R"("1e3; 2")", QVector2D(1000.0f, 2.0f)},
        {R"("1,000.5;0")", QVector2D(1000.5f, 0.0f)},
        {R"("1;2;3")", std::nullopt},
        {R"("1")", std::nullopt},
        {R"("")", std::nullopt},
        {"5", std::nullopt},
        {R"({"X":1})", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& k : cases)
        EXPECT_EQ(NullableVector2Converter::read(parse(k.json)), k.expected) << k.json;
    EXPECT_THROW(NullableVector2Converter::read(parse(R"(";")")), FormatError);
    EXPECT_THROW(NullableVector2Converter::read(parse(R"("a;b")")), FormatError);

    EXPECT_EQ(written([](JsonWriter& w) { NullableVector2Converter::write(w, QVector2D(0.1f, 2.0f)); }),
              QStringLiteral(R"("0.1;2")"));
    EXPECT_EQ(written([](JsonWriter& w) { NullableVector2Converter::write(w, QVector2D(0.1f, 1e9f)); }),
              QStringLiteral(R"("0.1;1E\u002B09")"));  // the writer escapes "+"
    EXPECT_EQ(written([](JsonWriter& w) { NullableVector2Converter::write(w, std::nullopt); }), QStringLiteral("null"));
}

TEST(ValueConvertersTest, ColorObject)
{
    EXPECT_EQ(written([](JsonWriter& w) { VanrikColorContract::write(w, VanrikColor(1, 2, 3, 255)); }),
              QStringLiteral(R"({"A":255,"R":1,"G":2,"B":3})"));
    EXPECT_EQ(VanrikColorContract::read(parse(R"({"R":5})")), VanrikColor(5, 0, 0, 0));
    EXPECT_EQ(VanrikColorContract::read(parse(R"({"B":3,"a":9,"G":2,"R":1,"A":255})")), VanrikColor(1, 2, 3, 255));
    for (const char* bad : {R"({"A":256})", R"({"A":1.5})", R"({"A":"1"})", R"({"A":null})", "null"})
        EXPECT_THROW(VanrikColorContract::read(parse(bad)), FormatError) << bad;
    EXPECT_EQ(VanrikColorContract::readNullable(parse("null")), std::nullopt);
}
