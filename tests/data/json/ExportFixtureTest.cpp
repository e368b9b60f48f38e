#include "common/SourcePaths.h"
#include "data/json/ExportDocumentContracts.h"
#include "data/json/FloorDTO.h"
#include "data/json/PlaneElementPrivateDTO.h"
#include "data/json/ZonePrivateDTO.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/ElementTag.h"
#include "data/model/VanrikSystem.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A small project: two floors, three zones (one on both floors), sensors of three kinds and two actuator kinds,
// a system with a sub-system, connections, a coupler, an alarm-state child and a favourite.
struct FixtureProject
{
    std::shared_ptr<Floor> eg = floorWithId(1, QStringLiteral("EG"));
    std::shared_ptr<Floor> og = floorWithId(2, QStringLiteral("OG"));
    FakeZoneRepository zoneRepo;
    std::shared_ptr<Zone> zone1, zone2, zone10, zoneUpperB, zoneLowerA;
    std::shared_ptr<ActorCategory> lueftung = std::make_shared<ActorCategory>(QStringLiteral("Lüftung"), 0);
    std::shared_ptr<ActorCategory> tueren = std::make_shared<ActorCategory>(QStringLiteral("Türen"), 1);
    std::vector<std::shared_ptr<Actortype>> actuatorTypes;
    std::vector<std::shared_ptr<Sensortype>> sensorTypes;
    std::shared_ptr<VanrikSystem> rwa = std::make_shared<VanrikSystem>(QStringLiteral("A00001"));
    std::shared_ptr<VanrikSystem> rwaTreppe = std::make_shared<VanrikSystem>(QStringLiteral("A00002"));
    std::shared_ptr<ElementTag> favourite = std::make_shared<ElementTag>(QStringLiteral("_vanrik_favorite"));
    std::vector<std::shared_ptr<PlanElement>> sensors, childSensors, actuators;

    static Guid id(int n) { return Guid::parse(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar(u'0'))); }

    FixtureProject()
    {
        eg->SetSortIndex(1);
        og->SetSortIndex(2);
        zone1 = squareZone(eg, QStringLiteral("Bereich 1"), 0, 0, 100, 11);
        zone1->SetZoneColor(VanrikColor(255, 0, 0, 128));
        zone1->SetDescription(QStringLiteral("Lager"));
        zone2 = squareZone(og, QStringLiteral("Bereich 2"), 0, 0, 100, 12);
        zone2->SetZoneColor(VanrikColor(0x12, 0x34, 0x56, 0x80));
        zone2->AddNewZoneArea(eg, QVector2D(300, 300))
            ->SetPoints({QVector2D(0, 0), QVector2D(100, 0), QVector2D(100, 100), QVector2D(0, 100)});
        zone2->SetAdditionalDescription(QStringLiteral("Treppe <Nord>"));
        zone10 = squareZone(og, QStringLiteral("Bereich 10"), 200, 0, 100, 13);
        zone10->SetZoneColor(VanrikColor(0, 128, 0, 255));
        // Two zones whose names order differently by code point ("B" < "a") and as people read them.
        zoneUpperB = squareZone(og, QStringLiteral("B"), 400, 0, 100, 14);
        zoneLowerA = squareZone(og, QStringLiteral("a"), 400, 0, 100, 15);
        zoneRepo.zones = {zone1, zone2, zone10, zoneUpperB, zoneLowerA};

        lueftung->setActorCategoryId(3);
        tueren->setActorCategoryId(4);
        auto bsk = std::make_shared<Actortype>(id(101));
        bsk->setName(QStringLiteral("Brandschutzklappe"));
        bsk->setAbbreviation(QStringLiteral("BSK"));
        bsk->setActorCategory(lueftung);
        bsk->setAddedToProject(true);
        bsk->setDefaultConnectedByWiringType(WiringType::UEW2);
        auto door = std::make_shared<Actortype>(id(102));
        door->setName(QStringLiteral("Feststellanlage"));
        door->setAbbreviation(QStringLiteral("FSA"));
        door->setActorCategory(tueren);
        door->setIconPath(QStringLiteral("icons/fsa.png"));
        actuatorTypes = {bsk, door};
        auto rm = std::make_shared<Sensortype>(id(201));
        rm->setName(QStringLiteral("Rauchmelder"));
        rm->setAbbreviation(QStringLiteral("RM"));
        rm->setDefaultAlarmState(QStringLiteral("1"));
        auto hfm = std::make_shared<Sensortype>(id(202));
        hfm->setName(QStringLiteral("Handfeuermelder"));
        hfm->setAbbreviation(QString());
        hfm->setDetectorTyp(DetectorType::NAM);
        hfm->setInfoText(QStringLiteral("rot & gut sichtbar"));
        auto aut = std::make_shared<Sensortype>(id(203));
        aut->setName(QStringLiteral("Löschanlage"));
        aut->setAbbreviation(QStringLiteral("LA"));
        aut->setDetectorTyp(DetectorType::Anlage);
        aut->setIsWaterRelated(true);
        sensorTypes = {rm, hfm, aut};

        rwa->setName(QStringLiteral("RWA"));
        rwa->setSystemId(1);
        rwa->setCategory(lueftung);
        rwaTreppe->setName(QStringLiteral("RWA\\Treppenhaus"));
        rwaTreppe->setSystemId(2);

        // Actuators
        auto bsk1 = std::make_shared<Actor>(bsk);
        bsk1->setExportId(id(1));
        bsk1->setNumber(QStringLiteral("1"));
        bsk1->SetPosition(eg, QVector2D(50, 50), &zoneRepo);
        bsk1->setMainSystem(rwaTreppe);
        bsk1->setAlarmState(QStringLiteral("schließt"));
        bsk1->setLocationInRoom(QStringLiteral(" Flur "));
        bsk1->setPositionInRoom(PositionInRoom::Subceiling);
        bsk1->setProductName(QStringLiteral("BSK-90"));
        auto fsa1 = std::make_shared<Actor>(door);
        fsa1->setExportId(id(2));
        fsa1->setNumber(QStringLiteral("-2"));
        fsa1->SetPosition(og, QVector2D(250, 50), &zoneRepo);
        fsa1->SetPosition(eg, QVector2D(350, 350), &zoneRepo);
        fsa1->setMainSystem(rwa);
        fsa1->setConnectedBy(ConnectionType::KOPPLER);
        fsa1->setLocationKoppler(QStringLiteral("UV 3"));
        fsa1->setKopplerPositionInRoom(PositionInRoom::InCupboard);
        fsa1->setKopplerISP(QStringLiteral("12"));
        fsa1->setKopplerSteuergruppe(QStringLiteral("7"));
        fsa1->setKoppelpunkt(QStringLiteral("3"));
        actuators = {bsk1, fsa1};

        // Sensors
        auto rm1 = std::make_shared<Sensor>(rm);
        rm1->setExportId(id(11));
        rm1->setNumber(QStringLiteral("1"));
        rm1->SetPosition(eg, QVector2D(50, 50), &zoneRepo, false, {zone10});
        rm1->setAlarmStateColor(VanrikColor(255, 0, 0, 255));
        rm1->setAlarmStateAbbreviation(QStringLiteral("A1"));
        rm1->setFavoriteTag(favourite);
        rm1->setIsFavorite(true);
        rm1->AddRelatedElements({bsk1, fsa1});
        auto rm1child = std::make_shared<Sensor>(rm, true);
        rm1child->setExportId(id(12));
        rm1child->setNumber(QStringLiteral("1"));
        rm1child->setAlarmState(QStringLiteral("2"));
        rm1child->setAlarmStateColor(VanrikColor(255, 255, 0, 255));
        rm1->Children().Add(rm1child);
        rm1child->setParent(rm1);
        rm1child->AddRelatedElements({fsa1});
        auto hfm2 = std::make_shared<Sensor>(hfm);
        hfm2->setExportId(id(13));
        hfm2->setNumber(QStringLiteral("2"));
        hfm2->SetPosition(og, QVector2D(50, 50), &zoneRepo);
        hfm2->SetPosition(eg, QVector2D(350, 350), &zoneRepo);
        hfm2->setConnectedBy(ConnectionType::GA);
        hfm2->setKopplerISP(QStringLiteral("4"));
        hfm2->setSpecialVerificationProperties(QStringLiteral("Prüfgas"));
        auto la3 = std::make_shared<Sensor>(aut);
        la3->setExportId(id(14));
        la3->setNumber(QStringLiteral("LA 3"));
        la3->setConnectedByWiringTyp(WiringType::UEW3);
        la3->SetPosition(og, QVector2D(450, 50), &zoneRepo);
        sensors = {rm1, hfm2, la3};
        childSensors = {rm1, rm1child, hfm2, la3};
    }

    JsonExportDocument publicDocument() const
    {
        std::vector<ZoneDTO> zones;
        for (const auto& z : {zone1, zone2, zone10, zoneUpperB, zoneLowerA})
            zones.emplace_back(*z);
        std::vector<PlanElementDTO> actuatorRecords, sensorRecords;
        for (const auto& a : actuators)
            actuatorRecords.emplace_back(*a, true);
        for (const auto& s : sensors)
            sensorRecords.emplace_back(*s, true);
        return {zones, std::vector<std::shared_ptr<VanrikSystem>>{rwa, rwaTreppe}, actuatorTypes, sensorTypes,
                actuatorRecords, sensorRecords, QStringLiteral("1.0")};
    }

    JsonExportDocumentPrivate privateDocument() const
    {
        std::vector<ZonePrivateDTO> zones;
        for (const auto& z : {zone1, zone2, zone10, zoneUpperB, zoneLowerA})
            zones.emplace_back(*z);
        std::vector<PlaneElementPrivateDTO> actuatorRecords, sensorRecords;
        for (const auto& a : actuators)
            actuatorRecords.emplace_back(*a, true);
        for (const auto& s : childSensors)
            sensorRecords.emplace_back(*s, true);
        return {zones,
                std::vector<std::shared_ptr<VanrikSystem>>{rwa, rwaTreppe},
                actuatorTypes,
                sensorTypes,
                actuatorRecords,
                sensorRecords,
                std::vector<std::shared_ptr<ActorCategory>>{lueftung, tueren},
                std::vector<FloorDTO>{FloorDTO(*eg), FloorDTO(*og)},
                QStringLiteral("1.0")};
    }
};

// Compares with the pinned file; VANRIK_UPDATE_FIXTURES=1 rewrites it instead (review the diff before committing).
void compareOrUpdate(const char* name, const QByteArray& actual)
{
    QFile f(vanrik::test::sourceRoot() + QStringLiteral("/tests/data/json/fixtures/") + QLatin1String(name));
    if (qEnvironmentVariableIsSet("VANRIK_UPDATE_FIXTURES")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(actual, f.readAll());
}

// The texts of the pinned files are the German ones.
struct GermanLocale
{
    QLocale saved;
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German)); }
    ~GermanLocale() { QLocale::setDefault(saved); }
};

} // namespace

TEST(ExportFixtureTest, PublicDocumentMatchesThePinnedFile)
{
    const GermanLocale german;
    const FixtureProject project;
    const QByteArray bytes = ExportDocumentContracts::ToUtf8(project.publicDocument());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    compareOrUpdate("export-public.json", bytes);
}

TEST(ExportFixtureTest, PrivateDocumentMatchesThePinnedFile)
{
    const GermanLocale german;
    const FixtureProject project;
    compareOrUpdate("export-private.json", ExportDocumentContracts::ToUtf8(project.privateDocument()));
}
