#include "data/model/PlanImages.h"
#include "common/TestSupport.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/model/ZoneFormatters.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::planPng;
using vanrik::test::runSync;

namespace {

// A floor whose matrix scales storage by (sx, sy): a raster of 1000 x 1000 pixels on paper of the
// matching size.
std::shared_ptr<Floor> scaledFloor(float paperMM)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("OG"));
    runSync(floor->SetBackgroundImage(planPng(1000, 1000)));
    floor->SetPaperSizeMM({paperMM, paperMM});
    return floor;
}

std::shared_ptr<ZoneArea> square(Zone& zone, const std::shared_ptr<Floor>& floor)
{
    auto area = zone.AddNewZoneArea(floor, {0.0f, 0.0f});
    area->SetPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    return area;
}

} // namespace

TEST(ZoneArea, SquareAreaInsideAndEdgeCloseness)
{
    auto floor = std::make_shared<Floor>(QStringLiteral("EG")); // identity matrix
    Zone zone(QStringLiteral("Z1"));
    const auto area = square(zone, floor);
    EXPECT_EQ(area->GetArea(), 10000.0f);

    const struct
    {
        QVector2D p;
        bool inside, close;
    } cases[] = {
        {{50, 50}, true, false},
        {{150, 50}, false, false},
        {{110, 50}, false, true},   // 10 from the right edge
        {{125, 50}, false, false},  // 25 away
        {{110, 110}, false, false}, // beyond the corner: no foot on any edge
        {{100, 50}, true, true},    // on the edge
        {{50, -15}, false, true},   // below the bottom edge, within reach
        {{-60, 50}, false, false},  // far to the left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(area->IsInside(c.p), c.inside) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(area->IsCloseToEdge(c.p), c.close) << c.p.x() << "," << c.p.y();
    }
    EXPECT_TRUE(zone.IsInside({50, 50}, floor.get()));
    EXPECT_FALSE(zone.IsInside({50, 50}, nullptr));

    // Points are relative to the origin.
    Zone moved(QStringLiteral("Z2"));
    const auto away = moved.AddNewZoneArea(floor, {1000.0f, 1000.0f});
    away->SetPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_TRUE(away->IsInside({1050, 1050}));
    EXPECT_TRUE(away->IsCloseToEdge({1110, 1050}));
    EXPECT_FALSE(away->IsInside({50, 50}));

    // Two points: never inside, but the one segment can be close.
    area->SetPoints({{0, 0}, {100, 0}});
    EXPECT_EQ(area->GetArea(), 0.0f);
    EXPECT_FALSE(area->IsInside({50, 0}));
    EXPECT_TRUE(area->IsCloseToEdge({50, 5}));
    area->SetPoints({{0, 0}});
    EXPECT_FALSE(area->IsCloseToEdge({0, 0})); // one edge of length zero never counts
}

TEST(ZoneArea, CanvasMembersFollowTheFloorScale)
{
    auto floor = scaledFloor(2000.0f / (0.3937f * 9.6f)); // about 2 canvas units per pixel
    Zone zone(QStringLiteral("Z"));
    const auto area = zone.AddNewZoneArea(floor, {200.0f, 400.0f});
    EXPECT_NEAR(area->OriginStorage().x(), 100.0f, 1e-3f);
    EXPECT_NEAR(area->OriginStorage().y(), 200.0f, 1e-3f);
    EXPECT_EQ(area->StoragePoints(), (QList<QVector2D> {{0, 0}}));

    int areaChanged = 0;
    ScopedConnection c = area->AreaChanged.connect([&] { ++areaChanged; });
    area->UpdatePoints({{0, 0}, {20, 0}, {20, 20}});
    EXPECT_EQ(areaChanged, 1);
    EXPECT_NEAR(area->StoragePoints()[1].x(), 10.0f, 1e-3f);
    EXPECT_NEAR(area->GetPoints()[2].y(), 20.0f, 1e-3f);

    std::vector<QString> names;
    ScopedConnection p = area->PropertyChanged.connect([&](const QString& n) { names.push_back(n); });
    area->SetOriginStorage(area->OriginStorage()); // unchanged: still X and Y
    area->SetManualZonePosition(std::nullopt);      // unchanged: still announced
    EXPECT_EQ(names, (std::vector<QString> {QStringLiteral("OriginX"), QStringLiteral("OriginY"),
                                            QStringLiteral("ManualZonePosition")}));
}

TEST(Zone, DescriptionsTreatNullAndEmptyAlikeAndLongNameTrims)
{
    Zone zone(QStringLiteral(" B2 "));
    std::vector<QString> names;
    int saves = 0;
    ScopedConnection p = zone.PropertyChanged.connect([&](const QString& n) { names.push_back(n); });
    ScopedConnection s = zone.NeedsSaving.connect([&] { ++saves; });
    zone.SetDescription(QStringLiteral(""));
    EXPECT_TRUE(names.empty());
    zone.SetDescription(QStringLiteral("  "));
    EXPECT_EQ(names, (std::vector<QString> {QStringLiteral("Description"), QStringLiteral("LongName")}));
    EXPECT_EQ(zone.LongName(), QStringLiteral("B2"));
    zone.SetDescription(QStringLiteral(" Keller "));
    EXPECT_EQ(zone.LongName(), QStringLiteral("B2: Keller"));
    EXPECT_EQ(saves, 2);
    zone.SetIsDeleted(DateTime(5)); // soft delete is no save of its own
    EXPECT_EQ(saves, 2);
}

TEST(Zone, AreasPerFloorAndTheirSaves)
{
    auto eg = std::make_shared<Floor>(QStringLiteral("EG"));
    auto og = std::make_shared<Floor>(QStringLiteral("OG"));
    Zone zone({1, 1}, eg, QStringLiteral("Z"));
    int saves = 0;
    ScopedConnection s = zone.NeedsSaving.connect([&] { ++saves; });
    const auto onOg = zone.AddNewZoneArea(og, {5, 5});
    const auto second = zone.AddNewZoneArea(eg, {9, 9});
    EXPECT_EQ(zone.GetFloors(), (QList<std::shared_ptr<Floor>> {eg, og}));
    EXPECT_EQ(zone.GetZoneAreas(eg.get()).size(), 2);
    EXPECT_EQ(zone.GetFirstZoneArea(nullptr)->OriginStorage(), QVector2D(1, 1));
    EXPECT_EQ(zone.GetFirstZoneArea(og.get()), onOg);

    onOg->SetLabelAlwaysHidden(true);
    onOg->UpdatePoints({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(saves, 2);

    zone.DeleteZoneArea(og.get(), onOg);
    EXPECT_EQ(saves, 3);
    EXPECT_FALSE(zone.IsOnFloor(og.get()));
    onOg->SetLabelAlwaysHidden(false); // no longer heard
    EXPECT_EQ(saves, 3);
    EXPECT_THROW(zone.GetZoneAreas(og.get()), InvalidOperationError);
    EXPECT_THROW(zone.GetFirstZoneArea(og.get()), InvalidOperationError);

    EXPECT_TRUE(zone.RemoveFromFloor(eg.get()));
    EXPECT_FALSE(zone.RemoveFromFloor(eg.get()));
    EXPECT_TRUE(zone.IsOnNoFloor());
    second->SetLabelAlwaysHidden(true);
    EXPECT_EQ(saves, 3);
    EXPECT_THROW(zone.GetFirstZoneArea(nullptr), InvalidOperationError);
}

TEST(Zone, CombineAndCloneKeepCanvasPositions)
{
    auto eg = std::make_shared<Floor>(QStringLiteral("EG"));
    Zone a(QStringLiteral("A"));
    Zone b(QStringLiteral("B"));
    square(b, eg);
    int saves = 0, moves = 0;
    ScopedConnection s = a.NeedsSaving.connect([&] { ++saves; });
    ScopedConnection m = a.ZonePositionChanged.connect([&] { ++moves; });
    a.CombineWith(&b);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(a.IsOnFloor(eg.get()));
    EXPECT_TRUE(b.IsOnFloor(eg.get()));

    b.SetId(7);
    b.SetIsSensorless(true);
    b.SetZoneColor(VanrikColor(1, 2, 3, 4));
    auto half = scaledFloor(500.0f / (0.3937f * 9.6f)); // half a canvas unit per pixel
    const auto clone = b.Clone(half);
    EXPECT_FALSE(clone->Id());
    EXPECT_FALSE(clone->IsSensorless());
    EXPECT_EQ(clone->ZoneColor(), VanrikColor(1, 2, 3, 4));
    const auto copied = clone->GetFirstZoneArea(half.get());
    EXPECT_NEAR(copied->StoragePoints()[2].x(), 200.0f, 1e-2f); // 100 canvas units at 0.5 per pixel
    EXPECT_NEAR(copied->GetPoints()[2].x(), 100.0f, 1e-3f);
    EXPECT_FALSE(b.Clone(nullptr)->GetFirstZoneArea(eg.get())->IsInside({150, 50}));
}

TEST(ZoneFormatters, ListsInNaturalOrder)
{
    auto b10 = std::make_shared<Zone>(QStringLiteral("B10"));
    auto b2 = std::make_shared<Zone>(QStringLiteral("B2"));
    auto c = std::make_shared<Zone>(QStringLiteral("C"));
    b10->SetDescription(QStringLiteral("Lager"));
    b2->SetDescription(QStringLiteral("Keller"));
    b2->SetId(3);
    c->SetId(9);
    EXPECT_EQ(ZoneFormatters::ToStringForListOfZones({}), QString());
    EXPECT_EQ(ZoneFormatters::ToStringForListOfZones({b2}), QStringLiteral("B2: Keller"));
    EXPECT_EQ(ZoneFormatters::ToStringForListOfZones({b10, b2}), QStringLiteral("B2 & B10 Keller, Lager"));
    EXPECT_EQ(ZoneFormatters::ToStringForListOfZones({c, b10, b2}), QStringLiteral("B2, B10, C"));
    EXPECT_EQ(ZoneFormatters::ToIdForListOfZones({c, b10, b2}), QStringLiteral("9_3"));
    EXPECT_EQ(ZoneFormatters::ToStringForOrderableZone({b10, b2}), QStringLiteral("B00000002, B00000010"));
}

TEST(ZoneFormatters, ListsInTheOrderOfTheInterfaceLanguage)
{
    const QLocale saved;
    auto upper = std::make_shared<Zone>(QStringLiteral("B"));
    auto lower = std::make_shared<Zone>(QStringLiteral("a"));
    auto umlaut = std::make_shared<Zone>(QStringLiteral("Ä"));
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        QLocale::setDefault(QLocale(language));
        EXPECT_EQ(ZoneFormatters::ToStringForListOfZones({upper, lower}), QStringLiteral("a & B")) << int(language);
        EXPECT_EQ(ZoneFormatters::ToStringForOrderableZone({upper, lower}), QStringLiteral("a, B")) << int(language);
        EXPECT_EQ(ZoneFormatters::ToStringForListOfZones({upper, umlaut, lower}), QStringLiteral(u"a, Ä, B"))
            << int(language);
    }
    QLocale::setDefault(saved);
}
