#include "data/database/ElementTypeTestDatabase.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<Actortype> fullActortype(const std::shared_ptr<ActorCategory>& category)
{
    auto a = std::make_shared<Actortype>();
    a->setName(QStringLiteral("Entrauchung"));
    a->setAbbreviation(QString());
    a->setActorCategory(category);
    a->setIcon(std::make_shared<const VanrikImage>(QByteArray("xPNG", 4)));
    IconMetaData meta;
    meta.ForegroundColor = VanrikColor(1, 2, 3, 255);
    a->setIconMetaData(meta);
    a->setAvailability(PlanElementTypeAvailability::NotInQuillet);
    a->setConfigurationVersion(3);
    a->setDefaultConnectedByWiringType(WiringType::UEW3);
    a->setGlobal(true);
    a->setIconPath(QStringLiteral("icons/a.png"));
    a->setDefaultAlarmState(QStringLiteral("EIN"));
    a->setInfoText(QStringLiteral("Info"));
    return a;
}

IElementTypeDatabaseService::CategoryMap mapOf(const QList<std::shared_ptr<ActorCategory>>& categories)
{
    IElementTypeDatabaseService::CategoryMap map;
    for (const auto& c : categories)
        map.insert(*c->ActorCategoryId(), c);
    return map;
}

} // namespace

TEST(ElementTypeDatabaseServiceTest, TypesAndCategoriesRoundTrip)
{
    ElementTypeTestDatabase t;
    auto category = std::make_shared<ActorCategory>(QStringLiteral("Lüftung"), 2);
    runSync(t.service->InsertActorCategory(category, false));
    ASSERT_TRUE(category->ActorCategoryId());
    auto a1 = fullActortype(category);
    auto a2 = std::make_shared<Actortype>();
    auto s1 = std::make_shared<Sensortype>();
    s1->setDetectorTyp(DetectorType::RAS);
    s1->setIsWaterRelated(true);
    s1->setHidden(true);
    runSync(t.service->InsertActortype(a1, false));
    runSync(t.service->InsertActortype(a2, false));
    runSync(t.service->InsertSensortype(s1, false));
    EXPECT_TRUE(a1->PlanElementTypeId() && a1->ActorTypeId() && s1->SensorTypeId());

    // Stored forms: availability as its decimal text, no category as NULL, metadata never NULL.
    EXPECT_EQ(t.text(QStringLiteral("SELECT typeof(Availability) || ':' || Availability FROM PlanElementTypes WHERE Id = %1")
                         .arg(*a1->PlanElementTypeId())),
              NText(QStringLiteral("text:2")));
    EXPECT_EQ(t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes WHERE ActorCategoryId IS NULL")), 2);
    EXPECT_EQ(t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes WHERE IconMetaData IS NULL")), 0);
    EXPECT_EQ(t.text(QStringLiteral("SELECT IconMetaData FROM PlanElementTypes WHERE Id = %1").arg(*s1->PlanElementTypeId())),
              NText(QString()));

    const auto categories = runSync(t.service->GetAllActorCategories());
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories[0]->Name(), NText(QStringLiteral("Lüftung")));
    const auto actortypes = runSync(t.service->GetAllActortypes(mapOf(categories)));
    ASSERT_EQ(actortypes.size(), 2);
    const auto& b1 = actortypes[0]->Identifier() == a1->Identifier() ? actortypes[0] : actortypes[1];
    const auto& b2 = actortypes[0]->Identifier() == a1->Identifier() ? actortypes[1] : actortypes[0];
    EXPECT_EQ(b1->ActorCategory(), categories[0]);
    EXPECT_EQ(b1->ActorTypeId(), a1->ActorTypeId());
    EXPECT_EQ(b1->PlanElementTypeId(), a1->PlanElementTypeId());
    EXPECT_EQ(b1->Abbreviation(), NText(QStringLiteral("Entrauchung")));  // stored from the name
    ASSERT_TRUE(b1->Icon());
    EXPECT_EQ(b1->Icon()->RawData(), QByteArray("xPNG", 4));
    ASSERT_TRUE(b1->IconMetaData());
    EXPECT_EQ(b1->IconMetaData()->ForegroundColor, std::optional<VanrikColor>(VanrikColor(1, 2, 3, 255)));
    EXPECT_EQ(b1->Availability(), PlanElementTypeAvailability::NotInQuillet);
    EXPECT_EQ(b1->ConfigurationVersion(), 3);
    EXPECT_EQ(b1->DefaultConnectedByWiringType(), WiringType::UEW3);
    EXPECT_TRUE(b1->Global());
    EXPECT_EQ(b1->IconPath(), a1->IconPath());
    EXPECT_EQ(b1->DefaultAlarmState(), a1->DefaultAlarmState());
    EXPECT_EQ(b1->InfoText(), a1->InfoText());
    EXPECT_FALSE(b2->ActorCategory());
    EXPECT_FALSE(b2->Icon());
    EXPECT_FALSE(b2->IconMetaData());
    EXPECT_FALSE(b2->Name());

    const auto sensortypes = runSync(t.service->GetAllSensortypes());
    ASSERT_EQ(sensortypes.size(), 1);
    EXPECT_EQ(sensortypes[0]->Identifier(), s1->Identifier());
    EXPECT_EQ(sensortypes[0]->SensorTypeId(), s1->SensorTypeId());
    EXPECT_EQ(sensortypes[0]->DetectorTyp(), DetectorType::RAS);
    EXPECT_TRUE(sensortypes[0]->IsWaterRelated());
    EXPECT_TRUE(sensortypes[0]->Hidden());
}

TEST(ElementTypeDatabaseServiceTest, UpdatesRewriteTheRows)
{
    ElementTypeTestDatabase t;
    auto a = std::make_shared<Actortype>();
    auto s = std::make_shared<Sensortype>();
    runSync(t.service->InsertActortype(a, false));
    runSync(t.service->InsertSensortype(s, false));
    a->setName(QStringLiteral("Klappe"));
    a->setHidden(true);
    a->setAvailability(PlanElementTypeAvailability::QuilletOnly);  // never rewritten
    s->setDetectorTyp(DetectorType::BMA);
    s->setIconMetaData(IconMetaData{});
    runSync(t.service->Update(a));
    runSync(t.service->Update(s));

    const auto actortypes = runSync(t.service->GetAllActortypes({}));
    EXPECT_EQ(actortypes[0]->Name(), NText(QStringLiteral("Klappe")));
    EXPECT_TRUE(actortypes[0]->Hidden());
    EXPECT_EQ(actortypes[0]->Availability(), PlanElementTypeAvailability::AllProjects);
    const auto sensortypes = runSync(t.service->GetAllSensortypes());
    EXPECT_EQ(sensortypes[0]->DetectorTyp(), DetectorType::BMA);
    EXPECT_EQ(sensortypes[0]->IconMetaData(), std::optional<IconMetaData>(IconMetaData{}));

    // A type that was never stored changes nothing and does not fail.
    auto unsaved = std::make_shared<Actortype>();
    unsaved->setName(QStringLiteral("x"));
    runSync(t.service->Update(unsaved));
    EXPECT_EQ(t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes WHERE Name = 'x'")), 0);
    EXPECT_THROW(runSync(t.service->Update(std::shared_ptr<Actortype>())), ArgumentNullError);
}

TEST(ElementTypeDatabaseServiceTest, StoredRowsThatDoNotFit)
{
    ElementTypeTestDatabase t;
    const QString insert = QStringLiteral(
        "INSERT INTO PlanElementTypes (Id, Identifier, Icon, DefaultConnectedByWiringType, IconMetaData, ActorCategoryId) "
        "VALUES (%1, %2, %3, %4, %5, %6); INSERT INTO Actortypes (PlanElementTypeId) VALUES (%1);");
    t.db->ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys = OFF;"));
    // A category id the file does not hold, an empty icon blob and broken metadata: loaded, with a warning.
    for (const auto& sql : insert.arg(QStringLiteral("1"), QStringLiteral("'0f8fad5b-d9cb-469f-a165-70867728950e'"),
                                      QStringLiteral("x''"), QStringLiteral("0"), QStringLiteral("'{broken'"),
                                      QStringLiteral("99"))
                               .split(u';', Qt::SkipEmptyParts))
        t.db->ExecuteQueryRaw(sql.trimmed() + u';');
    const auto loaded = runSync(t.service->GetAllActortypes({}));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_FALSE(loaded[0]->ActorCategory());
    EXPECT_FALSE(loaded[0]->Icon());
    EXPECT_FALSE(loaded[0]->IconMetaData());
    EXPECT_TRUE(t.logger->contains(QStringLiteral("99")));

    // A wiring type outside 0..3 reads as "not specified"; an identifier that is no GUID leaves the row out. Both
    // with a warning.
    t.db->ExecuteQueryRaw(QStringLiteral("UPDATE PlanElementTypes SET DefaultConnectedByWiringType = 4;"));
    const auto unknownWiring = runSync(t.service->GetAllActortypes({}));
    ASSERT_EQ(unknownWiring.size(), 1);
    EXPECT_EQ(unknownWiring[0]->DefaultConnectedByWiringType(), WiringType::NotSpecified);
    EXPECT_TRUE(t.logger->contains(QStringLiteral("PlanElementTypes row 1 has the unknown wiring type 4")));
    t.db->ExecuteQueryRaw(QStringLiteral("UPDATE PlanElementTypes SET DefaultConnectedByWiringType = 0, Identifier = NULL;"));
    EXPECT_TRUE(runSync(t.service->GetAllActortypes({})).isEmpty());
    EXPECT_TRUE(t.logger->contains(QStringLiteral("PlanElementTypes row 1 is unreadable")));
}

TEST(ElementTypeDatabaseServiceTest, CategoriesAreOrderedUpdatedAndDeleted)
{
    ElementTypeTestDatabase t;
    std::vector<std::shared_ptr<ActorCategory>> categories;
    for (int sortIndex : {5, 1, 3}) {
        categories.push_back(std::make_shared<ActorCategory>(QString::number(sortIndex), sortIndex));
        runSync(t.service->InsertActorCategory(categories.back(), false));
    }
    categories[0]->setSortIndex(0);
    categories[0]->setHidden(true);
    runSync(t.service->UpdateActuatorCategory(categories[0]));
    runSync(t.service->DeleteActorCategory(categories[2]));
    const auto read = runSync(t.service->GetAllActorCategories());
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0]->Name(), NText(QStringLiteral("5")));
    EXPECT_TRUE(read[0]->Hidden());
    EXPECT_EQ(read[1]->Name(), NText(QStringLiteral("1")));

    // A category that a type still uses cannot be deleted while foreign keys are enforced.
    auto a = std::make_shared<Actortype>();
    a->setActorCategory(categories[1]);
    runSync(t.service->InsertActortype(a, false));
    EXPECT_ANY_THROW(runSync(t.service->DeleteActorCategory(categories[1])));
    EXPECT_EQ(runSync(t.service->GetAllActorCategories()).size(), 2);
}

TEST(ElementTypeDatabaseServiceTest, FailedInsertLeavesNoRowAndNoIds)
{
    ElementTypeTestDatabase t;
    t.db->ExecuteQueryRaw(QStringLiteral("DROP TABLE SensorTypes;"));
    auto s = std::make_shared<Sensortype>();
    EXPECT_ANY_THROW(runSync(t.service->InsertSensortype(s, false)));
    EXPECT_EQ(t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes")), 0);
    EXPECT_FALSE(s->PlanElementTypeId());
    EXPECT_FALSE(s->SensorTypeId());
    // The transaction lock was given back.
    runSync(t.service->InsertActortype(std::make_shared<Actortype>(), false));
    EXPECT_EQ(t.count(QStringLiteral("SELECT count(*) FROM PlanElementTypes")), 1);
}
