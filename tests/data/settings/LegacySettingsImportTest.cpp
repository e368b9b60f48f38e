#include "data/settings/LegacySettingsImport.h"
#include "data/settings/SettingsTestSupport.h"

#include <QDir>
#include <QFile>

using namespace vanrik;
using namespace vanrik::test;

namespace {
QString legacyFile()
{
    return QFileInfo(settingsFile()).absolutePath() + QStringLiteral("/settings-dudaza.json");
}

void writeLegacy(const QByteArray& json)
{
    QFile f(legacyFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json);
}
} // namespace

TEST(LegacySettingsImportTest, ImportsOnceAndArchivesTheFile)
{
    TempXdg xdg;
    writeLegacy(R"({
  "EnhancedLogging": true,
  "CreatorName": "M\u00fcller \"Planung\"",
  "SidebarUserWidth": 310.5,
  "ExportColorScheme": {"A": 255, "R": 1, "G": 2, "B": 3},
  "ShownNotificationIds": [ "0f8fad5b-d9cb-469f-a165-70867728950e" ],
  "LastVersionDisclaimerAccepted": "4.2.1",
  "LastOpenProject": "C:\\old.vanrik",
  "UIState": {"x": 1},
  "LastUsedProjectsFull": [
    {"Path": "/plans/a.vanrik", "Opened": "2024-05-01T10:00:00+02:00", "WasOpen": true},
    {"Path": "/plans/b.vanrik", "WasOpen": "true"},
    {"Path": "", "Opened": "2024-05-01T10:00:00Z"},
    {"Path": "/plans/c.vanrik", "Opened": 5}
  ]
})");
    SettingsFixture fx;
    auto settings = fx.make();
    settings->InitializationTask().get();

    EXPECT_EQ(storedSetting(QStringLiteral("EnhancedLogging")), QStringLiteral("true"));
    EXPECT_EQ(storedSetting(QStringLiteral("CreatorName")), QStringLiteral("Müller \"Planung\""));
    EXPECT_EQ(storedSetting(QStringLiteral("SidebarUserWidth")), QStringLiteral("310.5"));
    EXPECT_EQ(storedSetting(QStringLiteral("ExportColorScheme")), QStringLiteral(R"({"A": 255, "R": 1, "G": 2, "B": 3})"));
    EXPECT_EQ(storedSetting(QStringLiteral("LastVersionDisclaimerAccepted")), QStringLiteral("4.2.1"));
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT COUNT(*) FROM Settings WHERE Key IN ('LastOpenProject','UIState');")),
              QStringLiteral("0"));
    EXPECT_EQ(settings->Get(QStringLiteral("LastVersionDisclaimerAccepted"), Version()), Version(4, 2, 1));
    EXPECT_EQ(settings->ExportColorScheme(), std::optional<VanrikColor>(VanrikColor(1, 2, 3, 255)));
    EXPECT_EQ(settings->ShownNotificationIds().size(), 1);

    const auto recent = settings->GetRecentProjects();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].Path, QStringLiteral("/plans/a.vanrik"));
    EXPECT_EQ(recent[0].Opened, DateTimeOffset::fromUtc(DateTime(2024, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc)));
    EXPECT_TRUE(recent[0].WasOpen);
    EXPECT_EQ(recent[1].Path, QStringLiteral("/plans/b.vanrik"));
    EXPECT_EQ(recent[1].Opened.utcTicks(), 0);
    EXPECT_FALSE(recent[1].WasOpen);

    EXPECT_FALSE(QFile::exists(legacyFile()));
    EXPECT_TRUE(QFile::exists(legacyFile() + QStringLiteral(".migrated")));
}

TEST(LegacySettingsImportTest, OnlyRecentProjectsOrInvalidJsonLeaveTheFile)
{
    TempXdg xdg;
    writeLegacy(R"({"LastUsedProjectsFull": [{"Path": "/plans/a.vanrik", "Opened": "2024-05-01T10:00:00Z"}]})");
    SettingsFixture fx;
    fx.make()->InitializationTask().get();
    EXPECT_TRUE(QFile::exists(legacyFile()));
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT COUNT(*) FROM RecentProjects;")), QStringLiteral("1"));
    // The next start imports it again, to the same rows.
    fx.make()->InitializationTask().get();
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT COUNT(*) FROM RecentProjects;")), QStringLiteral("1"));

    writeLegacy("{ \"EnhancedLogging\": true, }");
    fx.make()->InitializationTask().get();
    EXPECT_TRUE(QFile::exists(legacyFile()));
    EXPECT_EQ(sqliteCli(settingsFile(), QStringLiteral("SELECT COUNT(*) FROM Settings;")), QStringLiteral("0"));
}

TEST(LegacySettingsImportTest, RawMemberTexts)
{
    const auto members = LegacySettingsImport::ObjectMembers("\xEF\xBB\xBF { \"a\" : [1, \"]\" , {\"b\":\"}\"}] ,\"c\\\"\":-1.5e3,\"d\":null}");
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 3u);
    EXPECT_EQ((*members)[0].second, QByteArray(R"([1, "]" , {"b":"}"}])"));
    EXPECT_EQ((*members)[1].first, QStringLiteral("c\""));
    EXPECT_EQ((*members)[1].second, QByteArray("-1.5e3"));
    EXPECT_EQ((*members)[2].second, QByteArray("null"));
    EXPECT_FALSE(LegacySettingsImport::ObjectMembers("[1,2]"));
    EXPECT_FALSE(LegacySettingsImport::ObjectMembers("{\"a\":1} trailing"));
}
