#include "data/service/ExportPageParameter.h"
#include "data/service/PageParameterHelpers.h"
#include "data/service/SettingsPageParameter.h"
#include "data/service/VisualPageParameter.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(PageParameterHelpersTest, ChecksTheRecordType)
{
    std::optional<ExportPageParameter> value = ExportPageParameter{QStringLiteral("old"), std::nullopt};

    // No parameter: the page keeps its defaults.
    EXPECT_FALSE(PageParameterHelpers::IsExpectedPageParameters(std::any(), value));
    EXPECT_FALSE(value.has_value());

    EXPECT_TRUE(PageParameterHelpers::IsExpectedPageParameters(
        std::any(ExportPageParameter{QStringLiteral("pdf"), QStringLiteral("sensorlist")}), value));
    EXPECT_EQ(value->InitialSubPage, QStringLiteral("pdf"));
    EXPECT_EQ(value->Option, NText(QStringLiteral("sensorlist")));

    const auto invalid = [&](const std::any& parameter, bool allowNull) {
        try {
            PageParameterHelpers::IsExpectedPageParameters(parameter, value, allowNull);
        } catch (const InvalidOperationError& e) {
            return e.message() == QStringLiteral("Invalid parameter type passed to page.");
        }
        return false;
    };
    EXPECT_TRUE(invalid(std::any(SettingsPageParameter{QStringLiteral("About")}), true));
    EXPECT_TRUE(invalid(std::any(), false));
}

TEST(PageParameterHelpersTest, InitialSubPageOnlyOfNavigationPageRecords)
{
    EXPECT_EQ(PageParameterHelpers::InitialSubPageOf(SettingsPageParameter{QStringLiteral("ReleaseNotes")}),
              NText(QStringLiteral("ReleaseNotes")));
    EXPECT_EQ(PageParameterHelpers::InitialSubPageOf(SettingsPageParameter{}), std::nullopt);
    EXPECT_EQ(PageParameterHelpers::InitialSubPageOf(VisualPageParameter{}), std::nullopt);
    EXPECT_EQ(PageParameterHelpers::InitialSubPageOf(std::any()), std::nullopt);
}
