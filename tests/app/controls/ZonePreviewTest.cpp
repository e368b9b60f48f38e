#include "app/controls/ZonePreview.h"
#include "data/model/Zone.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(ZonePreview, FillKeepsTheZoneAlphaAndStrokeTakes180)
{
    struct Case
    {
        VanrikColor zone;
        VanrikColor stroke;
    };
    const Case cases[] = {
        {VanrikColor(0x00, 0x80, 0xFF, 64), VanrikColor(0x00, 0x80, 0xFF, 180)},
        {VanrikColor(0x12, 0x34, 0x56, 255), VanrikColor(0x12, 0x34, 0x56, 180)},
    };
    for (const Case& c : cases) {
        auto zone = std::make_shared<Zone>(QStringLiteral("Z"));
        zone->SetZoneColor(c.zone);
        ZonePreview preview;
        preview.SetZone(zone);
        EXPECT_EQ(preview.ShownFill(), c.zone);
        EXPECT_EQ(preview.ShownStroke(), c.stroke);
    }
    ZonePreview empty;
    EXPECT_EQ(empty.FillColor(), std::nullopt);
    EXPECT_EQ(empty.StrokeColor(), std::nullopt);
    EXPECT_EQ(empty.size(), QSize(20, 20));
}

TEST(ZonePreview, FollowsTheZoneColourWithOneListener)
{
    auto zone = std::make_shared<Zone>(QStringLiteral("Z"));
    zone->SetZoneColor(VanrikColor(1, 2, 3, 255));
    const std::size_t own = zone->PropertyChanged.handlerCount();
    ZonePreview preview;
    QStringList names;
    auto c = preview.PropertyChanged.connect([&](const QString& n) { names << n; });

    preview.SetZone(zone);
    EXPECT_EQ(names, (QStringList{"Zone", "FillColor", "StrokeColor"}));
    names.clear();
    // The same zone again: no "Zone", the brushes again, still one subscription.
    preview.SetZone(zone);
    EXPECT_EQ(names, (QStringList{"FillColor", "StrokeColor"}));
    EXPECT_EQ(zone->PropertyChanged.handlerCount(), own + 1);

    names.clear();
    zone->SetZoneColor(VanrikColor(9, 8, 7, 255));
    EXPECT_EQ(names, (QStringList{"FillColor", "StrokeColor"}));
    EXPECT_EQ(preview.ShownFill(), VanrikColor(9, 8, 7, 255));

    names.clear();
    zone->SetName(QStringLiteral("Other name"));
    EXPECT_TRUE(names.isEmpty());

    preview.SetZone(nullptr);
    EXPECT_EQ(zone->PropertyChanged.handlerCount(), own);
    names.clear();
    zone->SetZoneColor(VanrikColor(5, 5, 5, 255));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(preview.ShownFill(), std::nullopt);
}

TEST(ZonePreview, KeepsNeitherTheZoneNorItselfAlive)
{
    auto zone = std::make_shared<Zone>(QStringLiteral("Z"));
    std::weak_ptr<Zone> weakZone = zone;
    {
        ZonePreview preview;
        preview.SetZone(zone);
        zone.reset();
        EXPECT_TRUE(weakZone.expired());
        EXPECT_EQ(preview.FillColor(), std::nullopt);
    }
    auto other = std::make_shared<Zone>(QStringLiteral("Y"));
    const std::size_t own = other->PropertyChanged.handlerCount();
    {
        ZonePreview preview;
        preview.SetZone(other);
    }
    // The preview is gone; a colour change finds no listener to call.
    other->SetZoneColor(VanrikColor(1, 1, 1, 255));
    EXPECT_EQ(other->PropertyChanged.handlerCount(), own);
}
