#include "data/json/ExportDocumentContracts.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/FloorDTO.h"
#include "data/json/PlaneElementPrivateDTO.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/json/ZonePrivateDTO.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<Floor> floor(const QString& name, int sortIndex, std::optional<qint64> id)
{
    auto f = std::make_shared<Floor>(name);
    f->SetSortIndex(sortIndex);
    f->SetId(id);
    return f;
}

} // namespace

TEST(ExportRecordsFromModelTest, FloorRecords)
{
    EXPECT_EQ(writeExportDocument(FloorDTO(*floor(QStringLiteral("1. OG"), 3, 17))),
              QStringLiteral(R"({"FloorId":17,"ShortName":"1. OG","SortIndex":3})"));
    EXPECT_EQ(writeExportDocument(FloorDTO(*floor(QStringLiteral("KG"), 0, std::nullopt))),
              QStringLiteral(R"({"FloorId":null,"ShortName":"KG","SortIndex":0})"));
    const auto drawer = floor(Floor::kDrawerName.toString(), Floor::kDrawerSortIndex, 9);
    const FloorDTO record(*drawer);
    EXPECT_EQ(record.ShortName, drawer->ShortName());
    EXPECT_NE(record.ShortName, Floor::kDrawerName.toString());
}

TEST(ExportRecordsFromModelTest, ZoneRecords)
{
    const auto og = floor(QStringLiteral("OG"), 2, 2);
    const auto eg = floor(QStringLiteral("EG"), 1, 1);
    Zone zone(QVector2D(10, 10), og, QStringLiteral("Bereich 7"));
    zone.AddNewZoneArea(eg, QVector2D(20, 20));
    zone.AddNewZoneArea(og, QVector2D(30, 30));
    zone.SetZoneColor(VanrikColor(0x12, 0x34, 0x56, 0x80));
    zone.SetDescription(QStringLiteral("Lager"));
    zone.SetId(5);
    EXPECT_EQ(writeExportDocument(ZoneDTO(zone)), QStringLiteral(R"({"Name":"Bereich 7","Farbe":"#12345680","ColorOpaque":"#8899AAFF",)"
                                                   R"("Geschoss":"OG, EG","Beschreibung":"Lager","Zusatzbeschreibung":""})"));
    EXPECT_EQ(writeExportDocument(ZonePrivateDTO(zone)),
              QStringLiteral(R"({"ZoneId":5,"OrderableName":"Bereich 00000007","Name":"Bereich 7","Farbe":"#12345680",)"
                             R"("ColorOpaque":"#8899AAFF","Geschoss":"OG, EG","Beschreibung":"Lager","Zusatzbeschreibung":""})"));

    const Zone bare{QString()};
    EXPECT_EQ(writeExportDocument(ZonePrivateDTO(bare)).left(48), QStringLiteral(R"({"ZoneId":null,"OrderableName":"","Name":null,"F)"));
    EXPECT_EQ(ZoneDTO(bare).Floors, QString());
}

TEST(ExportRecordsFromModelTest, FloorListSortsAndMergesUnstoredFloors)
{
    auto s = std::make_shared<Sensor>(test::sensorType());
    s->SetPosition(floor(QStringLiteral("A"), 5, std::nullopt), QVector2D(1, 1), nullptr);
    s->SetPosition(floor(QStringLiteral("B"), 2, std::nullopt), QVector2D(1, 1), nullptr);
    s->SetPosition(floor(QStringLiteral("C"), 1, 8), QVector2D(1, 1), nullptr);
    const PlaneElementPrivateDTO record(*s);
    EXPECT_EQ(record.FloorList, (std::vector<std::optional<qint64>>{8, std::nullopt}));
    EXPECT_EQ(record.Floors, QStringLiteral("A, B, C"));
    EXPECT_EQ(record.Children, std::vector<Guid>());
    EXPECT_EQ(record.RelatedElements, std::vector<Guid>());
}
