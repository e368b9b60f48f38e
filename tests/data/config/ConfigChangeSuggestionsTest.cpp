#include "data/config/ConfigCategoryDeleteSuggestion.h"
#include "data/config/ConfigChangeSuggestions.h"
#include "data/config/ConfigMigrationTestSupport.h"
#include "data/model/Sensor.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::vector<ConfigChangeSuggestions::ItemPtr> suggest(ElementFile& f, const VanrikConfig& config)
{
    return ConfigChangeSuggestions::CreateChangeSuggestions(config, *f.types, *f.repository);
}

// The smoke type in use on the plan, so that the easy rule looks at the changes themselves.
void useSmoke(ElementFile& f) { runSync(f.repository->AddElement(std::make_shared<Sensor>(f.smoke), true, true)); }

} // namespace

TEST(ConfigChangeSuggestionsTest, SmallChanges)
{
    struct Case { NText existing; NText updated; bool small; };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("Zu"), true},
        {QString(), QStringLiteral("Zu"), true},
        {QStringLiteral("Zu"), QString(), false},
        {QStringLiteral("Löst aus"), QStringLiteral("Löst aus."), true},
        {QStringLiteral("Rauchmelder"), QStringLiteral("Wärmemelder"), false},
        {QStringLiteral("Schliessen"), QStringLiteral("Zu"), true},
        {QStringLiteral("Schließen"), QStringLiteral("Zu"), true},
        {QStringLiteral("Zu"), QStringLiteral("Schließen"), false},
        {QStringLiteral("Rauchschutzklappe"),
         QStringLiteral("Automatische Absperreinrichtung einer Lüftungsanlage zur Vermeidung von Rauchverschleppung "
                        "ohne Feuerwiderstand."),
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VanrikConfigDiffItem::IsFromEmptyOrSmallChange(c.existing, c.updated), c.small)
            << c.existing.value_or(QStringLiteral("<null>")).toStdString() << " -> " << c.updated->toStdString();
}

TEST(ConfigChangeSuggestionsTest, OnlyNewerDifferentVisibleEntriesAreSuggested)
{
    ElementFile f;
    f.smoke->setConfigurationVersion(3);
    const auto renamed = [&](int version) {
        auto e = sensorEntryFor(*f.smoke, version);
        e.Name = QStringLiteral("Rauchwarnmelder");
        return e;
    };
    EXPECT_TRUE(suggest(f, catalogue({}, {renamed(3)})).empty());  // same version, however different
    EXPECT_TRUE(suggest(f, catalogue({}, {renamed(2)})).empty());  // project is newer

    // Older, but nothing the entry brings differs: empty texts and an unspecified wiring type match anything.
    auto matching = sensorEntryFor(*f.smoke, 4);
    matching.Abbreviation = QString();
    matching.InfoText = std::nullopt;
    EXPECT_TRUE(suggest(f, catalogue({}, {matching})).empty());
    EXPECT_EQ(f.smoke->ConfigurationVersion(), 3);

    auto quilletOnly = renamed(4);
    quilletOnly.Availability = PlanElementTypeAvailability::QuilletOnly;
    EXPECT_TRUE(suggest(f, catalogue({}, {quilletOnly})).empty());
    auto notInQuillet = renamed(4);
    notInQuillet.Availability = PlanElementTypeAvailability::NotInQuillet;
    EXPECT_EQ(suggest(f, catalogue({}, {notInQuillet})).size(), 1u);

    // New types: visible ones are offered, actuators before sensors; a missing kind yields nothing at all.
    ConfigSensorType newSensor;
    newSensor.Identifier = Guid::newGuid();
    newSensor.Name = QStringLiteral("Handmelder");
    ConfigSensorType hiddenSensor = newSensor;
    hiddenSensor.Identifier = Guid::newGuid();
    hiddenSensor.Hidden = true;
    ConfigActorType newActuator;
    newActuator.Identifier = Guid::newGuid();
    newActuator.Name = QStringLiteral("Tor");
    const auto items = suggest(f, catalogue({newActuator}, {newSensor, hiddenSensor}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->UpdatedType().Identifier, newActuator.Identifier);
    EXPECT_EQ(items[1]->UpdatedType().Identifier, newSensor.Identifier);
    EXPECT_FALSE(items[1]->HasExistingType());
    EXPECT_TRUE(items[1]->IsEasySuggestion());
    VanrikConfig noSensors = catalogue({newActuator}, {});
    noSensors.Sensortypes.reset();
    EXPECT_TRUE(suggest(f, noSensors).empty());

    f.smoke->setHidden(true);
    EXPECT_TRUE(suggest(f, catalogue({}, {renamed(4)})).empty());
}

TEST(ConfigChangeSuggestionsTest, EasyRule)
{
    struct Case { const char* what; std::function<void(ConfigSensorType&)> change; bool easy; };
    const Case cases[] = {
        {"name, two edits", [](ConfigSensorType& e) { e.Name = QStringLiteral("Rauchmelders"); }, true},
        {"name, new word", [](ConfigSensorType& e) { e.Name = QStringLiteral("Wärmemelder"); }, false},
        {"info text where there was none", [](ConfigSensorType& e) { e.InfoText = QStringLiteral("Decke"); }, true},
        {"alarm state Schliessen to Zu", [](ConfigSensorType& e) { e.DefaultAlarmState = QStringLiteral("Zu"); }, true},
        {"global", [](ConfigSensorType& e) { e.Global = true; }, false},
        {"icon", [](ConfigSensorType& e) { e.IconPath = QStringLiteral("icons/rm.svg"); }, false},
        {"detector type", [](ConfigSensorType& e) { e.DetectorTyp = DetectorType::RAS; }, true},
        {"wiring where none was set", [](ConfigSensorType& e) { e.DefaultConnectedByWiringType = WiringType::UEW2; }, true},
    };
    for (const auto& c : cases) {
        ElementFile f;
        f.smoke->setDefaultAlarmState(QStringLiteral("Schliessen"));
        auto entry = sensorEntryFor(*f.smoke, 1);
        c.change(entry);
        const auto unused = suggest(f, catalogue({}, {entry}));
        ASSERT_EQ(unused.size(), 1u) << c.what;
        EXPECT_TRUE(unused[0]->NotUsedInProject()) << c.what;
        EXPECT_TRUE(unused[0]->IsEasySuggestion()) << c.what;  // nobody uses the type: anything goes
        useSmoke(f);
        const auto used = suggest(f, catalogue({}, {entry}));
        ASSERT_EQ(used.size(), 1u) << c.what;
        EXPECT_FALSE(used[0]->NotUsedInProject()) << c.what;
        EXPECT_EQ(used[0]->IsEasySuggestion(), c.easy) << c.what;
    }
}

TEST(ConfigChangeSuggestionsTest, ApplyWritesTheEntryThroughOnce)
{
    ElementFile f;
    useSmoke(f);
    auto entry = sensorEntryFor(*f.smoke, 2);
    entry.Name = QStringLiteral("Rauchwarnmelder");
    entry.InfoText = QStringLiteral("an der Decke");
    entry.Abbreviation = QString();  // empty: keeps the type's
    entry.DetectorTyp = DetectorType::RAS;
    entry.IsWaterRelated = true;
    entry.Global = true;
    auto item = suggest(f, catalogue({}, {entry})).at(0);
    EXPECT_FALSE(item->IsEasySuggestion());

    int alreadyApplied = 0;
    ScopedConnection c = item->PropertyChanged.connect([&](const QString& name) {
        alreadyApplied += name == QLatin1String(VanrikConfigDiffItem::AlreadyAppliedProperty);
    });
    runSync(item->Apply(*f.types));
    f.smoke->setName(QStringLiteral("Eigener Name"));
    runSync(item->Apply(*f.types));  // a second run changes nothing
    EXPECT_EQ(alreadyApplied, 1);
    EXPECT_EQ(f.smoke->Name(), NText(QStringLiteral("Eigener Name")));
    EXPECT_TRUE(item->AppliedSuccessfully());
    f.smoke->setName(entry.Name);

    auto types = reopenTypes(f);
    auto stored = std::dynamic_pointer_cast<Sensortype>(types->GetTypeByIdentifier(entry.Identifier));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name(), entry.Name);
    EXPECT_EQ(stored->InfoText(), entry.InfoText);
    EXPECT_EQ(stored->Abbreviation(), NText(QStringLiteral("RM")));
    EXPECT_EQ(stored->DetectorTyp(), DetectorType::RAS);
    EXPECT_TRUE(stored->IsWaterRelated());
    EXPECT_TRUE(stored->Global());
    EXPECT_EQ(stored->ConfigurationVersion(), 2);
    EXPECT_TRUE(ConfigChangeSuggestions::CreateChangeSuggestions(catalogue({}, {entry}), *types, *f.repository).empty());
}

TEST(ConfigChangeSuggestionsTest, ApplyNewTypesAndCategories)
{
    ElementFile f;
    ConfigActorType door;
    door.Identifier = Guid::newGuid();
    door.Name = QStringLiteral("Tür");
    door.Category = QStringLiteral("Türanlagen");
    ConfigSensorType manual;
    manual.Identifier = Guid::newGuid();
    manual.Name = QStringLiteral("Handmelder");
    // The damper has no category; its entry brings one, a second entry none (the category of the empty name).
    auto damperEntry = actorEntryFor(*f.damper, 1);
    damperEntry.Category = QStringLiteral("Lüftung");
    for (auto& item : suggest(f, catalogue({door, damperEntry}, {manual})))
        runSync(item->Apply(*f.types));
    const auto lueftung = f.damper->ActorCategory();
    ASSERT_TRUE(lueftung);
    EXPECT_EQ(lueftung->Name(), NText(QStringLiteral("Lüftung")));

    auto withoutCategory = actorEntryFor(*f.damper, 2);
    withoutCategory.Category = std::nullopt;
    withoutCategory.Name = QStringLiteral("Klappe");
    auto items = suggest(f, catalogue({withoutCategory}, {}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->CategoryDifferent());
    EXPECT_EQ(items[0]->ExistingCategory(), QStringLiteral("Lüftung"));
    EXPECT_EQ(items[0]->UpdatedCategory(), QString());
    runSync(items[0]->Apply(*f.types));
    ASSERT_TRUE(f.damper->ActorCategory());
    EXPECT_EQ(f.damper->ActorCategory()->Name(), NText(QString()));

    auto types = reopenTypes(f);
    auto storedDoor = std::dynamic_pointer_cast<Actortype>(types->GetTypeByIdentifier(door.Identifier));
    ASSERT_TRUE(storedDoor && storedDoor->ActorCategory());
    EXPECT_EQ(storedDoor->ActorCategory()->Name(), door.Category);
    EXPECT_TRUE(types->GetTypeByIdentifier(manual.Identifier));
    auto storedDamper = std::dynamic_pointer_cast<Actortype>(types->GetTypeByIdentifier(f.damper->Identifier()));
    EXPECT_EQ(storedDamper->Name(), NText(QStringLiteral("Klappe")));
    ASSERT_TRUE(storedDamper->ActorCategory());
    EXPECT_EQ(storedDamper->ActorCategory()->Name().value_or(QStringLiteral("none")), QString());
}

TEST(ConfigChangeSuggestionsTest, IgnoreRaisesTheVersionOnlyForExistingTypes)
{
    ElementFile f;
    auto entry = sensorEntryFor(*f.smoke, 5);
    entry.Name = QStringLiteral("Rauchwarnmelder");
    ConfigSensorType added;
    added.Identifier = Guid::newGuid();
    added.Name = QStringLiteral("Handmelder");
    auto items = suggest(f, catalogue({}, {entry, added}));
    ASSERT_EQ(items.size(), 2u);

    EXPECT_FALSE(items[1]->IgnoreCommand()->IsEnabled());
    items[1]->Ignore();
    EXPECT_FALSE(items[1]->AppliedIgnored());

    ASSERT_TRUE(items[0]->IgnoreCommand()->IsEnabled());
    items[0]->IgnoreCommand()->Execute();
    EXPECT_TRUE(items[0]->AlreadyApplied());
    EXPECT_EQ(f.smoke->Name(), NText(QStringLiteral("Rauchmelder")));
    auto types = reopenTypes(f);
    EXPECT_EQ(types->GetTypeByIdentifier(entry.Identifier)->ConfigurationVersion(), 5);
    EXPECT_EQ(suggest(f, catalogue({}, {entry, added})).size(), 1u);
}

TEST(ConfigChangeSuggestionsTest, MissingCatalogueFailsTheSearch)
{
    ElementFile f;
    FakeConfigurationService service;
    service.config.reset();
    try {
        runSync(ConfigChangeSuggestions::CreateConfigMigrationSuggestions(service, *f.types, *f.repository,
                                                                         QStringLiteral("de-CH")));
        FAIL() << "no failure";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Could not load config"));
    }
    EXPECT_TRUE(service.lastFilter);
    EXPECT_EQ(service.lastRegion, NText(QStringLiteral("de-CH")));
}

TEST(ConfigChangeSuggestionsTest, DeleteSuggestion)
{
    EXPECT_THROW(ConfigCategoryDeleteSuggestion(nullptr), ArgumentNullError);
    ElementFile f;
    auto category = runSync(f.types->InsertCategory(QStringLiteral("Leer")));
    ConfigCategoryDeleteSuggestion suggestion(category);
    runSync(suggestion.Apply(*f.types));
    EXPECT_TRUE(suggestion.AlreadyApplied());
    EXPECT_FALSE(f.types->ActorCategories().Contains(category));
    EXPECT_EQ(f.rows(QStringLiteral("SELECT COUNT(*) FROM ActorCategories")), QStringList{"0"});
}
