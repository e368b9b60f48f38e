#include "data/json/JsonCollections.h"
#include "data/json/JsonDocument.h"
#include "data/json/PreviewMessageContracts.h"
#include "data/json/VanrikDudazaJsonContext.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(PreviewMessageContractsTest, SettingsMessages)
{
    FlagPostResponse none;
    none.GroupByCategory = true;
    none.ExportColors = {QStringLiteral("#FFDD00FF"), QStringLiteral("#1A2B3CFF"), QStringLiteral("#445566FF")};
    none.ExportTextColors = {QStringLiteral("#000000FF"), QStringLiteral("#FFFFFFFF"), QStringLiteral("#FFFFFFFF")};
    EXPECT_EQ(PreviewMessageContracts::ToJson(none),
              QStringLiteral(R"({"groupBySystem":false,"groupByCategory":true,"filterActuatorCategories":false,)"
                             R"("selectedActuatorCategories":[],"selectedSystemsAndSubsystems":[],"zoneFilter":0,)"
                             R"("selectedZoneId":null,"filterSensors":false,"selectedSensorId":"",)"
                             R"("exportColors":["#FFDD00FF","#1A2B3CFF","#445566FF"],)"
                             R"("exportTextColors":["#000000FF","#FFFFFFFF","#FFFFFFFF"],"selectedExportType":0,"exportSortOrder":0})"));

    FlagPostResponse chosen = none;
    chosen.GroupBySystem = true;
    chosen.FilterActuatorCategories = true;
    chosen.SelectedActuatorCategories = {3, -1};
    chosen.SelectedSystemsAndSubsystems = {12};
    chosen.ZoneFilter = ZoneFilter::ShowSelectedZoneAndZonelessSensors;
    chosen.SelectedZoneId = 9;
    chosen.FilterSensors = true;
    chosen.SelectedSensorId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    chosen.SelectedExportType = ExportType::Pruefbuch;
    chosen.ExportSortOrder = ExportSortOrder::Adressierung;
    const QString json = PreviewMessageContracts::ToJson(chosen);
    EXPECT_TRUE(json.startsWith(QStringLiteral(R"({"groupBySystem":true,"groupByCategory":true,"filterActuatorCategories":true,)"
                                               R"("selectedActuatorCategories":[3,-1],"selectedSystemsAndSubsystems":[12],)"
                                               R"("zoneFilter":2,"selectedZoneId":9,"filterSensors":true,)"
                                               R"("selectedSensorId":"0f8fad5b-d9cb-469f-a165-70867728950e",)")));
    EXPECT_TRUE(json.endsWith(QStringLiteral(R"("selectedExportType":4,"exportSortOrder":2})")));

    EXPECT_EQ(PreviewMessageContracts::ToJson(FeatureFlagResponse{true, true}),
              QStringLiteral(R"({"navigationEnabled":true,"connectionSummary":true})"));
    EXPECT_EQ(PreviewMessageContracts::ToUtf8(ProjectMetaMessage{QStringLiteral("Büro <Nord>")}),
              QByteArray(R"({"projectTitle":"B\u00FCro \u003CNord\u003E"})"));
}

TEST(PreviewMessageContractsTest, ExportKindAsNumberAndAsKey)
{
    JsonWriter w;
    w.writeStartArray();
    PreviewMessageContracts::Write(w, ExportType::ZoneList);
    PreviewMessageContracts::Write(w, ExportSortOrder::Standard);
    JsonCollections::writeDictionaryExportTypeListString(w, {{ExportType::ZoneList, std::vector<NText>{QStringLiteral("Name")}}});
    w.writeEndArray();
    EXPECT_EQ(w.toString(), QStringLiteral(R"([9,0,{"ZoneList":["Name"]}])"));
    EXPECT_EQ(PreviewMessageContracts::ReadExportType(JsonDocument::parse("10").root()), ExportType::QuilletMatrix);
    EXPECT_EQ(PreviewMessageContracts::ReadZoneFilter(JsonDocument::parse("1").root()), ZoneFilter::ShowSelectedZone);
    EXPECT_THROW(PreviewMessageContracts::ReadExportType(JsonDocument::parse(R"("ZoneList")").root()), FormatError);
}

TEST(PreviewMessageContractsTest, WebViewMessages)
{
    EXPECT_EQ(VanrikDudazaJsonContext::ToJson({QStringLiteral("scanner"), QStringLiteral("action"), QStringLiteral("start")}),
              QStringLiteral(R"({"target":"scanner","messageType":"action","message":"start"})"));

    MemoryLogger log;
    const auto get = [&log](const char* text) {
        return VanrikDudazaJsonContext::TryGetTargetedMessage(QString::fromUtf8(text), u"scanner", log);
    };
    const auto result = get(R"({"target":"scanner","messageType":"result","message":"4006381333931","x":1})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->MessageType, QStringLiteral("result"));
    EXPECT_EQ(result->Message, QStringLiteral("4006381333931"));
    const auto nullMessage = get(R"({"target":"scanner","messageType":"result","message":null})");
    ASSERT_TRUE(nullMessage);
    EXPECT_EQ(nullMessage->Message, std::nullopt);

    // Dropped quietly: blank, not starting with "{", another target (ordinal).
    for (const char* quiet : {"", "  ", R"( {"target":"scanner","messageType":"ready","message":null})",
                              R"({"target":"Scanner","messageType":"ready","message":null})"})
        EXPECT_FALSE(get(quiet)) << quiet;
    EXPECT_TRUE(log.entries().empty());

    // Dropped and logged: not JSON, a required key missing, null where none is admitted.
    for (const char* invalid : {R"({"target":"scanner")", R"({"target":"scanner","messageType":"ready"})",
                                R"({"target":null,"messageType":"ready","message":null})",
                                R"({"target":"scanner","messageType":null,"message":null})"}) {
        EXPECT_FALSE(get(invalid)) << invalid;
    }
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Warning);
    EXPECT_EQ(entries[0].message, QStringLiteral("VanrikWebView received an invalid message."));
}
