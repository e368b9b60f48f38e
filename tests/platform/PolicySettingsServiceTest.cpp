#include "platform/PolicySettingsService.h"
#include "common/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

struct PolicyFiles
{
    test::TempXdg xdg;
    QString user = xdg.file(QStringLiteral("user.ini"));
    QString machine = xdg.file(QStringLiteral("machine.ini"));

    void write(const QString& path, const char* content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    PolicySettingsService service() const { return PolicySettingsService(user, machine); }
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
        {"TelemetryDisabled=\"1\"\n", "TelemetryDisabled=dword:1\n", true},                  // wrong kind hides machine
        {"[Policies]\n; comment\nTelemetryDisabled = dword:2a\n", "", false},                // any non-zero dword
        {"TelemetryDisabled=1\n", "TelemetryDisabled=dword:1\n", true},                      // untyped is another kind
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

TEST(PolicySettingsServiceTest, UnreadableFileReadsAsNotSet)
{
    PolicyFiles files;
    files.write(files.machine, "CrashReportingDisabled=dword:1\nAutoMaximizeAndHideButtonsEnabled=dword:1\n");
    EXPECT_FALSE(files.service().IsCrashReportingEnabled());
    EXPECT_TRUE(files.service().IsAutoMaximizeAndHideButtonsEnabled());
    // A folder where the user's file should be cannot be read: everything reads as not set.
    QDir().mkpath(files.user);
    EXPECT_TRUE(files.service().IsCrashReportingEnabled());
    EXPECT_FALSE(files.service().IsAutoMaximizeAndHideButtonsEnabled());
}
