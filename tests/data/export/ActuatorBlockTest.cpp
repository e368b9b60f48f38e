#include "ExportTestSupport.h"

#include "data/export/DefaultStyles.h"
#include "data/export/GeneratorActuatorDetails.h"
#include "data/export/TuevDesign.h"
#include "data/model/ActorCategory.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/VanrikSystem.h"
#include "opendocument/OpenDocumentSpreadsheet.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

struct Block
{
    LanguageScope german{QLocale::German};
    OpenDocumentSpreadsheet document{QStringLiteral("vanrik")};
    GeneratorActuatorDetails details{document};
    std::shared_ptr<Actortype> type = actorType();

    Block()
    {
        for (const auto& s : DefaultStyles::Get(TuevDesign()))
            document.AddStyle(*s->Name, s);
        for (const auto& s : DefaultStyles::GetTuevStyles(TuevDesign()))
            document.AddStyle(*s->Name, s);
        details.ShowSystemColumn = true;
        details.ShowAddressingColumns = true;
    }

    std::shared_ptr<Actor> actuator(const QString& number)
    {
        auto a = std::make_shared<Actor>(type);
        a->setNumber(number);
        return a;
    }
};

QStringList texts(const Row& row)
{
    QStringList out;
    for (const auto& c : row)
        out << (c.Covered ? QStringLiteral("*") : c.Text.value_or(QStringLiteral("-")));
    return out;
}

} // namespace

TEST(ActuatorBlock, WidthsAndColumnStylesFollowTheSwitches)
{
    Block b;
    EXPECT_EQ(b.details.ActuatorBlockWidth(), 10);
    EXPECT_EQ(b.details.GenerateActuatorColumnStyles(),
              QStringLiteral("co1 co1 co1 co1 co1 co3 co3 co3 co3 co4").split(u' '));
    b.details.ShowSystemColumn = false;
    EXPECT_EQ(b.details.ActuatorBlockWidth(), 9);
    b.details.ShowAddressingColumns = false;
    EXPECT_EQ(b.details.ActuatorBlockWidth(), 6);
    EXPECT_EQ(b.details.GenerateActuatorColumnStyles(), QStringLiteral("co1 co1 co1 co1 co3 co4").split(u' '));
    b.details.SetActuatorBlockWidth(4);
    EXPECT_EQ(b.details.ActuatorBlockWidth(), 4);
}

TEST(ActuatorBlock, TitleRowsCoverTheBlock)
{
    Block b;
    const Row first = b.details.GenerateFirstTitleRowForActuators(true);
    EXPECT_EQ(texts(first), QStringLiteral("Komponente|Anlage|Auslösebereich|Typbezeichnung|Raum / Ort|Aufschaltung|"
                                           "Adressierung|*|*|Alarmzustand")
                                .split(u'|'));
    EXPECT_EQ(styleName(first[0].Style), QStringLiteral("ce1_border_all_center_big_left"));
    EXPECT_EQ(first[0].RowsSpanned, 2);
    EXPECT_EQ(first[6].ColumnsSpanned, 3);
    EXPECT_EQ(texts(b.details.GenerateSecondTitleRowForActuators()),
              QStringLiteral("*|*|*|*|*|*|ASP|Steuergruppe|Koppelpunkt|*").split(u'|'));
    const Row corner = b.details.GenerateActuatorHeaderBlock(3, false);
    EXPECT_EQ(corner[0].ColumnsSpanned, 9);
    EXPECT_EQ(corner[0].RowsSpanned, 3);
    EXPECT_TRUE(corner[0].Text->startsWith(QStringLiteral("Senken (Aktoren)")));
    EXPECT_TRUE(corner[0].Text->endsWith(QStringLiteral("Quellen (Sensoren)")));
    EXPECT_EQ(styleName(corner[0].Style), QStringLiteral("ce_diagonal"));
}

TEST(ActuatorBlock, DescriptionRows)
{
    Block b;
    auto super = std::make_shared<VanrikSystem>(QStringLiteral("A00001"));
    super->setName(QStringLiteral("RWA"));
    auto sub = std::make_shared<VanrikSystem>(QStringLiteral("A00002"));
    sub->setName(QStringLiteral("RWA\\Treppe"));
    auto direct = b.actuator(QStringLiteral(" 1 "));
    direct->setMainSystem(sub);
    direct->setProductName(QStringLiteral(" K-100 "));
    direct->setAlarmState(QStringLiteral("zu"));
    EXPECT_EQ(texts(b.details.GenerateActuatorDescriptionRow(direct, false)),
              QStringList({"BSK 1", "RWA » Treppe", "", "K-100", "", "Zentrale", "-", "-", "-", "zu"}));
    b.details.ShowSystemColumn = false;
    EXPECT_EQ(texts(b.details.GenerateActuatorDescriptionRow(direct, false)).front(), QStringLiteral("    BSK 1"));

    auto coupled = b.actuator(QStringLiteral("2"));
    coupled->setConnectedBy(ConnectionType::KOPPLER);
    coupled->setLocationKoppler(QStringLiteral(" UV 3 "));
    coupled->setKopplerPositionInRoom(PositionInRoom::Subceiling);
    coupled->setKopplerISP(QStringLiteral("4"));
    EXPECT_EQ(GeneratorActuatorDetails::GetConnectedByString(*coupled),
              QStringLiteral("Koppler (UV 3 - ") + PositionInRoomExtensions::Labels().value(PositionInRoom::Subceiling)
                  + u')');
    coupled->setKopplerPositionInRoom(PositionInRoom::InRoom);
    EXPECT_EQ(GeneratorActuatorDetails::GetConnectedByString(*coupled), QStringLiteral("Koppler (UV 3)"));
    const QStringList row = texts(b.details.GenerateActuatorDescriptionRow(coupled, true));
    EXPECT_EQ(row.mid(5, 3), QStringList({"4", "", ""}));

    // An actuator with two children whose alarm states differ: three lines; all alike: one.
    Row alarm;
    auto parent = b.actuator(QStringLiteral("3"));
    parent->setAlarmState(QStringLiteral("auf"));
    parent->setAlarmStateAbbreviation(QStringLiteral("A"));
    for (const char* state : {"zu", ""}) {
        auto child = b.actuator(QStringLiteral("3"));
        child->setAlarmState(QString::fromLatin1(state));
        child->setParent(parent);
        parent->Children().Add(child);
    }
    b.details.OutputAlarmStateForSingleActuator(*parent, alarm);
    EXPECT_EQ(alarm[0].Text, QStringLiteral("auf (A),\nzu,\n\"\""));
}

TEST(ActuatorBlock, GroupRowJoinsItsMembers)
{
    Block b;
    auto one = b.actuator(QStringLiteral("1"));
    auto two = b.actuator(QStringLiteral("2"));
    two->setConnectedBy(ConnectionType::KOPPLER);
    for (const auto& a : {one, two})
        a->setAlarmState(QStringLiteral("zu"));
    EqualElementsHolder key;
    key.ElementType = b.type;
    const QStringList row = texts(b.details.GenerateAccumulatingActuatorDescriptionRow(key, {one, two}, false));
    EXPECT_EQ(row[0], QStringLiteral("Brandschutzklappe 1, 2"));
    EXPECT_EQ(row[5], QString()) << "mixed connections leave the cell empty";
    EXPECT_EQ(row[9], QStringLiteral("zu"));
}

TEST(ActuatorBlock, SortOrders)
{
    Block b;
    auto eg = floorWithId(1, QStringLiteral("EG"));
    eg->SetSortIndex(2);
    auto ug = floorWithId(2, QStringLiteral("UG"));
    ug->SetSortIndex(1);
    FakeZoneRepository zones;
    auto a10 = b.actuator(QStringLiteral("10"));
    auto a2 = b.actuator(QStringLiteral("2"));
    auto a1 = b.actuator(QStringLiteral("1"));
    auto parked = b.actuator(QStringLiteral("7"));
    a10->SetPosition(ug, QVector2D(1, 1), &zones);
    a2->SetPosition(eg, QVector2D(1, 1), &zones);
    a1->SetPosition(eg, QVector2D(1, 1), &zones);
    a10->setKopplerISP(QStringLiteral("1"));
    a2->setKopplerISP(QStringLiteral("3"));
    a1->setKopplerISP(QStringLiteral("2"));
    const auto numbers = [](const std::vector<std::shared_ptr<Actor>>& list) {
        QStringList out;
        for (const auto& a : list)
            out << a->Number().value_or(QString());
        return out;
    };
    const std::vector<std::shared_ptr<Actor>> input{a10, a2, a1, parked};
    EXPECT_EQ(numbers(b.details.SortActuators(input, ExportSortOrder::Standard)), QStringList({"7", "10", "1", "2"}));
    EXPECT_EQ(numbers(b.details.SortActuators(input, ExportSortOrder::Alphabetical)),
              QStringList({"1", "2", "7", "10"}));
    EXPECT_EQ(numbers(b.details.SortActuators(input, ExportSortOrder::Adressierung)),
              QStringList({"7", "10", "1", "2"}));
}

TEST(ActuatorBlock, HolderEquality)
{
    auto type = actorType();
    auto eg = floorWithId(1);
    auto og = floorWithId(2, QStringLiteral("OG"));
    EqualElementsHolder a;
    a.ElementType = type;
    a.Floors = {eg, og};
    EqualElementsHolder b = a;
    b.Floors = {og, eg, og};
    EXPECT_FALSE(a == b) << "known counts differ";
    b.Floors = {og, eg};
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(EqualElementsHolder().GetHashCode(), 1u);

    b.IsUnique = true;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(b == b);

    EqualElementsHolder c = a;
    EqualElementsHolder child;
    child.AlarmState = QStringLiteral("zu");
    c.Children.push_back(child);
    EXPECT_FALSE(a == c);
    EqualElementsHolder d = a;
    d.Children.push_back(child);
    EXPECT_TRUE(c == d);
    d.Children.front().AlarmStateAbbreviation = QStringLiteral("Z");
    EXPECT_FALSE(c == d);
    d.Children.front().AlarmStateAbbreviation.reset();
    d.ElementType = actorType();
    EXPECT_FALSE(c == d) << "another type object";
}
