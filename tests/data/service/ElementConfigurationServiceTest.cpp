#include "data/database/ElementTypeTestDatabase.h"
#include "data/config/MissingFileError.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/service/ElementConfigurationService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vanrik;

using namespace vanrik::test;

namespace {

QString entry(const char* id, const char* name, const char* extra)
{
    return QStringLiteral(R"({"IconPath": null, "DefaultAlarmState": "Alarm", "Identifier": "%1", "InfoText": null, "Abbreviation": null, "Name": "%2"%3})")
        .arg(QLatin1String(id), QString::fromUtf8(name), QString::fromUtf8(extra));
}

struct Fixture
{
    ElementTypeTestDatabase t;
    ElementTypeRepository repo{t.service};
    ElementConfigurationService service{repo};
    QString folder = t.xdg.file(QStringLiteral("program"));

    Fixture() { QDir().mkpath(folder); }
    void write(const QString& json)
    {
        QFile f(QDir(folder).filePath(QStringLiteral("config_default.json")));
        f.open(QIODevice::WriteOnly);
        f.write(json.toUtf8());
    }
    void load(PreferredIcons icons = PreferredIcons::None) { runSync(service.LoadDefaultConfig(true, folder, icons)); }
    std::shared_ptr<PlanElementType> type(const char* id) { return repo.GetTypeByIdentifier(Guid::parse(QLatin1String(id))); }
};

const char* kSwiss = "00000000-0000-0000-0000-0000000000c1";
const char* kGerman = "00000000-0000-0000-0000-0000000000d1";
const char* kHidden = "00000000-0000-0000-0000-0000000000e1";
const char* kPanel = "00000000-0000-0000-0000-0000000000a1";

} // namespace

TEST(ElementConfigurationServiceTest, NewProjectGetsVisibleTypesWithAddedToProjectByIconChoice)
{
    struct Case { PreferredIcons icons; bool swissAdded; bool germanAdded; };
    const Case cases[] = {{PreferredIcons::None, true, true},
                          {PreferredIcons::Swiss, true, false},
                          {PreferredIcons::International, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.icons));
        Fixture f;
        f.write(QStringLiteral(R"({"Sensortypes": [%1, %2, %3], "Actortypes": [%4]})")
                    .arg(entry(kSwiss, "Handfeuermelder", R"(, "TargetRegion": "DeCh", "AddedToProject": true, "DetectorTyp": "NAM")"),
                         entry(kGerman, "Druckknopfmelder", R"(, "TargetRegion": "DeDe", "AddedToProject": true)"),
                         entry(kHidden, "Alt", R"(, "Hidden": true, "TargetRegion": "DeCh")"),
                         entry(kPanel, "Brandmelderzentrale", R"(, "Category": "Brandmeldeanlagen", "Global": true)")));
        f.load(c.icons);
        EXPECT_EQ(f.repo.Sensortypes().Count(), 2);
        EXPECT_FALSE(f.type(kHidden));
        EXPECT_EQ(f.type(kSwiss)->AddedToProject(), c.swissAdded);
        EXPECT_EQ(f.type(kGerman)->AddedToProject(), c.germanAdded);
        auto panel = std::dynamic_pointer_cast<Actortype>(f.type(kPanel));
        ASSERT_TRUE(panel && panel->ActorCategory());
        EXPECT_EQ(panel->ActorCategory()->Name(), NText(QStringLiteral("Brandmeldeanlagen")));
        EXPECT_TRUE(f.repo.DefaultConfigLoaded());
        EXPECT_EQ(f.t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes")), 3);
    }
}

TEST(ElementConfigurationServiceTest, CatalogueFailures)
{
    struct Case { const char* json; const char* message; };
    const Case cases[] = {{"{}", "Config invalid: Sensortypes or Actortypes missing"},
                          {"null", "Could not load config"}};
    for (const auto& c : cases) {
        Fixture f;
        f.write(QString::fromUtf8(c.json));
        try {
            f.load();
            ADD_FAILURE() << c.json;
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(f.repo.DefaultConfigLoaded());
    }

    Fixture missing;
    try {
        missing.load();
        ADD_FAILURE();
    } catch (const MissingFileError& e) {
        EXPECT_TRUE(e.fileName().endsWith(QStringLiteral("program/config_default.json")));
    }
}

TEST(ElementConfigurationServiceTest, EmptyListsAreValidAndLoadFalseDoesNothing)
{
    Fixture f;
    runSync(f.service.LoadDefaultConfig(false, f.folder, PreferredIcons::None));
    EXPECT_FALSE(f.repo.DefaultConfigLoaded());
    f.write(QStringLiteral(R"({"Sensortypes": [], "Actortypes": []})"));
    f.load();
    EXPECT_TRUE(f.repo.DefaultConfigLoaded());
}

TEST(ElementConfigurationServiceTest, RegionFilterAndPath)
{
    Fixture f;
    f.write(QStringLiteral(R"({"Sensortypes": [%1, %2]})")
                .arg(entry(kSwiss, "CH", R"(, "TargetRegion": "DeCh")"), entry(kGerman, "DE", R"(, "TargetRegion": "DeDe")")));
    auto count = [&](NText region) {
        return int(runSync(f.service.LoadDefaultConfiguration(f.folder, true, region))->Sensortypes->size());
    };
    EXPECT_EQ(count(QStringLiteral("de-DE")), 1);
    EXPECT_EQ(count(QStringLiteral("de-CH")), 2);
    EXPECT_EQ(count(std::nullopt), 2);
    EXPECT_EQ(int(runSync(f.service.LoadDefaultConfiguration(f.folder, false, QStringLiteral("de-DE")))->Sensortypes->size()), 2);
    EXPECT_TRUE(f.service.GetConfigurationPath(QString()).endsWith(QStringLiteral("/config_default.json")));
    EXPECT_FALSE(f.service.GetConfigurationPath(QString()).startsWith(f.folder));
}

TEST(ElementConfigurationServiceTest, ShippedCatalogueSeedsANewProject)
{
    Fixture f;
    const QString shipped = shippedAssets();
    runSync(f.service.LoadDefaultConfig(true, shipped, PreferredIcons::International));
    EXPECT_GT(f.repo.Sensortypes().Count(), 15);
    EXPECT_GT(f.repo.Actortypes().Count(), 25);
    EXPECT_GT(f.repo.ActorCategories().Count(), 10);
    EXPECT_TRUE(f.type("94414651-836e-4309-b2b8-138888e80a87"));
}

TEST(ElementConfigurationServiceTest, AKindTheFileLacksIsAddedInOneTransaction)
{
    const QString catalogue = QStringLiteral(R"({"Sensortypes": [%1], "Actortypes": [%2]})")
                                  .arg(entry(kGerman, "Druckknopfmelder", ""),
                                       entry(kPanel, "Brandmelderzentrale", R"(, "Category": "Brandmeldeanlagen")"));
    const QString kinds = QStringLiteral("SELECT (SELECT count(*) FROM SensorTypes) || '/' || (SELECT count(*) FROM Actortypes)");

    // A project with sensor types only (a first open that stopped half-way) gets the actuators, not the sensors
    // a second time, and keeps the sensor type it has.
    Fixture f;
    f.write(catalogue);
    auto own = std::make_shared<Sensortype>(Guid::parse(QLatin1String(kSwiss)));
    runSync(f.repo.InsertSensorType(own));
    ElementTypeRepository reopened {f.t.service};
    ElementConfigurationService service {reopened};
    runSync(service.LoadDefaultConfig(true, f.folder, PreferredIcons::None));
    runSync(reopened.RestoreTypes());
    EXPECT_EQ(f.t.text(kinds), NText(QStringLiteral("1/1")));
    EXPECT_EQ(reopened.Sensortypes().Count(), 1);
    EXPECT_TRUE(reopened.GetTypeByIdentifier(Guid::parse(QLatin1String(kSwiss))));
    ASSERT_EQ(reopened.Actortypes().Count(), 1);
    EXPECT_EQ(reopened.Actortypes()[0]->ActorCategory()->Name(), NText(QStringLiteral("Brandmeldeanlagen")));

    // A failing actuator row leaves no sensor row behind: both kinds are one unit.
    Fixture g;
    g.write(catalogue);
    g.t.db->ExecuteQueryRaw(QStringLiteral(
        "CREATE TRIGGER NoActuators BEFORE INSERT ON Actortypes BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    EXPECT_ANY_THROW(g.load());
    EXPECT_EQ(g.t.text(kinds), NText(QStringLiteral("0/0")));
    EXPECT_EQ(g.t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes")), 0);
    g.t.db->ExecuteQueryRaw(QStringLiteral("DROP TRIGGER NoActuators;"));
    ElementTypeRepository retried {g.t.service};
    ElementConfigurationService again {retried};
    runSync(again.LoadDefaultConfig(true, g.folder, PreferredIcons::None));
    EXPECT_EQ(g.t.text(kinds), NText(QStringLiteral("1/1")));
}
