#include "platform/PolicySettingsService.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

// A policy folder laid out as the administrator's: users/<user name>.ini and policies.ini.
struct PolicyFiles
{
    test::TempXdg xdg;
    QString folder = xdg.file(QStringLiteral("policies"));
    QString user = folder + QStringLiteral("/users/planner.ini");
    QString machine = folder + QStringLiteral("/policies.ini");

    void write(const QString& path, const char* content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    PolicySettingsService service() const { return PolicySettingsService(folder, QStringLiteral("planner")); }
};

} // namespace

TEST(PolicySettingsServiceTest, UserFileWinsByKind)
{
    struct Case
    {
        const char* user;
        const char* machine;
        bool telemetryEnabled;
    };
    const Case cases[] = {
        {"", "TelemetryDisabled=dword:00000001\n", false},                                   // machine only
        {"TelemetryDisabled=dword:0\n", "TelemetryDisabled=dword:1\n", true},                // user value wins
        {"TelemetryDisabled=\"1\"\n", "TelemetryDisabled=dword:1\n", false},                 // wrong kind hides nothing
        {"TelemetryDisabled=\"1\"\n", "", true},                                              // and is not set itself
        {"[Policies]\n; comment\nTelemetryDisabled = dword:2a\n", "", false},                // any non-zero dword
        {"TelemetryDisabled=1\n", "TelemetryDisabled=dword:1\n", false},                     // untyped is another kind
        {"telemetrydisabled=dword:1\n", "", true},                                           // names are case-sensitive
    };
    for (const auto& c : cases) {
        PolicyFiles files;
        files.write(files.user, c.user);
        files.write(files.machine, c.machine);
        EXPECT_EQ(files.service().IsTelemetryEnabled(), c.telemetryEnabled) << c.user << " | " << c.machine;
    }
}

TEST(PolicySettingsServiceTest, NoPolicyFiles)
{
    PolicyFiles files;
    const auto s = files.service();
    EXPECT_TRUE(s.IsTelemetryEnabled());
    EXPECT_TRUE(s.IsCrashReportingEnabled());
    EXPECT_TRUE(s.IsUserNotificationChannelEnabled());
    EXPECT_TRUE(s.IsWebAutoLoginEnabled());
    EXPECT_TRUE(s.IsNewsFeedEnabled());
    EXPECT_TRUE(s.AreReleaseNotesEnabled());
    EXPECT_TRUE(s.IsAutomaticUpdateCheckEnabled());
    EXPECT_TRUE(s.IsUpdateCheckEnabled());
    EXPECT_FALSE(s.IsAutoMaximizeAndHideButtonsEnabled());
    EXPECT_FALSE(s.PreferCustomUriSchemeForOAuth());
    EXPECT_FALSE(s.AnyPolicyEnabled());
    EXPECT_FALSE(s.SupportMessage().has_value());
}

TEST(PolicySettingsServiceTest, SupportMessage)
{
    PolicyFiles files;
    files.write(files.user, "SupportMessage=multi:\"Call IT\",\"ext. 42\"\n");
    EXPECT_EQ(files.service().SupportMessage(), NText(QStringLiteral("Call IT\next. 42")));
    EXPECT_TRUE(files.service().AnyPolicyEnabled());

    files.write(files.user, "SupportMessage=\"   \"\n");
    files.write(files.machine, "SupportMessage=\"Machine text\"\n");
    EXPECT_EQ(files.service().SupportMessage(), NText(QStringLiteral("Machine text")));

    files.write(files.user, "SupportMessage=multi:\n");
    EXPECT_EQ(files.service().SupportMessage(), NText(QString()));
}

TEST(PolicySettingsServiceTest, AnUnreadableUserFileHidesNothing)
{
    PolicyFiles files;
    files.write(files.machine, "CrashReportingDisabled=dword:1\nSupportMessage=\"Machine text\"\n");
    // A folder where the user's file should be cannot be read.
    QDir().mkpath(files.user);
    EXPECT_FALSE(files.service().IsCrashReportingEnabled());
    EXPECT_EQ(files.service().SupportMessage(), NText(QStringLiteral("Machine text")));
    // Nor can an unreadable machine file lift the user's policy.
    QFile::remove(files.machine);
    QDir().mkpath(files.machine);
    files.write(files.folder + QStringLiteral("/users/other.ini"), "CrashReportingDisabled=dword:1\n");
    EXPECT_FALSE(PolicySettingsService(files.folder, QStringLiteral("other")).IsCrashReportingEnabled());
}

TEST(PolicySettingsServiceTest, NothingTheUserOwnsIsReadAsPolicy)
{
    PolicyFiles files;
    files.write(files.machine, "TelemetryDisabled=dword:1\nUpdateCheckDisabled=dword:1\n");
    // The user's own configuration folder, where policies were once read from, cannot clear them.
    files.write(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vanrik/policies.ini"),
                "TelemetryDisabled=dword:0\nUpdateCheckDisabled=dword:0\n");
    EXPECT_FALSE(files.service().IsTelemetryEnabled());
    EXPECT_FALSE(files.service().IsUpdateCheckEnabled());

    // A user name that is no plain file name reaches no file outside users/.
    files.write(files.folder + QStringLiteral("/escape.ini"), "TelemetryDisabled=dword:0\n");
    for (const char* name : {"../escape", "..", "", "a/b"})
        EXPECT_FALSE(PolicySettingsService(files.folder, QString::fromLatin1(name)).IsTelemetryEnabled()) << name;

    EXPECT_EQ(PolicySettingsService::DefaultFolder(), QStringLiteral("/etc/xdg/vanrik"));
    EXPECT_FALSE(PolicySettingsService::CurrentUserName().isEmpty());
}
