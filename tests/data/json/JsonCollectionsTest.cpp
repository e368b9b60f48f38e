#include "data/json/JsonCollections.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/JsonTextEnum.h"
#include "data/json/JsonVector2.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

template <typename Write>
std::string writtenUtf8(Write&& write)
{
    JsonWriter w;
    write(w);
    return std::string(w.view());
}

JsonElement root(const char* json) { return JsonDocument::parse(json).root(); }

} // namespace

TEST(JsonCollections, ListsRoundTrip)
{
    using C = JsonCollections;
    EXPECT_EQ(writtenUtf8([](JsonWriter& w) { C::writeListString(w, {}); }), "[]");
    EXPECT_TRUE(C::readListString(root("[]")).empty());

    const std::vector<NText> texts{u"a"_qs, std::nullopt, u"<b>"_qs};
    EXPECT_EQ(writtenUtf8([&](JsonWriter& w) { C::writeListString(w, texts); }), R"(["a",null,"\u003Cb\u003E"])");
    EXPECT_EQ(C::readListString(root(R"(["a",null,"\u003Cb\u003E"])")), texts);

    const Guid g = Guid::parse(u"0f8fad5b-d9cb-469f-a165-70867728950e"_qs);
    EXPECT_EQ(writtenUtf8([&](JsonWriter& w) { C::writeListGuid(w, {g}); }), R"(["0f8fad5b-d9cb-469f-a165-70867728950e"])");
    EXPECT_EQ(C::readListGuid(root(R"(["0F8FAD5B-D9CB-469F-A165-70867728950E"])")), std::vector<Guid>{g});
    EXPECT_EQ(failureOf([] { C::readListGuid(root("[null]")); }),
              u"The JSON value could not be converted to Guid. Path: $[0]."_qs);

    const std::vector<std::optional<std::int64_t>> nullable{5, std::nullopt, 7};
    EXPECT_EQ(writtenUtf8([&](JsonWriter& w) { C::writeListNullableInt64(w, nullable); }), "[5,null,7]");
    EXPECT_EQ(C::readListNullableInt64(root("[5,null,7]")), nullable);
    EXPECT_THROW(C::readListInt64(root("[5,null]")), FormatError);
    EXPECT_THROW(C::readListInt64(root("{}")), FormatError);
    EXPECT_THROW(C::readListInt64(root("null")), FormatError);
    EXPECT_EQ(root("null").getNullable(C::readListInt64), std::nullopt);

    // Nested lists keep their shape, the empty inner list included.
    const std::vector<std::vector<std::int64_t>> nested{{1}, {}};
    const auto writeNested = [&](JsonWriter& w) { C::writeArray(w, nested, C::writeListInt64); };
    EXPECT_EQ(writtenUtf8(writeNested), "[[1],[]]");
    EXPECT_EQ(C::readArray<std::vector<std::int64_t>>(root("[[1],[]]"), C::readListInt64), nested);
    EXPECT_EQ(failureOf([] { C::readArray<std::vector<std::int64_t>>(root(R"({"Matrix":[[1],[2.5]]})").find(u"Matrix").value(), C::readListInt64); }),
              u"The JSON value could not be converted to Int64. Path: $.Matrix[1][0]."_qs);

    EXPECT_THROW(C::failReadOnly(root("[]"), u"ReadOnlyObservableCollection<ElementTag>"), NotSupportedError);
}

TEST(JsonCollections, Dictionaries)
{
    using C = JsonCollections;
    const C::ExportTypeLists lists{{ExportType::CompleteMatrix, std::vector<NText>{u"Name"_qs}},
                                   {ExportType(99), std::nullopt}};
    EXPECT_EQ(writtenUtf8([&](JsonWriter& w) { C::writeDictionaryExportTypeListString(w, lists); }),
              R"({"CompleteMatrix":["Name"],"99":null})");
    for (const char* key : {"CompleteMatrix", "completematrix", "0", " +0 "}) {
        const auto json = QStringLiteral(R"({"%1":["Name"]})").arg(QLatin1String(key)).toUtf8();
        const auto back = C::readDictionaryExportTypeListString(JsonDocument::parse(QByteArrayView(json)).root());
        ASSERT_EQ(back.size(), 1u) << key;
        EXPECT_EQ(back[0].first, ExportType::CompleteMatrix) << key;
    }
    EXPECT_EQ(failureOf([] { C::readDictionaryExportTypeListString(root(R"({"Matrix":[]})")); }),
              u"The JSON property name 'Matrix' could not be converted to ExportType. Path: $.Matrix."_qs);

    // A key that occurs twice keeps its first place and its later value.
    const auto twice = C::readDictionaryExportTypeListString(root(R"({"ZoneList":["a"],"SensorList":[],"zonelist":["b"]})"));
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].first, ExportType::ZoneList);
    EXPECT_EQ(twice[0].second, std::vector<NText>{u"b"_qs});

    const Guid g = Guid::parse(u"0f8fad5b-d9cb-469f-a165-70867728950e"_qs);
    const std::vector<std::pair<Guid, std::int64_t>> byGuid{{g, 3}};
    EXPECT_EQ(writtenUtf8([&](JsonWriter& w) {
                  C::writeDictionaryGuid(w, byGuid, [](JsonWriter& w, std::int64_t v) { w.writeNumber(v); });
              }),
              R"({"0f8fad5b-d9cb-469f-a165-70867728950e":3})");
    const auto readInt = [](const JsonElement& e) { return e.getInt64(); };
    EXPECT_EQ(C::readDictionaryGuid<std::int64_t>(root(R"({"0F8FAD5B-D9CB-469F-A165-70867728950E":3})"), readInt), byGuid);
    EXPECT_THROW(C::readDictionaryGuid<std::int64_t>(root(R"({"{0f8fad5b-d9cb-469f-a165-70867728950e}":3})"), readInt),
                 FormatError);
    EXPECT_THROW(C::readDictionaryGuid<std::int64_t>(root(R"({"0f8fad5bd9cb469fa16570867728950e":3})"), readInt),
                 FormatError);
}

TEST(JsonEncodings, EnumerationsAndVector)
{
    EXPECT_EQ(writtenUtf8([](JsonWriter& w) { JsonTextEnum::write(w, ExportType::ZoneList, kExportTypeNames); }), R"("ZoneList")");
    EXPECT_EQ(writtenUtf8([](JsonWriter& w) { JsonTextEnum::write(w, ExportType(42), kExportTypeNames); }), R"("42")");
    const auto doc = JsonDocument::parse(R"(["zonelist", 9, "9", 1.5, "Zone", null, 99, "ZoneList"])");
    std::vector<JsonElement> v(doc.root().items().begin(), doc.root().items().end());
    const auto readText = [](const JsonElement& e) { return JsonTextEnum::read(e, kExportTypeNames, u"ExportType"); };
    EXPECT_EQ(readText(v[0]), ExportType::ZoneList);
    EXPECT_EQ(readText(v[1]), ExportType::ZoneList);
    EXPECT_EQ(readText(v[2]), ExportType::ZoneList);
    for (int i : {3, 4, 5})
        EXPECT_THROW(readText(v[i]), FormatError) << i;
    // The number encoding accepts numbers that name no member and refuses names.
    EXPECT_EQ(v[6].getEnumNumber<ExportType>(), ExportType(99));
    EXPECT_THROW(v[7].getEnumNumber<ExportType>(), FormatError);

    EXPECT_EQ(writtenUtf8([](JsonWriter& w) { JsonVector2::write(w, QVector2D(1, 2)); }), "{}");
    EXPECT_EQ(writtenUtf8([](JsonWriter& w) { JsonVector2::write(w, std::optional<QVector2D>()); }), "null");
    EXPECT_EQ(JsonVector2::read(root(R"({"X":1,"Y":2})")), QVector2D(0, 0));
    EXPECT_FALSE(JsonVector2::readNullable(root("null")).has_value());
    EXPECT_THROW(JsonVector2::read(root("[]")), FormatError);
}
