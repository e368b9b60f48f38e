#include "data/model/ActorCategory.h"
#include "data/model/Comment.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/PlanFlag.h"
#include "data/model/SelectableExtensions.h"
#include "data/model/VanrikSystem.h"
#include "data/service/IColorDisplayNameProvider.h"
#include "common/LanguageScope.h"
#include "utility/Errors.h"
#include "utility/ManualClock.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct FixedColorNames final : IColorDisplayNameProvider
{
    explicit FixedColorNames(QString n) : name(std::move(n)) {}
    QString name;
    QString GetDisplayName(const VanrikColor&) const override { return name; }
};

QString describe(const ISelectable& item, const IColorDisplayNameProvider* names = nullptr)
{
    return SelectableExtensions::GetSemanticDescription(&item, names);
}

// The smoke detector of the German example: number 12, room 101, on EG, in zone Z1 ("Flur"), alarm state AL1.
struct ExampleElement
{
    FakeZoneRepository zones;
    std::shared_ptr<Floor> floor = floorWithId(1, QStringLiteral("EG"));
    std::shared_ptr<Zone> zone = squareZone(floor, QStringLiteral("Z1"), 0, 0, 100, 7);
    std::shared_ptr<Sensor> sensor = std::make_shared<Sensor>(sensorType(QStringLiteral("RM")));

    ExampleElement()
    {
        zone->SetDescription(QStringLiteral("Flur"));
        zones.zones.push_back(zone);
        sensor->setNumber(QStringLiteral("12"));
        sensor->setLocationInRoom(QStringLiteral("101"));
        sensor->setAlarmState(QStringLiteral("AL1"));
        sensor->SetPosition(floor, QVector2D(50, 50), &zones);
    }
};

} // namespace

TEST(SelectableExtensionsTest, ElementSentenceInEveryGermanCultureAndInEnglish)
{
    ExampleElement e;
    const QString german = QString::fromUtf8("Planelement '12' vom Typ 'Rauchmelder' (Abkürzung 'RM'), in Raum '101', "
                                             "auf Geschoss(en) EG, in Zone(n) Z1: Flur, Alarmzustand 'AL1'.");
    for (const auto& culture : {"de-DE", "de-CH", "de-AT"}) {
        QLocale saved;
        QLocale::setDefault(QLocale(QString::fromLatin1(culture)));
        EXPECT_EQ(describe(*e.sensor), german) << culture;
        QLocale::setDefault(saved);
    }
    LanguageScope french(QLocale::French);
    EXPECT_EQ(describe(*e.sensor), QStringLiteral("Plan element '12' of type 'Rauchmelder' (abbreviation 'RM'), located "
                                                  "in room '101', on floor(s) EG, in zone(s) Z1: Flur, alarm state 'AL1'."));
}

TEST(SelectableExtensionsTest, ElementClausesInTableOrder)
{
    LanguageScope english(QLocale::English);
    ExampleElement e;
    auto type = std::make_shared<Actortype>();
    type->setName(QStringLiteral("Klappe"));
    auto actuator = std::make_shared<Actor>(type);
    actuator->setNumber(QStringLiteral("3"));
    actuator->setProductName(QStringLiteral("K-90"));
    actuator->setLocationInRoom(QStringLiteral("  "));
    actuator->setConnectedBy(ConnectionType::KOPPLER);
    actuator->setLocationKoppler(QStringLiteral("UV 2"));
    actuator->setSpecialVerificationProperties(QStringLiteral("laut"));
    auto system = std::make_shared<VanrikSystem>(QStringLiteral("k1"));
    system->setName(QStringLiteral("RLT\\Nord"));
    actuator->AddTag(system);
    auto favorite = std::make_shared<ElementTag>(QStringLiteral("fav"));
    actuator->setFavoriteTag(favorite);
    actuator->setIsFavorite(true);
    actuator->setIsOutside(true);
    // Without an abbreviation the type's name stands twice; a blank room leaves its clause out.
    EXPECT_EQ(describe(*actuator),
              QString::fromUtf8("Plan element '3' of type 'Klappe' (abbreviation 'Klappe'), product designation 'K-90', "
                                "connected by KOPPLER, koppler location 'UV 2', special notes: 'laut', belongs to "
                                "system(s) RLT » Nord, marked as favorite, located outside the building."));
    auto untyped = std::make_shared<Sensor>(std::make_shared<Sensortype>());
    untyped->setNumber(std::nullopt);
    EXPECT_EQ(describe(*untyped), QStringLiteral("Plan element '' of type 'unknown type' (abbreviation '')."));
}

TEST(SelectableExtensionsTest, ZonesSystemsFloorsCommentsAndFlags)
{
    LanguageScope german(QLocale::German);
    ExampleElement e;
    e.zone->SetZoneColor(VanrikColor(255, 0, 0, 255));
    FixedColorNames red(QStringLiteral("Rot"));
    FixedColorNames none(QStringLiteral("  "));
    EXPECT_EQ(describe(*e.zone, &red),
              QString::fromUtf8("Auslösebereich mit dem Namen 'Z1', beschrieben als 'Flur', angezeigt in 'Rot' Farbe mit "
                                "Hex Code #FF0000FF , Melder erwartet, auf Geschoss(en) EG, bestehend aus 1 "
                                "Zonenfläche(n)."));
    e.zone->SetIsSensorless(true);
    const QString hexOnly = QString::fromUtf8("Auslösebereich mit dem Namen 'Z1', beschrieben als 'Flur', angezeigt in "
                                              "#FF0000FF Farbe, als sensorlos markiert (keine Melder erwartet), auf "
                                              "Geschoss(en) EG, bestehend aus 1 Zonenfläche(n).");
    EXPECT_EQ(describe(*e.zone, &none), hexOnly);
    EXPECT_EQ(describe(*e.zone), hexOnly);

    auto system = std::make_shared<VanrikSystem>(QStringLiteral("k"));
    system->setName(QStringLiteral("RLT"));
    EXPECT_EQ(describe(*system), QString::fromUtf8("Anlage mit dem Namen 'RLT', enthält 0 Element(e)."));
    auto sub = std::make_shared<VanrikSystem>(QStringLiteral("s"));
    sub->setName(QStringLiteral("RLT\\Nord"));
    auto category = std::make_shared<ActorCategory>(QString::fromUtf8("Lüftung"), 0);
    sub->setCategory(category);
    e.sensor->AddTag(sub);
    EXPECT_EQ(describe(*sub), QString::fromUtf8("Anlage mit dem Namen 'RLT » Nord', in Kategorie 'Lüftung', "
                                                "Unteranlage von 'RLT', enthält 1 Element(e)."));

    auto floor = std::make_shared<Floor>(QStringLiteral("OG 1"));
    EXPECT_EQ(describe(*floor), QStringLiteral("Geschoss mit dem Namen 'OG 1'."));
    floor->SetPaperSizeMM(QVector2D(210, 296.5f));
    EXPECT_EQ(describe(*floor), QString::fromUtf8("Geschoss mit dem Namen 'OG 1', mit Planmaßen 210mm x 297mm."));
    EXPECT_EQ(describe(Floor(std::nullopt)), QStringLiteral("Geschoss mit dem Namen 'unbenannt'."));

    ManualClock clock(DateTime(2025, 3, 7, 9, 30, 0, 0, DateTimeKind::Local));
    auto comment = std::make_shared<Comment>(QString(250, u'x'), clock);
    comment->setTarget(e.sensor);
    comment->setIsChecked(true);
    EXPECT_EQ(describe(*comment), QStringLiteral("Kommentar: '") + QString(200, u'x')
                                      + QString::fromUtf8("...', über 'RM 12', als erledigt markiert, erstellt am 07.03.2025."));
    {
        LanguageScope english(QLocale::English);
        comment->setMessage(QStringLiteral("short"));
        comment->setTarget(nullptr);
        EXPECT_EQ(describe(*comment), QStringLiteral("Comment saying 'short', marked as resolved, created on 2025-03-07."));
        // A flag: its name only, and no full stop.
        EXPECT_EQ(describe(PlanFlag()), QStringLiteral("Item named 'Flag'"));
    }
    try {
        SelectableExtensions::GetSemanticDescription(nullptr, nullptr);
        FAIL();
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.paramName(), QStringLiteral("item"));
    }
}
