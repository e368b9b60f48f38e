#include "data/json/JsonWriter.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vanrik;

namespace {

std::string written(const std::function<void(JsonWriter&)>& write)
{
    JsonWriter w;
    write(w);
    return std::string(w.view());
}

} // namespace

TEST(JsonWriter, WritesTheExactBytes)
{
    const Guid guid = Guid::parse(QStringLiteral("123456FF-0102-0304-0506-0708090A0B0C"));
    const DateTime utc(DateTime(2024, 1, 2, 3, 4, 5, 500, DateTimeKind::Utc));
    struct Case
    {
        const char* expected;
        std::function<void(JsonWriter&)> write;
    };
    const Case cases[] = {
        {R"("Rauch \u0026 L\u00FCftung \u003C1\u003E")", [](JsonWriter& w) { w.writeString(u"Rauch & Lüftung <1>"); }},
        {R"("\u20AC")", [](JsonWriter& w) { w.writeString(u"€"); }},
        {R"("\uD83D\uDE00")", [](JsonWriter& w) { w.writeString(u"\U0001F600"); }},
        {R"("\u0022\u0027\u002B\u003E\u0060\\/")", [](JsonWriter& w) { w.writeString(u"\"'+>`\\/"); }},
        {R"("a\nb\tc\r\b\f\u0001\u007F\u00DF")", [](JsonWriter& w) { w.writeString(u"a\nb\tc\r\b\f\u0001\u007F\u00DF"); }},
        {R"({"Ausl\u00F6sebereich":1,"\u00DCbertragungsweg":null})",
         [](JsonWriter& w) {
             static const JsonKey key(u"Ausl\u00F6sebereich");
             w.writeStartObject();
             w.writePropertyName(key);
             w.writeNumber(1);
             w.writePropertyName(u"Übertragungsweg");
             w.writeString(NText());
             w.writeEndObject();
         }},
        {"[0.1,1E-05,1E+09,123456790,123456.5,-0,0.1,1E+17]",
         [](JsonWriter& w) {
             w.writeStartArray();
             for (float f : {0.1f, 1e-5f, 1e9f, 123456789.f, 123456.5f, -0.f})
                 w.writeNumber(f);
             w.writeNumber(0.1);
             w.writeNumber(1e17);
             w.writeEndArray();
         }},
        {"[-9223372036854775808,9223372036854775807,255,18446744073709551615,true,false,null]",
         [](JsonWriter& w) {
             w.writeStartArray();
             w.writeNumber(std::numeric_limits<qint64>::min());
             w.writeNumber(std::numeric_limits<std::int64_t>::max());
             w.writeNumber(std::uint8_t(255));
             w.writeNumber(std::numeric_limits<std::uint64_t>::max());
             w.writeBool(true);
             w.writeBool(false);
             w.writeNull();
             w.writeEndArray();
         }},
        {R"(["2024-01-02T03:04:05.5Z","2024-01-02T03:04:05+00:00","123456ff-0102-0304-0506-0708090a0b0c","AQID/w==",null,5])",
         [&](JsonWriter& w) {
             w.writeStartArray();
             w.writeDateTime(utc);
             w.writeDateTimeOffset(DateTimeOffset(DateTime(2024, 1, 2, 3, 4, 5), 0));
             w.writeGuid(guid);
             w.writeBase64(QByteArray("\x01\x02\x03\xFF"));
             w.writeOptional(std::optional<std::int32_t>());
             w.writeOptional(std::optional<qint64>(5));
             w.writeEndArray();
         }},
        {R"({"a":[1,{"b":[]}],"c":{}})",
         [](JsonWriter& w) {
             w.writeStartObject();
             w.writePropertyName(u"a");
             w.writeStartArray();
             w.writeNumber(1);
             w.writeStartObject();
             w.writePropertyName(u"b");
             w.writeStartArray();
             w.writeEndArray();
             w.writeEndObject();
             w.writeEndArray();
             w.writePropertyName(u"c");
             w.writeStartObject();
             w.writeEndObject();
             w.writeEndObject();
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.write), c.expected);
}

TEST(JsonWriter, RefusesWhatCannotBeWritten)
{
    JsonWriter w;
    w.writeStartArray();
    EXPECT_THROW(w.writeNumber(std::nanf("")), ArgumentError);
    EXPECT_THROW(w.writeNumber(std::numeric_limits<double>::infinity()), ArgumentError);
    EXPECT_THROW(w.writeString(QStringView(u"a\xD800")), ArgumentError); // lone surrogate
    EXPECT_THROW(w.writePropertyName(u"x"), InvalidOperationError);
    EXPECT_THROW(w.writeEndObject(), InvalidOperationError);
    w.writeEndArray();
    EXPECT_EQ(w.view(), "[]"); // the refused values left nothing behind
    EXPECT_THROW(w.writeNull(), InvalidOperationError); // a second root value

    JsonWriter o;
    o.writeStartObject();
    EXPECT_THROW(o.writeNumber(1), InvalidOperationError); // a value without its key
    EXPECT_THROW(JsonWriter::failNullMember(u"Name", u"Actortype"), FormatError);
}

TEST(JsonWriter, ARefusedKeyOrTextLeavesNoCommaBehind)
{
    JsonWriter o;
    o.writeStartObject();
    o.writePropertyName(u"a");
    o.writeNumber(1);
    EXPECT_THROW(o.writePropertyName(QStringView(u"b\xD800")), ArgumentError);
    o.writePropertyName(u"c");
    EXPECT_THROW(o.writeString(QStringView(u"\xDC00")), ArgumentError);
    o.writeString(QStringView(u"d")); // the key still waits for its value
    o.writeEndObject();
    EXPECT_EQ(o.view(), R"({"a":1,"c":"d"})");

    JsonWriter a;
    a.writeStartArray();
    a.writeNumber(1);
    EXPECT_THROW(a.writeString(QStringView(u"\xD800")), ArgumentError);
    a.writeNumber(2);
    a.writeEndArray();
    EXPECT_EQ(a.view(), "[1,2]");
}

TEST(JsonWriter, NestsUpTo64Levels)
{
    JsonWriter w;
    for (int i = 0; i < 64; ++i)
        w.writeStartArray();
    EXPECT_THROW(w.writeStartObject(), FormatError);
    for (int i = 0; i < 64; ++i)
        w.writeEndArray();
    EXPECT_EQ(w.view(), std::string(64, '[') + std::string(64, ']'));
}
