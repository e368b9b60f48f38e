#include "data/json/ExportDocumentContracts.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/VanrikSystemContract.h"
#include "data/json/JsonDocument.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QString writeSystem(const VanrikSystem* s)
{
    JsonWriter w;
    VanrikSystemContract::Write(w, s);
    return w.toString();
}

std::shared_ptr<VanrikSystem> system(const QString& name, qint64 id, std::optional<qint64> categoryId = std::nullopt)
{
    auto s = std::make_shared<VanrikSystem>(QStringLiteral("key"));
    s->setName(name);
    s->setSystemId(id);
    if (categoryId) {
        auto category = std::make_shared<ActorCategory>(QStringLiteral("Lüftung"), 1);
        category->setActorCategoryId(categoryId);
        s->setCategory(category);
    }
    return s;
}

const Guid kGuidA = Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
const Guid kGuidB = Guid::parse(QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7"));

} // namespace

TEST(ExportDocumentContractsTest, EmptyExportIsExact)
{
    const JsonExportDocument empty{std::vector<ZoneDTO>(), std::vector<std::shared_ptr<VanrikSystem>>(),
                                   std::vector<std::shared_ptr<Actortype>>(), std::vector<std::shared_ptr<Sensortype>>(),
                                   std::vector<PlanElementDTO>(), std::vector<PlanElementDTO>(), QStringLiteral("1.0")};
    EXPECT_EQ(ExportDocumentContracts::ToUtf8(empty),
              QByteArray(R"({"Zones":[],"Systems":[],"Actuator_Types":[],"Sensor_Types":[],"Actuators":[],"Sensors":[],"Version":"1.0"})"));

    JsonExportDocumentPrivate privateEmpty;
    privateEmpty.Zones.emplace();
    privateEmpty.Floors = std::vector<FloorDTO>{FloorDTO{std::nullopt, QStringLiteral("EG"), 2}};
    privateEmpty.Version = QStringLiteral("1.0");
    EXPECT_EQ(writeExportDocument(privateEmpty),
              QStringLiteral(R"({"Zones":[],"Systems":null,"Actuator_Types":null,"Sensor_Types":null,"Actuators":null,)"
                             R"("Sensors":null,"Actuator_Categories":null,)"
                             R"("Floors":[{"FloorId":null,"ShortName":"EG","SortIndex":2}],"Version":"1.0"})"));
}

TEST(ExportDocumentContractsTest, ZoneRecords)
{
    const auto zone = ZoneDTO::FromValues(QStringLiteral(" Bereich 7 "), VanrikColor(0x12, 0x34, 0x56, 0x80),
                                          {QStringLiteral("OG"), QStringLiteral("EG")}, std::nullopt, std::nullopt);
    EXPECT_EQ(writeExportDocument(zone), QStringLiteral(R"({"Name":" Bereich 7 ","Farbe":"#12345680","ColorOpaque":"#8899AAFF",)"
                                          R"("Geschoss":"OG, EG","Beschreibung":"","Zusatzbeschreibung":""})"));

    struct Case
    {
        VanrikColor color;
        const char* farbe;
        const char* opaque;
    };
    const Case colors[] = {
        {VanrikColor(1, 2, 3, 255), "#010203FF", "#010203FF"},
        {VanrikColor(9, 99, 199, 0), "#0963C700", "#FFFFFFFF"},
        {VanrikColor(0, 0, 0, 128), "#00000080", "#7E7E7EFF"}, // single precision and truncation: 126, not 127
    };
    for (const auto& c : colors) {
        const auto z = ZoneDTO::FromValues(QStringLiteral("Z"), c.color, {}, QStringLiteral("d"), QStringLiteral("z"));
        EXPECT_EQ(z.Color, QString::fromLatin1(c.farbe));
        EXPECT_EQ(z.ColorOpaque, QString::fromLatin1(c.opaque));
        EXPECT_EQ(z.Floors, QString());
    }

    const auto stored = ZonePrivateDTO::FromValues(42, QStringLiteral(" Bereich 7 "), VanrikColor(0, 0, 0, 255),
                                                   {QString()}, QStringLiteral("Lager"), QStringLiteral("Tür"));
    EXPECT_EQ(writeExportDocument(stored), QStringLiteral(R"({"ZoneId":42,"OrderableName":"Bereich 00000007","Name":" Bereich 7 ",)"
                                            R"("Farbe":"#000000FF","ColorOpaque":"#000000FF","Geschoss":"",)"
                                            R"("Beschreibung":"Lager","Zusatzbeschreibung":"T\u00FCr"})"));
    const auto unnamed = ZonePrivateDTO::FromValues(std::nullopt, std::nullopt, VanrikColor(), {}, std::nullopt, std::nullopt);
    EXPECT_TRUE(writeExportDocument(unnamed).startsWith(QStringLiteral(R"({"ZoneId":null,"OrderableName":"","Name":null,)")));
    EXPECT_EQ(ZonePrivateDTO::FromValues(1, QStringLiteral("Z 99999999999 a 0000007"), VanrikColor(), {}, std::nullopt,
                                         std::nullopt)
                  .OrderableName,
              QStringLiteral("Z  a 00000007"));
}

TEST(ExportDocumentContractsTest, SystemRecords)
{
    const auto top = system(QStringLiteral("Lüftung"), 3, 8);
    EXPECT_EQ(writeSystem(top.get()),
              QStringLiteral(R"({"SystemId":3,"CategoryId":8,"IsSubSystem":false,"NameWithoutFirstSuperSystem":"L\u00FCftung",)"
                             R"("NameOfSuperSystem":"","BeautifulName":"L\u00FCftung","Name":"L\u00FCftung"})"));
    const auto sub = system(QStringLiteral("RWA\\Nord\\Treppe"), 4);
    EXPECT_EQ(writeSystem(sub.get()),
              QStringLiteral(R"({"SystemId":4,"IsSubSystem":true,"NameWithoutFirstSuperSystem":"Nord\\Treppe",)"
                             R"("NameOfSuperSystem":"RWA","BeautifulName":"RWA \u00BB Nord \u00BB Treppe","Name":"RWA\\Nord\\Treppe"})"));
    const auto categoryWithoutId = system(QStringLiteral("A"), 5, std::nullopt);
    categoryWithoutId->setCategory(std::make_shared<ActorCategory>(QStringLiteral("c"), 0));
    EXPECT_FALSE(writeSystem(categoryWithoutId.get()).contains(QStringLiteral("CategoryId")));
    VanrikSystem unnamed{QStringLiteral("k")};
    unnamed.setSystemId(6);
    EXPECT_EQ(writeSystem(&unnamed), QStringLiteral(R"({"SystemId":6,"IsSubSystem":false,"NameOfSuperSystem":"","BeautifulName":""})"));
    EXPECT_EQ(writeSystem(nullptr), QStringLiteral("null"));

    const auto read = VanrikSystemContract::Read(JsonDocument::parse(writeSystem(sub.get())).root());
    EXPECT_EQ(read->Name(), sub->Name());
    EXPECT_EQ(read->OnSiteKey(), QString());
    EXPECT_EQ(read->SystemId(), 0);
}

TEST(ExportDocumentContractsTest, PlanElementRecords)
{
    PlanElementDTO actuator;
    actuator.Name = QStringLiteral("K 1");
    actuator.TypeIdentifier = kGuidA;
    actuator.ExportId = kGuidB;
    actuator.Floors = QStringLiteral("EG");
    actuator.VanrikSystem = QString();
    actuator.Zones = QString();
    actuator.TypeName = QString();
    actuator.AlarmState = QStringLiteral("schließt");
    actuator.ConnectedByWiringTyp = QStringLiteral("ÜW2");
    actuator.Location = QStringLiteral("Flur - im Schrank");
    actuator.SpecialVerificationProperties = QString();
    actuator.ConnectedBy = QStringLiteral("Zentrale");
    actuator.ConnectionDetails = QStringLiteral("-");
    EXPECT_EQ(writeExportDocument(actuator),
              QStringLiteral(R"({"Name":"K 1","TypeIdentifier":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                             R"("ExportId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","Geschoss":"EG","Anlage":"",)"
                             R"("Ausl\u00F6sebereich":"","Typbezeichnung":"","Alarmzustand":"schlie\u00DFt",)"
                             R"("\u00DCbertragungsweg":"\u00DCW2","Location":"Flur - im Schrank",)"
                             R"("SpecialVerificationProperties":"","Aufschaltung":"Zentrale","Aufschaltungsdetails":"-",)"
                             R"("Children":[]})"));

    PlaneElementPrivateDTO sensor;
    static_cast<PlanElementDTO&>(sensor) = actuator;
    sensor.VanrikSystemId = 12;
    sensor.Children = std::vector<Guid>{kGuidA};
    sensor.DetectorType = QStringLiteral("AUT");
    sensor.RelatedElements.emplace();
    sensor.Number = QStringLiteral("1");
    sensor.IsChild = true;
    sensor.FloorList = std::vector<std::optional<qint64>>{2, std::nullopt};
    sensor.ZoneList = std::vector<std::optional<qint64>>{7, 7};
    sensor.AlarmStateColors = std::vector<QString>{QStringLiteral("#FF0000FF"), QStringLiteral("#FFFFFFFF")};
    const QString json = writeExportDocument(sensor);
    EXPECT_TRUE(json.startsWith(QStringLiteral(
        R"({"Number":"1","IsChild":true,"IsFavorite":false,"AlarmStateAbbreviation":null,"FloorList":[2,null],)"
        R"("ASP":null,"OrderableASP":null,"Koppelpunkt":null,"OrderableKoppelpunkt":null,"Steuergruppe":null,)"
        R"("OrderableSteuergruppe":null,"ZoneList":[7,7],"KopplerPositionInRoom":null,"LocationKoppler":null,)"
        R"("OrderableFullName":null,"LocationInRoom":null,"OrderableZoneString":null,"OrderableTypeNameAndName":null,)"
        R"("AlarmStateColors":["#FF0000FF","#FFFFFFFF"],"Name":"K 1",)")))
        << qPrintable(json);
    EXPECT_TRUE(json.contains(QStringLiteral(R"("ExportId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","VanrikSystemId":12,)")));
    EXPECT_TRUE(json.endsWith(QStringLiteral(
        R"("Children":["0f8fad5b-d9cb-469f-a165-70867728950e"],"Melderart":"AUT","RelatedElements":[]})")));
}
