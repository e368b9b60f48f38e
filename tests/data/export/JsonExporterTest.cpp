#include "ExportTestSupport.h"
#include "common/SourcePaths.h"

#include "common/TestSupport.h"
#include "data/export/JsonExporter.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/VanrikSystem.h"
#include "data/service/ProjectModelFixture.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The floors of the project and one more that has not been stored yet.
class FloorsWithUnsaved : public FloorRepository
{
public:
    using FloorRepository::FloorRepository;
    std::shared_ptr<Floor> unsaved;
    QList<std::shared_ptr<Floor>> AllFloors() const override
    {
        auto floors = FloorRepository::AllFloors();
        if (unsaved)
            floors << unsaved;
        return floors;
    }
};

Guid fixed(int n) { return Guid::parse(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar(u'0'))); }

// A small project in a real project file, every identifier fixed so its export can be pinned: zones Z10, Z9 and
// Lager, a system with a sub-system, a sensor with a child alarm state, connections and a coupler.
struct JsonProject
{
    QTemporaryDir dir;
    std::shared_ptr<FloorsWithUnsaved> floorRepository;
    ProjectModel model{dir.filePath(QStringLiteral("Json.vanrik")), {},
                       [this](std::shared_ptr<FloorDatabaseService> service, std::shared_ptr<ILogger> logger,
                              std::shared_ptr<IDelay> delay) {
                           floorRepository = std::make_shared<FloorsWithUnsaved>(service, logger, delay);
                           return floorRepository;
                       }};
    std::shared_ptr<Floor> floor;
    int nextId = 1;

    JsonProject()
    {
        model.initialize(true);
        floor = model.restore(true);
        floor->SetShortName(QStringLiteral("EG"));
    }

    JsonExporter exporter() const
    {
        return JsonExporter(model.elements, model.types, model.tags, model.floors, model.zones);
    }

    void zone(const QString& name, float x)
    {
        auto z = squareZone(floor, name, x, 0, 100);
        z->SetZoneColor(VanrikColor(0x33, 0x66, 0x99, 0x80));
        runSync(model.zones->AddZone(z));
    }

    template <typename Element, typename Type>
    std::shared_ptr<Element> place(const std::shared_ptr<Type>& type, const QString& number, float x)
    {
        auto e = std::make_shared<Element>(type);
        e->setNumber(number);
        e->SetPosition(floor, QVector2D(x, 50), model.zones.get());
        runSync(model.elements->AddElement(e, true, true));
        e->setExportId(fixed(nextId++));
        e->setAlarmState(QStringLiteral("Alarm"));
        return e;
    }

    void fill()
    {
        zone(QStringLiteral("Z10"), 0);
        zone(QStringLiteral("Z9"), 200);
        zone(QStringLiteral("Lager"), 400);
        auto smoke = std::make_shared<Sensortype>(fixed(101));
        smoke->setName(QStringLiteral("Rauchmelder"));
        smoke->setAbbreviation(QStringLiteral("RM"));
        smoke->setDetectorTyp(DetectorType::AM);
        runSync(model.types->InsertSensorType(smoke));
        auto damper = std::make_shared<Actortype>(fixed(102));
        damper->setName(QStringLiteral("Brandschutzklappe"));
        damper->setAbbreviation(QStringLiteral("BSK"));
        runSync(model.types->InsertActorType(damper, QStringLiteral("Lüftung")));
        auto rwa = runSync(model.tags->CreateSystem(QStringLiteral("RWA"), damper->ActorCategory()));
        auto stairs = runSync(model.tags->CreateSystem(QStringLiteral("RWA\\Treppe"), nullptr));
        (void)rwa;

        auto s1 = place<Sensor>(smoke, QStringLiteral("1"), 20);
        auto s2 = place<Sensor>(smoke, QStringLiteral("2"), 250);
        auto a1 = place<Actor>(damper, QStringLiteral("1"), 30);
        a1->setMainSystem(stairs);
        a1->setProductName(QStringLiteral("K90 \"rund\""));
        auto a2 = place<Actor>(damper, QStringLiteral("2"), 450);
        a2->setConnectedBy(ConnectionType::KOPPLER);
        a2->setKopplerISP(QStringLiteral("3"));
        // A child alarm state of sensor 1, made the way the element properties make it.
        auto early = std::dynamic_pointer_cast<Sensor>(
            runSync(model.elements->CreateAlarmStateFromElement(s1, s1, nullptr, QStringLiteral("Voralarm"))));
        early->setExportId(fixed(nextId++));
        early->setAlarmState(QStringLiteral("Voralarm"));
        s1->AddRelatedElement(a1);
        early->AddRelatedElement(a2);
        (void)s2;
    }
};

// Runs jq on the bytes: what another program reads from the file.
QString jq(const QByteArray& json, const QString& filter)
{
    QProcess p;
    p.start(QStringLiteral("jq"), {QStringLiteral("-c"), filter});
    EXPECT_TRUE(p.waitForStarted(30000)) << "jq missing: scripts/install-deps installs it";
    p.write(json);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QByteArray content(const JsonExporter& exporter, bool internalForm)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    exporter.CreateDocumentContent(buffer, internalForm);
    EXPECT_TRUE(buffer.isOpen());
    return bytes;
}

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

} // namespace

TEST(JsonExporterTest, PublicFormIsOneCompactDocumentThatJqReads)
{
    const LanguageScope german(QLocale::German);
    JsonProject p;
    p.fill();
    const QByteArray bytes = content(p.exporter(), false);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_EQ(QString::fromUtf8(bytes), p.exporter().CreateElementsJson(false));
    EXPECT_EQ(jq(bytes, QStringLiteral("keys_unsorted")),
              QStringLiteral(R"(["Zones","Systems","Actuator_Types","Sensor_Types","Actuators","Sensors","Version"])"));
    EXPECT_EQ(jq(bytes, QStringLiteral(".Version")), QStringLiteral("\"1.0\""));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Zones[].Name]")), QStringLiteral(R"(["Lager","Z9","Z10"])"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Systems[].BeautifulName]")), QStringLiteral(R"(["Brandmeldeanlage","RWA","RWA » Treppe"])"));
    // Actuators carry neither detector kind nor connections; top-level elements only.
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Actuators[] | has(\"Melderart\") or has(\"RelatedElements\")]")),
              QStringLiteral("[false,false]"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Sensors[].Name]")), QStringLiteral(R"(["RM 1","RM 2"])"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Sensors[] | .Melderart, .RelatedElements]")),
              QStringLiteral(R"(["AM",["00000000-0000-4000-8000-000000000003"],"AM",[]])"));
    EXPECT_EQ(jq(bytes, QStringLiteral(".Sensors[0].Children")), QStringLiteral(R"(["00000000-0000-4000-8000-000000000005"])"));
    // Without a system: an empty "Anlage" and no system id.
    EXPECT_EQ(jq(bytes, QStringLiteral(".Actuators[1] | [.Anlage, has(\"VanrikSystemId\"), .Aufschaltung]")),
              QStringLiteral(R"(["",false,"Koppler"])"));
    EXPECT_EQ(jq(bytes, QStringLiteral(".Actuators[0] | [.Anlage, .Typbezeichnung, has(\"VanrikSystemId\")]")),
              QStringLiteral(R"(["RWA\\Treppe","K90 \"rund\"",true])"));
    EXPECT_EQ(jq(bytes, QStringLiteral(".Sensor_Types[] | select(.Name == \"Rauchmelder\") | [has(\"DetectorTyp\"), .DetectorTyp]")),
              QStringLiteral("[true,0]"));
}

TEST(JsonExporterTest, InternalFormListsChildrenOnTheirOwnAndFloorsWithTheirIds)
{
    const LanguageScope german(QLocale::German);
    JsonProject p;
    p.fill();
    p.floorRepository->unsaved = std::make_shared<Floor>(QStringLiteral("DG"));
    const QByteArray bytes = content(p.exporter(), true);
    EXPECT_EQ(jq(bytes, QStringLiteral("keys_unsorted")),
              QStringLiteral(R"(["Zones","Systems","Actuator_Types","Sensor_Types","Actuators","Sensors",)"
                             R"("Actuator_Categories","Floors","Version"])"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Sensors[] | [.Number, .IsChild, .Alarmzustand]]")),
              QStringLiteral(R"([["1",false,"Alarm"],["2",false,"Alarm"],["1",true,"Voralarm"]])"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Floors[] | [.ShortName, (.FloorId | type)]]")),
              QStringLiteral(R"([["EG","number"],["DG","null"]])"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Zones[] | .OrderableName]")),
              QStringLiteral(R"(["Lager","Z00000009","Z00000010"])"));
    EXPECT_EQ(jq(bytes, QStringLiteral("[.Actuator_Categories[].Name]")), QStringLiteral(R"(["Lüftung"])"));
}

TEST(JsonExporterTest, FixtureProjectMatchesThePinnedFiles)
{
    const LanguageScope german(QLocale::German);
    JsonProject p;
    p.fill();
    compareOrUpdate("exporter-public.json", content(p.exporter(), false));
    compareOrUpdate("exporter-internal.json", content(p.exporter(), true));
}

TEST(JsonExporterTest, AFailingStreamIsReported)
{
    JsonProject p;
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_THROW(p.exporter().CreateDocumentContent(readOnly, false), IOError);
}
