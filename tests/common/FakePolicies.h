#pragma once

#include "platform/IPolicySettingsService.h"

namespace vanrik::test {

// Policies that allow everything unless a test switches usage statistics or crash reporting off.
struct FakePolicies final : IPolicySettingsService
{
    bool telemetry = true;
    bool crashReporting = true;
    bool kiosk = true;
    bool tuevDesign = false;
    bool releaseNotes = true;
    bool automaticUpdateCheck = true;
    bool updateCheck = true;
    bool newsFeed = true;
    bool userNotifications = true;
    bool preferUriScheme = false;
    bool webAutoLogin = true;
    NText region;
    bool IsTelemetryEnabled() const override { return telemetry; }
    bool IsCrashReportingEnabled() const override { return crashReporting; }
    bool IsUserNotificationChannelEnabled() const override { return userNotifications; }
    bool IsWebAutoLoginEnabled() const override { return webAutoLogin; }
    bool IsNewsFeedEnabled() const override { return newsFeed; }
    bool AreReleaseNotesEnabled() const override { return releaseNotes; }
    bool IsAutomaticUpdateCheckEnabled() const override { return automaticUpdateCheck; }
    bool IsUpdateCheckEnabled() const override { return updateCheck; }
    bool IsAutoMaximizeAndHideButtonsEnabled() const override { return kiosk; }
    NText SupportMessage() const override { return std::nullopt; }
    bool PreferCustomUriSchemeForOAuth() const override { return preferUriScheme; }
    bool UseTuevDesign() const override { return tuevDesign; }
    NText Region() const override { return region; }
    bool AnyPolicyEnabled() const override { return !telemetry || !crashReporting; }
};

} // namespace vanrik::test
