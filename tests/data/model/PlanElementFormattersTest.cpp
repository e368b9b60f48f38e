#include "data/model/PlanElementFormatters.h"
#include "data/model/Sensor.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(PlanElementFormattersTest, ComposedTextsInGerman)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    Sensor s(std::make_shared<Sensortype>());

    s.setLocationInRoom(QStringLiteral(" Raum 1 "));
    EXPECT_EQ(PlanElementFormatters::GetLocationDescription(s), QStringLiteral(" Raum 1 "));  // untrimmed
    s.setPositionInRoom(PositionInRoom::Subceiling);
    EXPECT_EQ(PlanElementFormatters::GetLocationDescription(s), QStringLiteral("Raum 1 (in der Zwischendecke)"));

    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(s), QStringLiteral("-"));
    s.setConnectedBy(ConnectionType::KOPPLER);
    s.setLocationKoppler(QStringLiteral("K1"));
    s.setKopplerISP(QStringLiteral("3"));
    s.setKopplerSteuergruppe(QStringLiteral("7"));
    s.setKoppelpunkt(QStringLiteral("12"));
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(s),
              QStringLiteral("Lage Koppler: K1, ASP: 3, Steuergruppe: 7, Koppelpunkt: 12"));
    s.setKopplerPositionInRoom(PositionInRoom::Subceiling);
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(s),
              QStringLiteral("Lage Koppler: K1 (in der Zwischendecke), ASP: 3, Steuergruppe: 7, Koppelpunkt: 12"));
    s.setConnectedBy(ConnectionType::GA);
    s.setKoppelpunkt(std::nullopt);
    EXPECT_EQ(PlanElementFormatters::GetConnectionDetailsDescription(s),
              QStringLiteral("ASP: 3, Steuergruppe: 7, Koppelpunkt: "));
    QLocale::setDefault(saved);
}
