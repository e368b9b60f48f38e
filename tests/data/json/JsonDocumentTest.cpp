#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/JsonWriter.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A record rebuilt through its constructor: Name has no default, Count defaults to 7; Note admits null.
struct Probe
{
    QString Name;
    std::int32_t Count = 7;
    NText Note;
};

Probe readProbe(const JsonElement& e)
{
    std::optional<QString> name;
    Probe p;
    for (const auto& m : e.membersOf(u"Probe")) {
        if (m.is(u"Name"))
            name = m.nonNullParameter(u"Probe", u"name").getString();
        else if (m.is(u"Count"))
            p.Count = m.value().getInt32();
        else if (m.is(u"Note"))
            p.Note = m.value().getNText();
    }
    e.requireKeys(u"Probe", {{u"Name", name.has_value()}});
    p.Name = *name;
    return p;
}

QByteArray nested(int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

} // namespace

TEST(JsonDocument, RefusesWhatIsNotStrictJson)
{
    const QByteArray bad[] = {
        "{\"a\":1 /* note */}", "{\"a\":1,}", "[1,2,]", "", "   ", "{\"a\":1} x", "[NaN]", "[Infinity]", "{'a':1}",
        "[01]", "\"\xC3\x28\"", nested(65), "{\"a\":1}{}",
    };
    for (const auto& text : bad)
        EXPECT_THROW(JsonDocument::parse(QByteArrayView(text)), FormatError) << text.toStdString();
}

TEST(JsonDocument, AcceptsDepth64AndByteOrderMark)
{
    EXPECT_EQ(JsonDocument::parse(QByteArrayView(nested(64))).root().kind(), JsonKind::Array);
    QByteArray withBom("\xEF\xBB\xBF{\"a\":1}");
    QBuffer stream(&withBom);
    stream.open(QIODevice::ReadOnly);
    EXPECT_EQ(JsonDocument::parse(stream).root().find(u"a")->getInt32(), 1);
}

TEST(JsonDocument, FailuresNameWhereTheyHappened)
{
    EXPECT_EQ(failureOf([] { JsonDocument::parse("{\n  \"a\": 1,\n}"); }),
              QStringLiteral("syntax error while parsing object key - unexpected '}'; expected string literal. "
                             "Path: $.a | LineNumber: 2 | BytePositionInLine: 0."));
    EXPECT_TRUE(failureOf([] { JsonDocument::parse(QByteArrayView(nested(65))); })
                    .startsWith(QStringLiteral("The maximum configured depth of 64 has been exceeded.")));
    // A syntax error names the index of the item it stands in, in every enclosing array.
    const struct
    {
        const char* text;
        const char* path;
    } syntax[] = {
        {R"({"Zones":[{"Name":"a"},{"Name":x}]})", "$.Zones[1].Name"},
        {R"({"Zones":[{"Name":"a"},{"Name":"b","Areas":[[1],[2,x]]}]})", "$.Zones[1].Areas[1][1]"},
        {R"([1,2,x])", "$[2]"},
        {R"([[1],[x]])", "$[1][0]"},
    };
    for (const auto& c : syntax) {
        const QString failure = failureOf([&] { JsonDocument::parse(QByteArrayView(c.text)); });
        EXPECT_TRUE(failure.contains(QStringLiteral("Path: ") + QString::fromLatin1(c.path) + QStringLiteral(" |")))
            << c.text << ": " << failure.toStdString();
    }

    const auto doc = JsonDocument::parse(R"({"Zones":[{"Name":"a"},{"Name":1}],"x.y":{"z":true}})");
    const auto zone = *doc.root().find(u"Zones");
    int index = 0;
    for (const auto& item : zone.items()) {
        if (index++ == 1) {
            EXPECT_EQ(failureOf([&] { item.find(u"Name")->getString(); }),
                      QStringLiteral("The JSON value could not be converted to String. Path: $.Zones[1].Name."));
        }
    }
    EXPECT_EQ(doc.root().find(u"x.y")->find(u"z")->path(), QStringLiteral("$['x.y'].z"));
}

TEST(JsonDocument, ConstructorRecordNeedsItsKeys)
{
    const Probe p = readProbe(JsonDocument::parse(R"({"Name":"n","Note":null,"Extra":[1,{}]})").root());
    EXPECT_EQ(p.Name, u"n");
    EXPECT_EQ(p.Count, 7); // absent, takes its default
    EXPECT_FALSE(p.Note.has_value());

    EXPECT_EQ(failureOf([] { readProbe(JsonDocument::parse(R"({"name":"n","Count":1})").root()); }),
              QStringLiteral("JSON deserialization for type 'Probe' was missing required properties including: 'Name'. Path: $."));
    EXPECT_EQ(failureOf([] { readProbe(JsonDocument::parse(R"({"Name":null})").root()); }),
              QStringLiteral("The constructor parameter 'name' on type 'Probe' doesn't allow null values. Path: $.Name."));
    EXPECT_EQ(failureOf([] { readProbe(JsonDocument::parse("[]").root()); }),
              QStringLiteral("The JSON value could not be converted to Probe. Path: $."));
    // The later of two duplicate keys wins.
    EXPECT_EQ(readProbe(JsonDocument::parse(R"({"Name":"a","Count":1,"Count":2,"Name":"b"})").root()).Count, 2);
    EXPECT_EQ(JsonDocument::parse(R"({"Name":"a","Name":"b"})").root().find(u"Name")->getString(), u"b");
}

TEST(JsonDocument, ValuesAreReadStrictly)
{
    const auto doc = JsonDocument::parse(
        R"([1.0, 1e2, "5", 2147483648, 9223372036854775807, 256, 0.1, 1e39, null, true,
            "123456FF-0102-0304-0506-0708090A0B0C", "{123456ff-0102-0304-0506-0708090a0b0c}",
            "123456ff010203040506070809aa0b0c", "2024-01-02T03:04:05.5Z", "2024-01-02 03:04:05", "AQID/w==", "AQID/w",
            18446744073709551615, 123456789012345678901234567890])");
    std::vector<JsonElement> v;
    for (const auto& e : doc.root().items())
        v.push_back(e);
    ASSERT_EQ(v.size(), 19u);
    EXPECT_THROW(v[0].getInt32(), FormatError);   // 1.0 is not an integer
    EXPECT_THROW(v[1].getInt64(), FormatError);   // nor is 1e2
    EXPECT_THROW(v[2].getInt32(), FormatError);   // a quoted number is a text
    EXPECT_THROW(v[3].getInt32(), FormatError);   // out of range
    EXPECT_EQ(v[3].getInt64(), 2147483648LL);
    EXPECT_EQ(v[4].getInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(v[5].getByte(), FormatError);
    EXPECT_EQ(v[0].getSingle(), 1.f);
    EXPECT_EQ(v[6].getSingle(), 0.1f);
    EXPECT_EQ(v[6].getDouble(), 0.1);
    EXPECT_THROW(v[7].getSingle(), FormatError);  // beyond the single range
    EXPECT_EQ(v[7].getDouble(), 1e39);
    EXPECT_THROW(v[8].getInt32(), FormatError);   // null for a plain number
    EXPECT_EQ(v[8].getNullable([](const JsonElement& e) { return e.getInt32(); }), std::nullopt);
    EXPECT_EQ(v[4].getNullable([](const JsonElement& e) { return e.getInt64(); }), std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(v[8].getString(), FormatError);
    EXPECT_FALSE(v[8].getNText().has_value());
    EXPECT_THROW(v[9].getInt32(), FormatError);
    EXPECT_TRUE(v[9].getBool());
    EXPECT_EQ(v[10].getGuid().toString(), u"123456ff-0102-0304-0506-0708090a0b0c");
    EXPECT_THROW(v[11].getGuid(), FormatError);
    EXPECT_THROW(v[12].getGuid(), FormatError);
    EXPECT_EQ(v[13].getDateTime(), DateTime(2024, 1, 2, 3, 4, 5, 500));
    EXPECT_EQ(v[13].getDateTime().kind(), DateTimeKind::Utc);
    EXPECT_THROW(v[14].getDateTime(), FormatError);
    EXPECT_EQ(v[15].getBase64(), QByteArray("\x01\x02\x03\xFF"));
    EXPECT_THROW(v[16].getBase64(), FormatError); // unpadded
    EXPECT_EQ(v[17].getInteger<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW(v[17].getInt64(), FormatError);
    EXPECT_THROW(v[18].getInt64(), FormatError);
}

TEST(JsonDocument, WrittenTextsReadBack)
{
    const QString texts[] = {u"Rauch & Lüftung <1>"_qs, u"line\nfeed\ttab \u0001"_qs, u"\U0001F600 €"_qs, QString()};
    JsonWriter w;
    w.writeStartObject();
    for (int i = 0; i < 4; ++i) {
        w.writePropertyName(texts[i].isEmpty() ? u"Ausl\u00F6sebereich"_qs : QString::number(i));
        w.writeString(texts[i]);
    }
    w.writeEndObject();
    const auto doc = JsonDocument::parse(QByteArrayView(w.toByteArray()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.root().find(QString::number(i))->getString(), texts[i]);
    EXPECT_EQ(doc.root().find(u"Auslösebereich")->getString(), QString());
    EXPECT_FALSE(doc.root().find(u"auslösebereich").has_value()); // keys match with exact case

    // An untyped value is written back as it was read.
    const auto untyped = JsonDocument::parse(R"({"a":[1,2.50,null,{"b":"\u00e9"}],"c":false})").root();
    JsonWriter back;
    back.writeElement(untyped);
    EXPECT_EQ(back.view(), R"({"a":[1,2.50,null,{"b":"\u00E9"}],"c":false})");
}
