#include "data/database/ElementTypeTestDatabase.h"
#include "data/repositories/ElementTypeRepository.h"
#include "utility/Errors.h"
#include "utility/UnhandledFailures.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ElementTypeRepositoryFixture
{
    ElementTypeTestDatabase t;
    ElementTypeRepository repo{t.service};

    std::shared_ptr<Sensortype> sensor(const QString& name, const NText& abbreviation = std::nullopt)
    {
        auto s = std::make_shared<Sensortype>();
        s->setName(name);
        s->setAbbreviation(abbreviation);
        runSync(repo.InsertSensorType(s));
        return s;
    }
    std::shared_ptr<Actortype> actuator(const QString& name, const NText& category = std::nullopt)
    {
        auto a = std::make_shared<Actortype>();
        a->setName(name);
        runSync(repo.InsertActorType(a, category));
        return a;
    }
    NText stored(const QString& column, const PlanElementType& type)
    {
        return t.text(QStringLiteral("SELECT %1 FROM PlanElementTypes WHERE Id = %2").arg(column).arg(*type.PlanElementTypeId()));
    }
    int rows(const QString& table) { return t.count(QStringLiteral("SELECT count(*) FROM %1").arg(table)); }
};

// The actions a collection announces.
template <typename View>
struct ActionRecorder
{
    std::vector<CollectionChangeAction> actions;
    ScopedConnection connection;
    explicit ActionRecorder(View& view)
        : connection(view.CollectionChanged.connect([this](const auto& change) { actions.push_back(change.action); })) {}
};
template <typename View>
ActionRecorder(View&) -> ActionRecorder<View>;

} // namespace

TEST(ElementTypeRepositoryTest, RestoreLoadsEverythingWithOneResetPerTypeList)
{
    ElementTypeRepositoryFixture f;
    f.actuator(QStringLiteral("Klappe"), QStringLiteral("Lüftung"));
    f.sensor(QStringLiteral("Rauchmelder"));

    ElementTypeRepository restored(f.t.service);
    ActionRecorder sensorActions(restored.Sensortypes());
    ActionRecorder categoryActions(restored.ActorCategories());
    runSync(restored.RestoreTypes());
    EXPECT_EQ(sensorActions.actions, std::vector{CollectionChangeAction::Reset});
    EXPECT_EQ(categoryActions.actions, std::vector{CollectionChangeAction::Add});
    ASSERT_EQ(restored.Actortypes().Count(), 1);
    EXPECT_EQ(restored.Actortypes()[0]->ActorCategory(), restored.ActorCategories()[0]);

    // Loaded types write through.
    restored.Sensortypes()[0]->setName(QStringLiteral("Melder"));
    pumpEvents();
    EXPECT_EQ(f.stored(QStringLiteral("Name"), *restored.Sensortypes()[0]), NText(QStringLiteral("Melder")));

    ElementTypeRepository seeded(f.t.service);
    seeded.setDefaultConfigLoaded(true);
    runSync(seeded.RestoreTypes());
    EXPECT_EQ(seeded.Sensortypes().Count(), 0);
}

TEST(ElementTypeRepositoryTest, LookUps)
{
    ElementTypeRepositoryFixture f;
    auto rauch = f.sensor(QStringLiteral("Rauchmelder"), QStringLiteral("RM"));
    auto globalSensor = f.sensor(QStringLiteral("BMZ"));
    globalSensor->setGlobal(true);
    auto klappe = f.actuator(QStringLiteral("RM"));  // an actuator named like the sensor's abbreviation
    auto alarm = f.actuator(QStringLiteral("Alarm"));
    alarm->setGlobal(true);

    EXPECT_EQ(f.repo.GetTypeByName(QStringLiteral("RM"), true, true), klappe);  // actuator types first
    EXPECT_EQ(f.repo.GetTypeByName(QStringLiteral("RM"), true, false), rauch);  // by abbreviation
    EXPECT_EQ(f.repo.GetTypeByName(QStringLiteral("rm"), true, true), nullptr);
    EXPECT_EQ(f.repo.GetTypeByName(QStringLiteral("RM"), false, false), nullptr);
    EXPECT_EQ(f.repo.GetTypeByIdentifier(rauch->Identifier()), rauch);
    EXPECT_EQ(f.repo.GetTypeByIdentifier(Guid::newGuid()), nullptr);

    EXPECT_EQ(f.repo.GetAutomaticConnections(rauch), std::unordered_set<std::shared_ptr<Actortype>>{alarm});
    EXPECT_TRUE(f.repo.GetAutomaticConnections(globalSensor).empty());
    EXPECT_EQ(f.repo.GetAutomaticConnections(alarm), std::unordered_set<std::shared_ptr<Sensortype>>{rauch});
    EXPECT_TRUE(f.repo.GetAutomaticConnections(klappe).empty());
}

TEST(ElementTypeRepositoryTest, DuplicateNames)
{
    struct Case { std::vector<const char*> existing; const char* source; const char* copy; };
    const Case cases[] = {
        {{"Rauchmelder"}, "Rauchmelder", "Rauchmelder (1)"},
        {{"Rauchmelder", "Rauchmelder (1)"}, "Rauchmelder (1)", "Rauchmelder (2)"},
        {{"Melder (3)"}, "Melder (3)", "Melder (1)"},
        {{"Melder(2)"}, "Melder(2)", "Melder(2) (1)"},
    };
    for (const auto& k : cases) {
        ElementTypeRepositoryFixture f;
        std::shared_ptr<Sensortype> source;
        for (const char* name : k.existing) {
            auto s = f.sensor(QString::fromUtf8(name));
            if (qstrcmp(name, k.source) == 0)
                source = s;
        }
        runSync(f.repo.Duplicate(source));
        EXPECT_EQ(f.repo.Sensortypes()[f.repo.Sensortypes().Count() - 1]->Name(), NText(QString::fromUtf8(k.copy)))
            << k.source;
    }
    // A candidate is also taken by another type's abbreviation; only types of the same kind count.
    ElementTypeRepositoryFixture f;
    f.sensor(QStringLiteral("Other"), QStringLiteral("Melder (1)"));
    f.actuator(QStringLiteral("Melder (2)"));
    EXPECT_EQ(f.repo.GenerateDuplicateName(QStringLiteral("Melder"), true, false), QStringLiteral("Melder (2)"));
    EXPECT_EQ(f.repo.GenerateDuplicateName(std::nullopt, true, false), QStringLiteral(" (1)"));
}

TEST(ElementTypeRepositoryTest, DuplicateCopiesTheTypeIntoANewRow)
{
    ElementTypeRepositoryFixture f;
    auto source = f.actuator(QStringLiteral("Klappe"), QStringLiteral("Lüftung"));
    source->setHidden(true);
    source->setConfigurationVersion(4);
    source->setAvailability(PlanElementTypeAvailability::QuilletOnly);
    source->setIcon(std::make_shared<const VanrikImage>(QByteArray("xPNG", 4)));
    runSync(f.repo.Duplicate(source));
    ASSERT_EQ(f.repo.Actortypes().Count(), 2);
    const auto copy = f.repo.Actortypes()[1];
    EXPECT_NE(copy->Identifier(), source->Identifier());
    EXPECT_TRUE(copy->Hidden());
    EXPECT_EQ(copy->ActorCategory(), source->ActorCategory());
    EXPECT_EQ(copy->Icon(), source->Icon());
    EXPECT_EQ(copy->Abbreviation(), NText(QStringLiteral("Klappe")));  // the source's name, as its abbreviation
    EXPECT_EQ(copy->ConfigurationVersion(), 0);
    EXPECT_EQ(copy->Availability(), PlanElementTypeAvailability::AllProjects);
    EXPECT_EQ(f.stored(QStringLiteral("Name"), *copy), NText(QStringLiteral("Klappe (1)")));
}

TEST(ElementTypeRepositoryTest, WriteThroughAndEvents)
{
    ElementTypeRepositoryFixture f;
    auto s = f.sensor(QStringLiteral("Rauchmelder"));
    auto a = f.actuator(QStringLiteral("Klappe"));
    QStringList events;
    ScopedConnection c = f.repo.ElementTypeChanged.connect(
        [&](const ElementTypeChangedEventArgs& e) { events << e.ElementType->Name().value_or(QString()) + u':' + e.PropertyChange; });

    s->setCanPlace(false);  // announced, never stored
    a->setCanPlace(false);  // neither announced nor stored
    EXPECT_EQ(events, (QStringList{QStringLiteral("Rauchmelder:CanPlace"), QStringLiteral("Rauchmelder:CanPlaceAsOpacity")}));
    events.clear();

    s->setHidden(true);
    a->setInfoText(QStringLiteral("Info"));
    pumpEvents();
    EXPECT_EQ(events, (QStringList{QStringLiteral("Rauchmelder:Hidden"), QStringLiteral("Klappe:InfoText")}));
    EXPECT_EQ(f.stored(QStringLiteral("Hidden"), *s), NText(QStringLiteral("1")));
    EXPECT_EQ(f.stored(QStringLiteral("InfoText"), *a), NText(QStringLiteral("Info")));
}

// A write the file refuses (no page left for the long text) leaves on screen what the file holds, for types of
// both kinds and for categories, and writes nothing more; the next write that fits goes through.
TEST(ElementTypeRepositoryTest, ARefusedWriteShowsWhatTheFileHolds)
{
    ElementTypeRepositoryFixture f;
    auto s = f.sensor(QStringLiteral("Rauchmelder"));
    auto a = f.actuator(QStringLiteral("Klappe"), QStringLiteral("Lüftung"));
    const auto category = a->ActorCategory();
    int refused = 0;
    setUnhandledFailureHandler([&](std::exception_ptr) { ++refused; });
    QStringList categoryEvents;
    ScopedConnection c = f.repo.ActuatorCategoriesChanged.connect([&](const CategoryChangedEventArgs& e) {
        categoryEvents << e.Category()->Name().value_or(QString()).left(8) + u':' + e.PropertyName().value_or(QString());
    });

    f.t.count(QStringLiteral("PRAGMA max_page_count = %1;").arg(f.t.count(QStringLiteral("PRAGMA page_count;"))));
    const QString huge(200000, u'x');
    s->setName(huge);
    a->setInfoText(huge);
    category->setName(huge);
    pumpEvents();
    f.t.count(QStringLiteral("PRAGMA max_page_count = 1073741823;"));
    setUnhandledFailureHandler({});

    EXPECT_EQ(refused, 3);
    EXPECT_EQ(s->Name(), NText(QStringLiteral("Rauchmelder")));
    EXPECT_EQ(a->InfoText(), std::nullopt);
    EXPECT_EQ(category->Name(), NText(QStringLiteral("Lüftung")));
    EXPECT_EQ(a->ActorCategory(), category);
    // The category's way back is announced; the refused change is not.
    EXPECT_EQ(categoryEvents, QStringList{QStringLiteral("Lüftung:Name")});

    s->setName(QStringLiteral("Melder"));
    category->setName(QStringLiteral("Lüftungsanlagen"));
    pumpEvents();
    EXPECT_EQ(f.stored(QStringLiteral("Name"), *s), NText(QStringLiteral("Melder")));
    EXPECT_EQ(f.t.text(QStringLiteral("SELECT Name FROM ActorCategories")), NText(QStringLiteral("Lüftungsanlagen")));
}

TEST(ElementTypeRepositoryTest, InsertingATypeThatHasARowOnlyAppendsIt)
{
    ElementTypeRepositoryFixture f;
    auto s = f.sensor(QStringLiteral("Rauchmelder"));
    ElementTypeRepository other(f.t.service);
    runSync(other.InsertSensorType(s));
    EXPECT_EQ(f.rows(QStringLiteral("SensorTypes")), 1);
    EXPECT_EQ(other.Sensortypes().Count(), 1);
    QStringList events;
    ScopedConnection c = other.ElementTypeChanged.connect([&](const auto& e) { events << e.PropertyChange; });
    s->setInfoText(QStringLiteral("x"));
    EXPECT_TRUE(events.isEmpty());  // not subscribed by the second repository
}

TEST(ElementTypeRepositoryTest, BulkInsertsAreOneTransactionAndOneReset)
{
    ElementTypeRepositoryFixture f;
    ActionRecorder sensorActions(f.repo.Sensortypes());
    runSync(f.repo.InsertSensorTypes({}));
    EXPECT_TRUE(sensorActions.actions.empty());

    std::vector<std::shared_ptr<Sensortype>> sensors{std::make_shared<Sensortype>(), std::make_shared<Sensortype>()};
    runSync(f.repo.InsertSensorTypes(sensors));
    EXPECT_EQ(sensorActions.actions, std::vector{CollectionChangeAction::Reset});
    EXPECT_EQ(f.rows(QStringLiteral("SensorTypes")), 2);

    ActionRecorder actorActions(f.repo.Actortypes());
    runSync(f.repo.InsertActorTypes({{std::make_shared<Actortype>(), QStringLiteral("Lüftung")},
                                     {std::make_shared<Actortype>(), QStringLiteral("Lüftung")},
                                     {std::make_shared<Actortype>(), std::nullopt}}));
    EXPECT_EQ(actorActions.actions, std::vector{CollectionChangeAction::Reset});
    EXPECT_EQ(f.rows(QStringLiteral("Actortypes")), 3);
    ASSERT_EQ(f.repo.ActorCategories().Count(), 1);
    EXPECT_EQ(f.repo.Actortypes()[0]->ActorCategory(), f.repo.Actortypes()[1]->ActorCategory());
}

TEST(ElementTypeRepositoryTest, AFailedBulkInsertLeavesNothingBehind)
{
    ElementTypeRepositoryFixture f;
    auto taken = std::make_shared<Actortype>();
    runSync(f.t.service->InsertActortype(taken, false));
    // The second entry repeats an identifier that is already stored: its row breaks the batch.
    auto first = std::make_shared<Actortype>();
    auto clash = std::make_shared<Actortype>(taken->Identifier());
    std::vector<CategoryChangeType> categoryEvents;
    ScopedConnection c = f.repo.ActuatorCategoriesChanged.connect(
        [&](const CategoryChangedEventArgs& e) { categoryEvents.push_back(e.TypeOfChange()); });
    EXPECT_ANY_THROW(runSync(f.repo.InsertActorTypes({{first, QStringLiteral("Neu")}, {clash, std::nullopt}})));

    EXPECT_EQ(f.rows(QStringLiteral("Actortypes")), 1);
    EXPECT_EQ(f.rows(QStringLiteral("ActorCategories")), 0);
    EXPECT_EQ(f.repo.Actortypes().Count(), 0);
    EXPECT_EQ(f.repo.ActorCategories().Count(), 0);
    EXPECT_FALSE(first->PlanElementTypeId());  // the ids went back with the rows
    EXPECT_FALSE(first->ActorTypeId());
    EXPECT_EQ(categoryEvents, (std::vector{CategoryChangeType::Added, CategoryChangeType::Deleted}));
    // The lock is free again.
    runSync(f.repo.InsertSensorType(std::make_shared<Sensortype>()));
}

TEST(ElementTypeRepositoryTest, Categories)
{
    ElementTypeRepositoryFixture f;
    EXPECT_EQ(f.repo.GetNextActorCategorySortIndex(), 0);
    std::vector<std::pair<CategoryChangeType, QString>> events;
    ScopedConnection c = f.repo.ActuatorCategoriesChanged.connect([&](const CategoryChangedEventArgs& e) {
        events.emplace_back(e.TypeOfChange(), e.PropertyName().value_or(QString()));
    });
    auto lueftung = runSync(f.repo.InsertCategory(QStringLiteral("Lüftung")));
    lueftung->setSortIndex(7);
    pumpEvents();
    auto tueren = runSync(f.repo.InsertCategory(QStringLiteral("Türen")));
    EXPECT_EQ(tueren->SortIndex(), 8);
    tueren->setSortIndex(3);
    pumpEvents();
    EXPECT_EQ(f.repo.GetNextActorCategorySortIndex(), 8);
    EXPECT_EQ(f.t.count(QStringLiteral("SELECT SortIndex FROM ActorCategories WHERE Name = 'Türen'")), 3);

    EXPECT_EQ(runSync(f.repo.FindOrCreateCategoryInternal(QStringLiteral("Lüftung"), false)), lueftung);
    auto second = runSync(f.repo.InsertCategory(QStringLiteral("Lüftung")));  // no check for the name
    EXPECT_NE(second, lueftung);
    EXPECT_EQ(f.repo.ActorCategories().Count(), 3);

    runSync(f.repo.DeleteCategory(second));
    EXPECT_EQ(f.repo.ActorCategories().Count(), 2);
    EXPECT_EQ(f.rows(QStringLiteral("ActorCategories")), 2);
    second->setName(QStringLiteral("gone"));  // no longer written through
    pumpEvents();

    using T = CategoryChangeType;
    EXPECT_EQ(events, (std::vector<std::pair<T, QString>>{{T::Added, {}},
                                                          {T::PropertyUpdate, QStringLiteral("SortIndex")},
                                                          {T::Added, {}},
                                                          {T::PropertyUpdate, QStringLiteral("SortIndex")},
                                                          {T::Added, {}},
                                                          {T::Deleted, {}}}));
    EXPECT_THROW(CategoryChangedEventArgs(lueftung, T::PropertyUpdate, QString()), ArgumentError);
}

TEST(ElementTypeRepositoryTest, DeletingAUsedCategoryFailsAndKeepsIt)
{
    ElementTypeRepositoryFixture f;
    auto a = f.actuator(QStringLiteral("Klappe"), QStringLiteral("Lüftung"));
    EXPECT_ANY_THROW(runSync(f.repo.DeleteCategory(a->ActorCategory())));
    EXPECT_EQ(f.repo.ActorCategories().Count(), 1);
    a->ActorCategory()->setName(QStringLiteral("Lüftungsanlagen"));  // still written through
    pumpEvents();
    EXPECT_EQ(f.t.text(QStringLiteral("SELECT Name FROM ActorCategories")), NText(QStringLiteral("Lüftungsanlagen")));
}
