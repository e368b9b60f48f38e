#include "data/service/EnumLabelOptions.h"
#include "data/model/ConnectionType.h"
#include "data/model/ConnectionTypeExtensions.h"
#include "data/strings/Resources.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

QStringList labels(const QList<BindableKeyValuePair>& pairs)
{
    QStringList out;
    for (const auto& p : pairs)
        out << p.Value;
    return out;
}

} // namespace

TEST(EnumLabelOptionsTest, ListsInTheirDisplayOrderBuiltOnce)
{
    const auto& kinds = EnumLabelOptions::ConnectionTypes();
    ASSERT_EQ(kinds.size(), 3);
    EXPECT_EQ(kinds[0].Key, 0);
    EXPECT_EQ(kinds[1].Key, 2);
    EXPECT_EQ(kinds[2].Key, 1);
    const auto& table = ConnectionTypeExtensions::Labels();
    EXPECT_EQ(labels(kinds), (QStringList{table.value(ConnectionType::DIRECT), table.value(ConnectionType::GA),
                                          table.value(ConnectionType::KOPPLER)}));
    EXPECT_EQ(Resources::English(u"ConnectionType_Direct"), QStringLiteral("Control Panel"));
    EXPECT_EQ(Resources::English(u"ConnectionType_GA"), QStringLiteral("Building Automation"));
    EXPECT_EQ(Resources::English(u"ConnectionType_Koppler"), QStringLiteral("Coupler"));

    EXPECT_EQ(EnumLabelOptions::PositionsInRoom().size(), 7);
    EXPECT_EQ(EnumLabelOptions::PositionsInRoom().first(), (BindableKeyValuePair{0, QString()}));
    EXPECT_EQ(EnumLabelOptions::WiringTypes().size(), 4);
    EXPECT_EQ(EnumLabelOptions::WiringTypes().first(), (BindableKeyValuePair{0, QString()}));
    ASSERT_EQ(EnumLabelOptions::DetectorTypes().size(), 6);
    for (const auto& pair : EnumLabelOptions::DetectorTypes())
        EXPECT_FALSE(pair.Value.isEmpty()) << pair.Key;
    EXPECT_EQ(labels(EnumLabelOptions::ShortDetectorTypes()), (QStringList{"AM", "NAM", "RAS", "BMA", "GA", "AUT"}));
    EXPECT_EQ(&EnumLabelOptions::WiringTypes(), &EnumLabelOptions::WiringTypes());
}
