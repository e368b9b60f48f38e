#pragma once

#include "platform/IPolicySettingsService.h"

#include <QString>

namespace vanrik {

// Reads the policy files: the user's ($XDG_CONFIG_HOME/vanrik/policies.ini) first, then the
// machine's (/etc/xdg/vanrik/policies.ini). Switches are dword values; the support message is a
// string or multi-string value. A value of another kind counts as not set, and in the user's file
// it also hides the machine's value. Read failures give "not set".
class PolicySettingsService final : public IPolicySettingsService
{
public:
    PolicySettingsService();
    PolicySettingsService(QString userFile, QString machineFile);

    static QString DefaultUserFile();
    static QString DefaultMachineFile();

    bool IsTelemetryEnabled() const override { return !ReadOption(QStringLiteral("TelemetryDisabled"), false); }
    bool IsCrashReportingEnabled() const override { return !ReadOption(QStringLiteral("CrashReportingDisabled"), false); }
    bool IsUserNotificationChannelEnabled() const override
    {
        return !ReadOption(QStringLiteral("UserNotificationChannelDisabled"), false);
    }
    bool IsWebAutoLoginEnabled() const override { return !ReadOption(QStringLiteral("WebAutoLoginDisabled"), false); }
    bool IsNewsFeedEnabled() const override { return !ReadOption(QStringLiteral("NewsFeedDisabled"), false); }
    bool AreReleaseNotesEnabled() const override { return !ReadOption(QStringLiteral("ReleaseNotesDisabled"), false); }
    bool IsAutomaticUpdateCheckEnabled() const override
    {
        return !ReadOption(QStringLiteral("AutomaticUpdateCheckDisabled"), false);
    }
    bool IsUpdateCheckEnabled() const override { return !ReadOption(QStringLiteral("UpdateCheckDisabled"), false); }
    bool IsAutoMaximizeAndHideButtonsEnabled() const override
    {
        return ReadOption(QStringLiteral("AutoMaximizeAndHideButtonsEnabled"), false);
    }
    NText SupportMessage() const override { return ReadString(QStringLiteral("SupportMessage")); }
    bool PreferCustomUriSchemeForOAuth() const override
    {
        return ReadOption(QStringLiteral("PreferCustomUriSchemeForOAuth"), false);
    }
    bool AnyPolicyEnabled() const override;

    bool ReadOption(const QString& name, bool defaultValue) const;
    NText ReadString(const QString& name) const;

    // The same reads on the default files.
    static bool ReadOptionFromRegistry(const QString& name, bool defaultValue);
    static NText ReadStringFromRegistry(const QString& name);

private:
    QString m_userFile;
    QString m_machineFile;
};

} // namespace vanrik
