#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/model/PropertyRecorder.h"
#include "data/strings/Resources.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(ElementTypeEntityTest, Defaults)
{
    Sensortype s;
    EXPECT_TRUE(s.CanPlace());
    EXPECT_EQ(s.CanPlaceAsOpacity(), 1.0);
    EXPECT_EQ(s.DetectorTyp(), DetectorType::AM);
    EXPECT_EQ(s.DefaultConnectedByWiringType(), WiringType::NotSpecified);
    EXPECT_FALSE(s.PlanElementTypeId());
    EXPECT_FALSE(s.Identifier().isEmpty());
    EXPECT_NE(Sensortype().Identifier(), s.Identifier());
    const Guid id = Guid::newGuid();
    EXPECT_EQ(Actortype(id).Identifier(), id);
    EXPECT_FALSE(Actortype().CategoryId());
}

TEST(ElementTypeEntityTest, AbbreviationFallsBackToName)
{
    Actortype a;
    a.setName(QStringLiteral("Lüftung"));
    EXPECT_EQ(a.Abbreviation(), NText(QStringLiteral("Lüftung")));
    a.setAbbreviation(QString());
    EXPECT_EQ(a.Abbreviation(), NText(QStringLiteral("Lüftung")));
    a.setAbbreviation(QStringLiteral(" "));
    EXPECT_EQ(a.Abbreviation(), NText(QStringLiteral(" ")));
    a.setAbbreviation(QStringLiteral("LA"));
    EXPECT_EQ(a.Abbreviation(), NText(QStringLiteral("LA")));
}

TEST(ElementTypeEntityTest, NotificationChains)
{
    Sensortype s;
    PropertyRecorder r(s);
    s.setCanPlace(true);  // unchanged: the opacity is raised anyway
    EXPECT_EQ(r.names, QStringList{QStringLiteral("CanPlaceAsOpacity")});
    r.names.clear();
    s.setCanPlace(false);
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("CanPlace"), QStringLiteral("CanPlaceAsOpacity")}));
    EXPECT_EQ(s.CanPlaceAsOpacity(), 0.3);
    r.names.clear();

    s.setIconPath(QStringLiteral("icons/a.png"));
    s.setIconPath(QStringLiteral("icons/a.png"));
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("IconPath"), QStringLiteral("UniversalIcon")}));
    EXPECT_EQ(std::get<QString>(s.UniversalIcon()), QStringLiteral("icons/a.png"));
    auto icon = std::make_shared<const VanrikImage>(QByteArray("xPNG", 4));
    s.setIcon(icon);
    EXPECT_EQ(std::get<VanrikImagePtr>(s.UniversalIcon()), icon);
    r.names.clear();

    s.setDetectorTyp(DetectorType::Anlage);
    s.setHidden(false);  // unchanged
    s.setPlanElementTypeId(4);  // plain
    s.setAvailability(PlanElementTypeAvailability::QuilletOnly);  // plain
    EXPECT_EQ(r.names, QStringList{QStringLiteral("DetectorTyp")});
}

TEST(ElementTypeEntityTest, CategoryFollowsGlobalAndCategoryIdFollowsTheCategory)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    Sensortype s;
    s.setHidden(true);
    EXPECT_EQ(s.Category(), QStringLiteral("normale Quellen (Sensoren)"));
    s.setGlobal(true);
    EXPECT_EQ(s.Category(), QStringLiteral("spezielle Quellen (Sensoren)"));
    QLocale::setDefault(saved);

    Actortype a;
    auto category = std::make_shared<ActorCategory>(QStringLiteral("Lüftung"), 3);
    a.setActorCategory(category);
    EXPECT_FALSE(a.CategoryId());
    category->setActorCategoryId(12);
    EXPECT_EQ(a.CategoryId(), 12);
}
