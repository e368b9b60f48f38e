#include "data/checker/CheckerFixture.h"

#include "data/checker/ActuatorOutside.h"
#include "data/checker/CategorylessSystem.h"
#include "data/checker/ConnectedAutonomousActuatorRule.h"
#include "data/checker/ElementPropertiesAlarmStateRule.h"
#include "data/checker/ElementPropertiesRule.h"
#include "data/checker/ElementWithoutSystemRule.h"
#include "data/checker/ElementsInDrawerRule.h"
#include "data/checker/ModifiedDetectorTypeRule.h"
#include "data/checker/NameDuplicateRule.h"
#include "data/checker/NameDuplicateZoneRule.h"
#include "data/checker/NoBMZ.h"
#include "data/checker/OrphanElementRule.h"
#include "data/checker/ProjectInformationRule.h"
#include "data/checker/SameAlarmStateAbbreviationRule.h"
#include "data/checker/SensorOutside.h"
#include "data/checker/ZoneWithoutSensorRule.h"
#include "data/model/ActorCategory.h"
#include "data/model/Sensortype.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct RuleCase
{
    const char* name;
    std::function<void(CheckerFixture&)> setup;
    QStringList german;
    QStringList english;
};

// Runs the rule alone through the checker, in German and in English, on a fresh project each time.
template <typename Rule>
void runCases(const std::vector<RuleCase>& cases)
{
    for (const auto& c : cases) {
        for (const bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (en)" : " (de)"));
            LanguageScope language(english ? QLocale::English : QLocale::German);
            CheckerFixture f;
            c.setup(f);
            auto checker = f.checker({f.rule<Rule>()});
            runSync(checker->Refresh());
            EXPECT_EQ(describeAll(checker->ProjectErrors()).join(u'\n').toStdString(),
                      (english ? c.english : c.german).join(u'\n').toStdString());
            checker->Dispose();
        }
    }
}

std::shared_ptr<Sensor> connected(CheckerFixture& f, const QString& number, const std::vector<std::shared_ptr<Actor>>& to)
{
    auto s = f.place<Sensor>(f.smoke, number);
    for (const auto& a : to)
        s->AddRelatedElement(a);
    return s;
}

} // namespace

TEST(ProjectRulesTest, OrphanElementRule)
{
    runCases<OrphanElementRule>({
        {"one triggered alarm state reports the others and the parent",
         [](CheckerFixture& f) {
             auto a = f.actuator(QStringLiteral("1"), QStringLiteral("Normal"));
             auto open = f.alarmState(a, QStringLiteral("2"), QStringLiteral("Auf"));
             f.alarmState(a, QStringLiteral("3"), QStringLiteral("Zu"));
             connected(f, QStringLiteral("10"), {open});
         },
         {"Alarmzustand \"Normal\" wird nicht ausgelöst. @ 1", "Alarmzustand \"Zu\" wird nicht ausgelöst. @ 1 / 3"},
         {"Alarm state \"Normal\" is not triggered. @ 1", "Alarm state \"Zu\" is not triggered. @ 1 / 3"}},
        {"a sensor on the parent leaves only the children",
         [](CheckerFixture& f) {
             auto a = f.actuator(QStringLiteral("1"), QStringLiteral("Normal"));
             f.alarmState(a, QStringLiteral("2"), QStringLiteral("Auf"));
             connected(f, QStringLiteral("10"), {a});
         },
         {"Alarmzustand \"Auf\" wird nicht ausgelöst. @ 1 / 2"},
         {"Alarm state \"Auf\" is not triggered. @ 1 / 2"}},
        {"nothing triggered gives one actuator finding",
         [](CheckerFixture& f) {
             auto a = f.actuator(QStringLiteral("1"));
             f.alarmState(a, QStringLiteral("2"), QStringLiteral("Auf"));
         },
         {"Senke (Aktor) wird nicht ausgelöst. @ 1"},
         {"Actuator does not get triggered. @ 1"}},
        {"a sensor that triggers nothing; an autonomous actuator is never reported",
         [](CheckerFixture& f) {
             f.place<Sensor>(f.smoke, QStringLiteral("10"));
             auto a = f.actuator(QStringLiteral("1"));
             f.alarmState(a, QStringLiteral("2"), QStringLiteral("Auf"));
             a->setIsAutonomous(true);
         },
         {"Quelle (Sensor) löst Nichts aus. @ 10"},
         {"Sensor triggers nothing. @ 10"}},
        {"a sensor connected only through its child is not reported",
         [](CheckerFixture& f) {
             auto a = f.actuator(QStringLiteral("1"));
             auto parent = f.place<Sensor>(f.smoke, QStringLiteral("10"));
             auto source = connected(f, QStringLiteral("11"), {a});
             runSync(f.model.elements->ConvertElementToChildElement(source, parent, nullptr));
             ASSERT_FALSE(std::dynamic_pointer_cast<Sensor>(parent->Children().items().back())->RelatedElements().toVector().empty());
         },
         {},
         {}},
        {"Quillet mode names the system",
         [](CheckerFixture& f) {
             f.model.projectInfo->SetInQuilletMode(true);
             f.actuator(QStringLiteral("1"));
         },
         {"Anlage wird nicht ausgelöst. @ 1"},
         {"System is not triggered. @ 1"}},
    });
}

TEST(ProjectRulesTest, ElementPropertiesRules)
{
    runCases<ElementPropertiesRule>({
        {"an actuator with a blank room; sensors never",
         [](CheckerFixture& f) {
             f.actuator(QStringLiteral("1"))->setLocationInRoom(QStringLiteral("  "));
             f.place<Sensor>(f.smoke, QStringLiteral("10"));
         },
         {"Raum Eigenschaft ist leer. @ 1"},
         {"Room property is empty. @ 1"}},
    });
    runCases<ElementPropertiesAlarmStateRule>({
        {"an actuator without alarm state",
         [](CheckerFixture& f) {
             f.actuator(QStringLiteral("1"), QString());
             f.actuator(QStringLiteral("2"));
         },
         {"Alarmzustand ist leer @ 1"},
         {"Alarm state is empty @ 1"}},
    });
}

TEST(ProjectRulesTest, OutsideRules)
{
    runCases<ActuatorOutside>({
        {"outside every area; in an area, marked outside or in the drawer is fine",
         [](CheckerFixture& f) {
             f.zone(QStringLiteral("Z1"), 0, 0, 100);
             f.actuator(QStringLiteral("1"));
             f.place<Actor>(f.damper, QStringLiteral("2"), 50, 50);
             f.actuator(QStringLiteral("3"))->setIsOutside(true);
             f.model.floors->MoveElementToDrawer(f.actuator(QStringLiteral("4")), f.model.zones.get());
         },
         {"Senke (Aktor) ist in keinem Bereich @ 1"},
         {"Actuator is in no trigger area @ 1"}},
        {"Quillet message",
         [](CheckerFixture& f) {
             f.model.projectInfo->SetInQuilletMode(true);
             f.actuator(QStringLiteral("1"));
         },
         {"Anlage ist in keinem Bereich @ 1"},
         {"System is not in any area @ 1"}},
    });
    runCases<SensorOutside>({
        {"outside every area; drawer and exempt types are fine, also a type added after the rule was made",
         [](CheckerFixture& f) {
             f.place<Sensor>(f.smoke, QStringLiteral("10"));
             f.model.floors->MoveElementToDrawer(f.place<Sensor>(f.smoke, QStringLiteral("11")), f.model.zones.get());
             auto exempt = std::make_shared<Sensortype>(SensorOutside::kExemptType2);
             exempt->setName(QStringLiteral("Handmelder"));
             runSync(f.model.types->InsertSensorType(exempt));
             f.place<Sensor>(exempt, QStringLiteral("12"));
         },
         {"Quelle (Sensor) ist in keinem Bereich. @ 10"},
         {"Sensor is in no trigger area. @ 10"}},
    });
}

TEST(ProjectRulesTest, SensorOutsideComparesExemptTypesWhenItEvaluates)
{
    CheckerFixture f;
    auto checker = f.checker({f.rule<SensorOutside>()});
    // Restored after the rule was made.
    auto exempt = std::make_shared<Sensortype>(SensorOutside::kExemptType1);
    exempt->setName(QStringLiteral("Sprinkler"));
    runSync(f.model.types->InsertSensorType(exempt));
    f.place<Sensor>(exempt, QStringLiteral("12"));
    runSync(checker->Refresh());
    EXPECT_EQ(checker->ProjectErrors().Count(), 0);
}

TEST(ProjectRulesTest, ZoneAndSystemRules)
{
    runCases<ZoneWithoutSensorRule>({
        {"an area without sensor unless marked",
         [](CheckerFixture& f) {
             f.zone(QStringLiteral("A"), 0, 0, 100);
             f.zone(QStringLiteral("B"), 200, 200, 100)->SetIsSensorless(true);
             f.zone(QStringLiteral("C"), 400, 400, 200);
             f.place<Sensor>(f.smoke, QStringLiteral("10"), 450, 450);
         },
         {"Auslösebereich ohne Quelle @ A"},
         {"Trigger area without sensors @ A"}},
    });
    runCases<ElementWithoutSystemRule>({
        {"only while the project asks for systems",
         [](CheckerFixture& f) {
             f.actuator(QStringLiteral("1"));
             f.model.project->Project()->setSystemsRuleEnabled(true);
         },
         {"Dieses Element gehört zu keiner Anlage. @ 1"},
         {"This element does not belong to any system. @ 1"}},
        {"off", [](CheckerFixture& f) { f.actuator(QStringLiteral("1")); }, {}, {}},
    });
    runCases<NameDuplicateZoneRule>({
        {"two areas of one name",
         [](CheckerFixture& f) {
             f.zone(QStringLiteral("A"), 0, 0, 10);
             f.zone(QStringLiteral("A"), 20, 20, 10);
             f.zone(QStringLiteral("a"), 40, 40, 10);
         },
         {"Doppelter Name @ A", "Doppelter Name @ A"},
         {"Duplicate name @ A", "Duplicate name @ A"}},
    });
    runCases<CategorylessSystem>({
        {"a top-level system without category; sub-systems and systems with category never",
         [](CheckerFixture& f) {
             // The new project's own system gets a category first.
             for (const auto& tag : f.model.tags->GetTags())
                 if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                     system->setCategory(std::make_shared<ActorCategory>(QStringLiteral("BMA"), 0));
             runSync(f.model.tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));
             runSync(f.model.tags->CreateSystem(QStringLiteral("Lüftung\\Nord"), nullptr));
             runSync(f.model.tags->CreateSystem(QStringLiteral("Tore"), std::make_shared<ActorCategory>(QStringLiteral("Tor"), 1)));
         },
         {"Diese Anlage hat keine Kategorie @ Lüftung"},
         {"This system does not have a category @ Lüftung"}},
    });
}

TEST(ProjectRulesTest, NameDuplicateRule)
{
    runCases<NameDuplicateRule>({
        {"same number and type; other type or other case is no duplicate",
         [](CheckerFixture& f) {
             auto heat = sensorType(QStringLiteral("WM"));
             runSync(f.model.types->InsertSensorType(heat));
             f.place<Sensor>(f.smoke, QStringLiteral("1"));
             f.place<Sensor>(f.smoke, QStringLiteral("1"));
             f.place<Sensor>(heat, QStringLiteral("1"));
             f.place<Sensor>(f.smoke, QStringLiteral("a"));
             f.place<Sensor>(f.smoke, QStringLiteral("A"));
         },
         {"Doppelter Name @ 1", "Doppelter Name @ 1"},
         {"Duplicate name @ 1", "Duplicate name @ 1"}},
    });
}

TEST(ProjectRulesTest, NoBMZ)
{
    const auto panel = [](CheckerFixture& f, const Guid& id, bool hidden) {
        auto type = std::make_shared<Actortype>(id);
        type->setName(QStringLiteral("Brandmelderzentrale"));
        type->setAbbreviation(QStringLiteral("BMZ"));
        runSync(f.model.types->InsertActorType(type, std::nullopt));
        type->setHidden(hidden);
        return type;
    };
    runCases<NoBMZ>({
        {"no panel placed", [&](CheckerFixture& f) { panel(f, NoBMZ::kPanelType, false); },
         {"Projekt hat keine BMZ. @ "},
         {"Project has no BMZ. @ "}},
        {"a panel in the drawer counts",
         [&](CheckerFixture& f) {
             auto type = panel(f, NoBMZ::kPanelType, false);
             f.model.floors->MoveElementToDrawer(f.place<Actor>(type, QStringLiteral("1")), f.model.zones.get());
         },
         {},
         {}},
        {"every panel type hidden",
         [&](CheckerFixture& f) {
             panel(f, NoBMZ::kPanelType, true);
             panel(f, NoBMZ::kPreferredPanelType, true);
             panel(f, NoBMZ::kQuilletPanelType, true);
         },
         {},
         {}},
        {"marked as a project without panel",
         [&](CheckerFixture& f) {
             panel(f, NoBMZ::kPanelType, false);
             f.model.project->Project()->setProjectWithoutBMZ(true);
         },
         {},
         {}},
        {"Quillet message",
         [&](CheckerFixture& f) {
             panel(f, NoBMZ::kQuilletPanelType, false);
             f.model.projectInfo->SetInQuilletMode(true);
         },
         {"Projekt hat keine BMA. @ "},
         {"Project has no BMA. @ "}},
    });
}

TEST(ProjectRulesTest, ProjectInformationRule)
{
    const auto named = [](const QString& name) {
        return [name](CheckerFixture& f) { f.model.project->Project()->setObjectName(name); };
    };
    runCases<ProjectInformationRule>({
        {"two characters", named(QStringLiteral("ab")), {"Objektname in Projekteigenschaften leer @ "},
         {"Object name in project properties empty @ "}},
        {"three blanks", named(QStringLiteral("   ")), {}, {}},
        {"none", [](CheckerFixture& f) { f.model.project->Project()->setObjectName(std::nullopt); },
         {"Objektname in Projekteigenschaften leer @ "},
         {"Object name in project properties empty @ "}},
    });
}

TEST(ProjectRulesTest, ElementsInDrawerRule)
{
    runCases<ElementsInDrawerRule>({
        {"three elements in the drawer, one on the floor",
         [](CheckerFixture& f) {
             for (const char* n : {"1", "2", "3"})
                 f.model.floors->MoveElementToDrawer(f.actuator(QString::fromLatin1(n)), f.model.zones.get());
             f.actuator(QStringLiteral("4"));
         },
         {"3 Elemente in der Schublade @ Schublade"},
         {"3 elements in drawer @ Drawer"}},
        {"one element in the drawer",
         [](CheckerFixture& f) { f.model.floors->MoveElementToDrawer(f.actuator(QStringLiteral("1")), f.model.zones.get()); },
         {"1 Element in der Schublade @ Schublade"},
         {"1 element in drawer @ Drawer"}},
        {"empty drawer", [](CheckerFixture& f) { f.actuator(QStringLiteral("4")); }, {}, {}},
    });
    {
        // Emptied, the drawer has nothing to say any more.
        CheckerFixture f;
        auto parked = f.actuator(QStringLiteral("1"));
        f.model.floors->MoveElementToDrawer(parked, f.model.zones.get());
        auto checker = f.checker({f.rule<ElementsInDrawerRule>()});
        runSync(checker->Refresh());
        ASSERT_EQ(checker->ProjectErrors().Count(), 1);
        f.model.floors->MoveElementFromDrawerToFloor(f.model.zones.get(), f.model.elements.get(), parked, f.floor,
                                                     QVector2D(100, 100));
        runSync(checker->Refresh());
        EXPECT_EQ(checker->ProjectErrors().Count(), 0);
        checker->Dispose();
    }
    CheckerFixture f;
    f.model.floors->MoveElementToDrawer(f.actuator(QStringLiteral("1")), f.model.zones.get());
    auto checker = f.checker({f.rule<ElementsInDrawerRule>(), f.rule<ElementPropertiesAlarmStateRule>()});
    f.actuator(QStringLiteral("2"), QString());
    runSync(checker->Refresh());
    ASSERT_EQ(checker->ProjectErrors().Count(), 2);
    for (const auto& e : checker->ProjectErrors())
        EXPECT_EQ(e->Level(), e->RuleId() == ElementsInDrawerRule::kRuleId ? IssueLevel::Information : IssueLevel::Error);
}

TEST(ProjectRulesTest, SameAlarmStateAbbreviationRule)
{
    const auto family = [](CheckerFixture& f, const QString& number, const NText& own, const NText& child) {
        auto a = f.actuator(number);
        a->setAlarmStateAbbreviation(own);
        f.alarmState(a, number + QStringLiteral(".1"), QStringLiteral("Auf"))->setAlarmStateAbbreviation(child);
        return a;
    };
    runCases<SameAlarmStateAbbreviationRule>({
        {"one abbreviation twice in a family; missing and empty are equal",
         [&](CheckerFixture& f) {
             family(f, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("A"));
             family(f, QStringLiteral("2"), std::nullopt, QStringLiteral(""));
             family(f, QStringLiteral("3"), QStringLiteral("B"), QStringLiteral("C"));
             f.actuator(QStringLiteral("4"))->setAlarmStateAbbreviation(QStringLiteral("B"));
         },
         {"Alarmzustände mit gleicher Abkürzung @ 1", "Alarmzustände mit gleicher Abkürzung @ 2"},
         {"Alarmstates have the same abbreviation @ 1", "Alarmstates have the same abbreviation @ 2"}},
    });
}

TEST(ProjectRulesTest, DetectorTypeAndAutonomyRules)
{
    runCases<ModifiedDetectorTypeRule>({
        {"a changed detector type",
         [](CheckerFixture& f) {
             f.place<Sensor>(f.smoke, QStringLiteral("10"))->setDetectorType(DetectorType::GA);
             f.place<Sensor>(f.smoke, QStringLiteral("11"));
         },
         {"Melderart entspricht nicht der Standard-Melderart @ 10"},
         {"Detector type does not match the default detector type @ 10"}},
    });
    runCases<ConnectedAutonomousActuatorRule>({
        {"autonomous and connected, also through an alarm state",
         [](CheckerFixture& f) {
             auto a = f.actuator(QStringLiteral("1"));
             a->setIsAutonomous(true);
             auto b = f.actuator(QStringLiteral("2"));
             b->setIsAutonomous(true);
             auto child = f.alarmState(b, QStringLiteral("2.1"), QStringLiteral("Auf"));
             f.actuator(QStringLiteral("3"))->setIsAutonomous(true);
             connected(f, QStringLiteral("10"), {a, child});
         },
         {"Autonom auslösende Senke wurde verknüpft. @ 1", "Autonom auslösende Senke wurde verknüpft. @ 2"},
         {"Autonomously triggering actuator was connected. @ 1", "Autonomously triggering actuator was connected. @ 2"}},
    });
}

// Each repair makes its finding go at the next evaluation.
TEST(ProjectRulesTest, TheSevenRepairs)
{
    struct Repair
    {
        const char* name;
        std::function<std::shared_ptr<IProjectCheckerRules>(CheckerFixture&)> make;
        std::function<void(CheckerFixture&)> setup;
        std::function<bool(CheckerFixture&)> repaired;
    };
    std::shared_ptr<Actor> actor;
    std::shared_ptr<Sensor> sensor;
    std::shared_ptr<Zone> zone;
    const std::vector<Repair> repairs{
        {"orphan", [](CheckerFixture& f) { return f.rule<OrphanElementRule>(); },
         [&](CheckerFixture& f) {
             actor = f.actuator(QStringLiteral("1"));
             f.alarmState(actor, QStringLiteral("2"), QStringLiteral("Auf"));
             connected(f, QStringLiteral("10"), {actor});
         },
         [&](CheckerFixture&) { return actor->IsAutonomous(); }},
        {"actuator outside", [](CheckerFixture& f) { return f.rule<ActuatorOutside>(); },
         [&](CheckerFixture& f) { actor = f.actuator(QStringLiteral("1")); },
         [&](CheckerFixture&) { return actor->IsOutside(); }},
        {"zone", [](CheckerFixture& f) { return f.rule<ZoneWithoutSensorRule>(); },
         [&](CheckerFixture& f) { zone = f.zone(QStringLiteral("A")); }, [&](CheckerFixture&) { return zone->IsSensorless(); }},
        {"no panel",
         [](CheckerFixture& f) {
             auto type = std::make_shared<Actortype>(NoBMZ::kPanelType);
             type->setName(QStringLiteral("BMZ"));
             runSync(f.model.types->InsertActorType(type, std::nullopt));
             return f.rule<NoBMZ>();
         },
         [](CheckerFixture&) {}, [](CheckerFixture& f) { return f.model.project->Project()->ProjectWithoutBMZ(); }},
        {"sensor outside", [](CheckerFixture& f) { return f.rule<SensorOutside>(); },
         [&](CheckerFixture& f) { sensor = f.place<Sensor>(f.smoke, QStringLiteral("10")); },
         [&](CheckerFixture&) { return sensor->IsOutside(); }},
        {"detector type", [](CheckerFixture& f) { return f.rule<ModifiedDetectorTypeRule>(); },
         [&](CheckerFixture& f) {
             sensor = f.place<Sensor>(f.smoke, QStringLiteral("10"));
             sensor->setDetectorType(DetectorType::GA);
         },
         [&](CheckerFixture& f) { return sensor->DetectorType() == f.smoke->DetectorTyp(); }},
        {"connected autonomous", [](CheckerFixture& f) { return f.rule<ConnectedAutonomousActuatorRule>(); },
         [&](CheckerFixture& f) {
             actor = f.actuator(QStringLiteral("1"));
             actor->setIsAutonomous(true);
             connected(f, QStringLiteral("10"), {actor});
         },
         [&](CheckerFixture&) { return !actor->IsAutonomous(); }},
    };
    for (const auto& r : repairs) {
        SCOPED_TRACE(r.name);
        CheckerFixture f;
        auto rule = r.make(f);
        r.setup(f);
        auto checker = f.checker({rule});
        runSync(checker->Refresh());
        ASSERT_EQ(checker->ProjectErrors().Count(), 1);
        auto fixable = std::dynamic_pointer_cast<IFixableProjectCheckerRule>(rule);
        ASSERT_TRUE(fixable);
        EXPECT_FALSE(fixable->ActionName().isEmpty());
        EXPECT_TRUE(fixable->RuleIsFixable(*checker->ProjectErrors()[0]));
        fixable->FixRuleViolation(*checker->ProjectErrors()[0]);
        EXPECT_TRUE(r.repaired(f));
        runSync(checker->Refresh());
        EXPECT_EQ(checker->ProjectErrors().Count(), 0);
        checker->Dispose();
    }
}

TEST(ProjectRulesTest, OrphanSensorFindingsCannotBeRepairedAndWrongKindsChangeNothing)
{
    CheckerFixture f;
    f.place<Sensor>(f.smoke, QStringLiteral("10"));
    auto orphan = f.rule<OrphanElementRule>();
    auto checker = f.checker({orphan});
    runSync(checker->Refresh());
    ASSERT_EQ(checker->ProjectErrors().Count(), 1);
    EXPECT_FALSE(orphan->RuleIsFixable(*checker->ProjectErrors()[0]));
    f.rule<ZoneWithoutSensorRule>()->FixRuleViolation(*checker->ProjectErrors()[0]); // not a zone: nothing happens
    f.rule<ModifiedDetectorTypeRule>()->FixRuleViolation(*checker->ProjectErrors()[0]);
    EXPECT_FALSE(std::dynamic_pointer_cast<Sensor>(std::dynamic_pointer_cast<PlanElement>(checker->ProjectErrors()[0]->Element()))->IsOutside());
}

TEST(ProjectRulesTest, MissingServicesAreArgumentErrorsNamingTheParameter)
{
    const auto param = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const ArgumentError& e) {
            return e.paramName();
        }
        return QString();
    };
    EXPECT_EQ(param([] { OrphanElementRule(nullptr, nullptr); }), QStringLiteral("elemRepo"));
    EXPECT_EQ(param([] { ProjectInformationRule(nullptr); }), QStringLiteral("p"));
    EXPECT_EQ(param([] { CategorylessSystem(nullptr, QString()); }), QStringLiteral("tagRepo"));
    EXPECT_EQ(param([] { NameDuplicateZoneRule(nullptr, QString()); }), QStringLiteral("zoneRepo"));
    EXPECT_EQ(param([] { SensorOutside(nullptr, nullptr, nullptr, nullptr); }), QStringLiteral("elementTypeRepository"));
    CheckerFixture f;
    EXPECT_EQ(param([&] { NoBMZ(f.model.elements, nullptr, nullptr, nullptr); }), QStringLiteral("elemTypeRepo"));
    EXPECT_EQ(param([&] { ElementsInDrawerRule(nullptr, f.model.elements); }), QStringLiteral("floorRepo"));
}
