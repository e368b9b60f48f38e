#pragma once

#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"
#include "data/settings/RecentProjectEntry.h"
#include "data/settings/SettingType.h"
#include "utility/DateTimeOffset.h"
#include "utility/Guid.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QList>
#include <QString>
#include <any>
#include <future>
#include <optional>
#include <vector>

namespace vanrik {

// Typed per-user settings by key, kept in the settings database. Values change in memory through Set,
// reach the file through Save, and come back from other processes through ReloadFromStoreIfChanged.
// Declared types: bool, double, QString, NText, Version, std::optional<QByteArray>, QList<Guid>,
// std::optional<DateTimeOffset>, std::optional<qint32>, std::optional<VanrikColor>.
class IAppSettings
{
public:
    virtual ~IAppSettings() = default;

    // The cached value, else the stored text read as T, else the default (which is then cached, not stored).
    // A stored text that no longer reads as T is logged and gives the default.
    template <typename T>
    T Get(const QString& key, const T& defaultValue)
    {
        return std::any_cast<T>(GetValue(key, SettingType::of<T>(), std::any(defaultValue)));
    }
    // Keeps the value and marks the key as changed; PropertyChanged(key) follows, also for an equal value.
    template <typename T>
    void Set(const QString& key, const T& value)
    {
        SetValue(key, SettingType::of<T>(), std::any(value));
    }

    // Writes the changed keys in one transaction (none, or an optional without value, deletes the row). The write
    // may happen on a worker after the call returned; saves reach the file in the order they were made.
    virtual void Save() = 0;
    // Returns once every save made so far has reached the file (or failed there); on the thread the settings were
    // made on, what the saves brought from the file meanwhile is announced then.
    virtual void WaitForWrites() {}
    // Takes over what other processes saved; true when a key changed.
    virtual bool ReloadFromStoreIfChanged() = 0;
    virtual void ResetTeachingSettings() = 0;

    // Newest first; empty without a store.
    virtual std::vector<RecentProjectEntry> GetRecentProjects() = 0;
    virtual std::optional<RecentProjectEntry> GetMostRecentProject() = 0;
    virtual void AddRecentProject(const QString& path) = 0;
    virtual void RemoveRecentProject(const QString& path) = 0;
    virtual void SetMostRecentProjectClosed() = 0;

    // The passwords, protected for the current user in "ProxyPasswordEncrypted" and "HelpPasswordEncrypted";
    // "" when absent or no longer readable.
    virtual QString ProxyPassword() = 0;
    virtual void SetProxyPassword(const NText& password) = 0;
    virtual QString HelpPassword() = 0;
    virtual void SetHelpPassword(const NText& password) = 0;

    // "CompanyLogoBase64String" as an image; none when absent or not Base64.
    VanrikImagePtr CompanyLogo();
    void SetCompanyLogo(const VanrikImagePtr& image);
    QList<Guid> ShownNotificationIds() { return Get(QStringLiteral("ShownNotificationIds"), QList<Guid>()); }
    std::optional<VanrikColor> OverrideNewZoneColor()
    {
        return Get(QStringLiteral("OverrideNewZoneColor"), std::optional<VanrikColor>());
    }
    std::optional<VanrikColor> ExportColorScheme()
    {
        return Get(QStringLiteral("ExportColorScheme"), std::optional<VanrikColor>());
    }
    std::optional<DateTimeOffset> LoginExpiration()
    {
        return Get(QStringLiteral("LoginExpiration"), std::optional<DateTimeOffset>());
    }
    std::optional<DateTimeOffset> LastTimeDisclaimerAccepted()
    {
        return Get(QStringLiteral("LastTimeDisclaimerAccepted"), std::optional<DateTimeOffset>());
    }
    std::optional<DateTimeOffset> LegacyLoginReminderDismissed()
    {
        return Get(QStringLiteral("LegacyLoginReminderDismissed"), std::optional<DateTimeOffset>());
    }
    // The base address of the web service; the built-in default is a deployment setting and empty here.
    QString ApiEndpoint() { return Get(QStringLiteral("ApiEndpoint"), DefaultApiEndpoint()); }
    std::optional<qint32> SelectedTheme() { return Get(QStringLiteral("SelectedTheme"), std::optional<qint32>()); }

    static QString DefaultApiEndpoint();

    // The key (or, after a reload, also the alias property: "CompanyLogo", "ProxyPassword", "HelpPassword").
    virtual Signal<const QString&>& PropertyChanged() = 0;
    // The load started at construction; the shell waits for it before the main window opens. It fails with
    // AppSettingsResetException when the file had to be reset.
    virtual std::shared_future<void> InitializationTask() const = 0;

protected:
    virtual std::any GetValue(const QString& key, const SettingType& type, std::any defaultValue) = 0;
    virtual void SetValue(const QString& key, const SettingType& type, std::any value) = 0;
};

} // namespace vanrik
