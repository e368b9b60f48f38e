#pragma once

#include "platform/IPolicySettingsService.h"

#include <QString>
#include <QStringList>

namespace vanrik {

// Reads the policy files that only the administrator can write: the user's
// (<folder>/users/<user name>.ini) first, then the machine's (<folder>/policies.ini), the folder being
// /etc/xdg/vanrik. Nothing under the user's own folders is read: a user must not be able to lift a
// policy. Switches are dword values; the support message is a string or multi-string value. A value of
// another kind, or a file that cannot be read, counts as not set and hides nothing of the other file.
class PolicySettingsService final : public IPolicySettingsService
{
public:
    // The current user's policies in the default folder.
    PolicySettingsService();
    // Tests pass a folder of their own.
    PolicySettingsService(const QString& folder, const QString& userName);

    static QString DefaultFolder();
    // The login name of the effective user; empty when it cannot be found.
    static QString CurrentUserName();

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
    bool UseTuevDesign() const override { return ReadOption(QStringLiteral("UseTuevDesign"), false); }
    NText Region() const override { return ReadString(QStringLiteral("Region")); }
    bool AnyPolicyEnabled() const override;

    bool ReadOption(const QString& name, bool defaultValue) const;
    NText ReadString(const QString& name) const;

    // The same reads on the default files.
    static bool ReadOptionFromRegistry(const QString& name, bool defaultValue);
    static NText ReadStringFromRegistry(const QString& name);

private:
    // The files in the order they are asked; the user's file is left out for a name that is no plain file name.
    QStringList files() const;

    QString m_userFile;
    QString m_machineFile;
};

} // namespace vanrik
