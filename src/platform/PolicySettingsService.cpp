#include "platform/PolicySettingsService.h"

#include "platform/TypedIniFile.h"
#include "platform/XdgPaths.h"

namespace vanrik {

PolicySettingsService::PolicySettingsService() : PolicySettingsService(DefaultUserFile(), DefaultMachineFile()) {}

PolicySettingsService::PolicySettingsService(QString userFile, QString machineFile)
    : m_userFile(std::move(userFile)), m_machineFile(std::move(machineFile))
{
}

QString PolicySettingsService::DefaultUserFile()
{
    return XdgPaths::configFolder() + QStringLiteral("/policies.ini");
}

QString PolicySettingsService::DefaultMachineFile()
{
    return QStringLiteral("/etc/xdg/vanrik/policies.ini");
}

bool PolicySettingsService::ReadOption(const QString& name, bool defaultValue) const
{
    try {
        if (auto user = TypedIniFile::ReadValue(m_userFile, name))
            return user->kind == TypedIniKind::DWord ? user->dword != 0 : defaultValue;
        if (auto machine = TypedIniFile::ReadValue(m_machineFile, name))
            return machine->kind == TypedIniKind::DWord ? machine->dword != 0 : defaultValue;
    } catch (...) {
    }
    return defaultValue;
}

NText PolicySettingsService::ReadString(const QString& name) const
{
    try {
        for (const QString& file : {m_userFile, m_machineFile}) {
            const auto value = TypedIniFile::ReadValue(file, name);
            if (!value)
                continue;
            // An empty multi-string is a configured, empty message.
            if (value->kind == TypedIniKind::MultiString)
                return value->lines.join(u'\n');
            if (value->kind == TypedIniKind::String && !value->text.trimmed().isEmpty())
                return value->text;
        }
    } catch (...) {
    }
    return std::nullopt;
}

bool PolicySettingsService::AnyPolicyEnabled() const
{
    static const char* const switches[] = {"TelemetryDisabled", "CrashReportingDisabled",
                                           "UserNotificationChannelDisabled", "WebAutoLoginDisabled",
                                           "NewsFeedDisabled", "AutomaticUpdateCheckDisabled",
                                           "UpdateCheckDisabled", "ReleaseNotesDisabled",
                                           "AutoMaximizeAndHideButtonsEnabled", "PreferCustomUriSchemeForOAuth"};
    for (const char* name : switches)
        if (ReadOption(QString::fromLatin1(name), false))
            return true;
    return SupportMessage().has_value();
}

bool PolicySettingsService::ReadOptionFromRegistry(const QString& name, bool defaultValue)
{
    return PolicySettingsService().ReadOption(name, defaultValue);
}

NText PolicySettingsService::ReadStringFromRegistry(const QString& name)
{
    return PolicySettingsService().ReadString(name);
}

} // namespace vanrik
