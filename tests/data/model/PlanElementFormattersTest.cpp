#include "ElementModelTestSupport.h"

#include "data/model/PlanElementFormatters.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(PlanElementFormattersTest, LocationDescription)
{
    Actor a(actorType());
    a.setLocationInRoom(QStringLiteral(" Raum 1 "));
    EXPECT_EQ(PlanElementFormatters::GetLocationDescription(a), QStringLiteral(" Raum 1 "));
    a.setPositionInRoom(PositionInRoom::Subceiling);
    EXPECT_EQ(PlanElementFormatters::GetLocationDescription(a), QStringLiteral("Raum 1 (in der Zwischendecke)"));
    a.setLocationInRoom(std::nullopt);
    EXPECT_EQ(PlanElementFormatters::GetLocationDescription(a), QStringLiteral(" (in der Zwischendecke)"));
    a.setPositionInRoom(PositionInRoom::InRoom);
    EXPECT_EQ(PlanElementFormatters::GetLocationDescription(a), QString());
}

TEST(PlanElementFormattersTest, ConnectionDetailsDescription)
{
    Actor a(actorType());
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(a), QStringLiteral("-"));
    a.setConnectedBy(ConnectionType::KOPPLER);
    a.setLocationKoppler(QStringLiteral("K1"));
    a.setKopplerISP(QStringLiteral("3"));
    a.setKopplerSteuergruppe(QStringLiteral("7"));
    a.setKoppelpunkt(QStringLiteral("12"));
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(a),
              QStringLiteral("Lage Koppler: K1, ASP: 3, Steuergruppe: 7, Koppelpunkt: 12"));
    a.setKopplerPositionInRoom(PositionInRoom::RaisedFloor);
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(a),
              QStringLiteral("Lage Koppler: K1 (im Doppelboden), ASP: 3, Steuergruppe: 7, Koppelpunkt: 12"));
    a.setConnectedBy(ConnectionType::GA);
    a.setKopplerSteuergruppe(std::nullopt);
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(a), QStringLiteral("ASP: 3, Steuergruppe: , Koppelpunkt: 12"));
}
