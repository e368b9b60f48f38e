#include "data/model/PositionInRoomExtensions.h"
#include "data/service/ICreateElementService.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(PositionInRoomTest, LabelsAndMemberNames)
{
    EXPECT_EQ(PositionInRoomExtensions::Labels().value(PositionInRoom::InRoom), QString());
    EXPECT_EQ(PositionInRoomExtensions::ShortLabels().value(PositionInRoom::InRoom), QString());
    EXPECT_EQ(PositionInRoomExtensions::GetAllPositions().size(), 7);
    for (auto p : PositionInRoomExtensions::GetAllPositions())
        EXPECT_EQ(PositionInRoomExtensions::FromMemberName(PositionInRoomExtensions::MemberName(p)), p);
    EXPECT_FALSE(PositionInRoomExtensions::FromMemberName(QStringLiteral("inwall")).has_value());
    EXPECT_FALSE(PositionInRoomExtensions::FromMemberName(std::nullopt).has_value());
    EXPECT_EQ(PositionInRoomExtensions::ValueAliases().value(QStringLiteral("Wand")).size(), 3);
}

TEST(CreateElementServiceTest, DefaultAlarmStateColours)
{
    const std::pair<int, QString> cases[] = {
        {0, "#FF0000FF"}, {1, "#FFFF00FF"}, {2, "#FF8C00FF"}, {3, "#881798FF"}, {4, "#E3008CFF"},
        {5, "#0099BCFF"}, {6, "#847545FF"}, {7, "#0078D7FF"}, {8, "#CA5010FF"}, {9, "#FFFF00FF"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(ICreateElementService::DefaultAlarmStateColor(index).ToString(), text) << index;
}
