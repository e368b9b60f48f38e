#include "data/json/ActorCategoryContract.h"
#include "data/json/ActortypeContract.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/PlanElementTypeContract.h"
#include "data/json/SensortypeContract.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const Guid kId = Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));

} // namespace

TEST(ElementTypeContractsTest, SensortypeKeysAndOrder)
{
    Sensortype s(kId);
    s.setName(QStringLiteral("Rauchmelder"));
    s.setAbbreviation(QString());  // empty: written as the name
    s.setDetectorTyp(DetectorType::Anlage);
    s.setDefaultConnectedByWiringType(WiringType::UEW2);
    s.setIconMetaData(IconMetaData{});  // never written
    EXPECT_EQ(written([&](JsonWriter& w) { SensortypeContract::write(w, s); }),
              QStringLiteral(R"({"DetectorTyp":5,"IsWaterRelated":false,"AddedToProject":false,"Hidden":false,)"
                             R"("Global":false,"Identifier":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                             R"("Abbreviation":"Rauchmelder","Name":"Rauchmelder","DefaultConnectedByWiringType":2})"));
    // The type inside a plan element has no sensor keys.
    EXPECT_TRUE(written([&](JsonWriter& w) { PlanElementTypeContract::write(w, s); })
                    .startsWith(QStringLiteral(R"({"AddedToProject":false,)")));
}

TEST(ElementTypeContractsTest, ActortypeAndCategory)
{
    Actortype a(kId);
    a.setIconPath(QStringLiteral("icons/fan.png"));
    a.setInfoText(QStringLiteral("Info"));
    a.setDefaultAlarmState(QStringLiteral("EIN"));
    const QString noCategory = written([&](JsonWriter& w) { ActortypeContract::write(w, a); });
    EXPECT_EQ(noCategory,
              QStringLiteral(R"({"AddedToProject":false,"Hidden":false,"IconPath":"icons/fan.png","Global":false,)"
                             R"("DefaultAlarmState":"EIN","Identifier":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                             R"("InfoText":"Info","DefaultConnectedByWiringType":0})"));
    auto category = std::make_shared<ActorCategory>(std::nullopt, 4);
    a.setActorCategory(category);
    EXPECT_EQ(written([&](JsonWriter& w) { ActortypeContract::write(w, a); }), noCategory);  // category without id
    category->setActorCategoryId(9);
    EXPECT_TRUE(written([&](JsonWriter& w) { ActortypeContract::write(w, a); })
                    .startsWith(QStringLiteral(R"({"CategoryId":9,"AddedToProject")")));

    EXPECT_EQ(written([&](JsonWriter& w) { ActorCategoryContract::write(w, *category); }),
              QStringLiteral(R"({"ActorCategoryId":9,"Name":null,"SortIndex":4,"Hidden":false})"));
    ActorCategory unsaved(QStringLiteral("Lüftung"), 0);
    EXPECT_EQ(written([&](JsonWriter& w) { ActorCategoryContract::write(w, unsaved); }),
              QStringLiteral(R"({"Name":"L\u00FCftung","SortIndex":0,"Hidden":false})"));
}

TEST(ElementTypeContractsTest, ReadingSetsWhatIsPresent)
{
    const auto a = ActortypeContract::read(
        JsonDocument::parse(R"({"CategoryId":3,"Name":"Klappe","Abbreviation":"Klappe","hidden":true})").root());
    EXPECT_FALSE(a->ActorCategory());
    EXPECT_FALSE(a->Hidden());  // other letter case names nothing
    EXPECT_EQ(a->Abbreviation(), NText(QStringLiteral("Klappe")));
    EXPECT_FALSE(a->Identifier().isEmpty());  // fresh random identifier
    EXPECT_TRUE(a->CanPlace());

    const auto s = SensortypeContract::read(
        JsonDocument::parse(R"({"Identifier":"0f8fad5b-d9cb-469f-a165-70867728950e","DetectorTyp":1})").root());
    EXPECT_EQ(s->Identifier(), kId);
    EXPECT_EQ(s->DetectorTyp(), DetectorType::NAM);
    EXPECT_THROW(SensortypeContract::read(JsonDocument::parse(R"({"DetectorTyp":"NAM"})").root()), FormatError);
}
