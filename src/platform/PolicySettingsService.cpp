#include "platform/PolicySettingsService.h"

#include "platform/TypedIniFile.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vanrik {

PolicySettingsService::PolicySettingsService() : PolicySettingsService(DefaultFolder(), CurrentUserName()) {}

PolicySettingsService::PolicySettingsService(const QString& folder, const QString& userName)
    : m_machineFile(folder + QStringLiteral("/policies.ini"))
{
    const bool plainName = !userName.isEmpty() && !userName.contains(u'/') && userName != QStringLiteral(".")
        && userName != QStringLiteral("..");
    if (plainName)
        m_userFile = folder + QStringLiteral("/users/") + userName + QStringLiteral(".ini");
}

QString PolicySettingsService::DefaultFolder()
{
    return QStringLiteral("/etc/xdg/vanrik");
}

QString PolicySettingsService::CurrentUserName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString();
    return QString::fromLocal8Bit(found->pw_name);
}

QStringList PolicySettingsService::files() const
{
    QStringList result;
    if (!m_userFile.isEmpty())
        result << m_userFile;
    result << m_machineFile;
    return result;
}

namespace {
// One file's value; an unreadable file has none.
std::optional<TypedIniValue> readValue(const QString& file, const QString& name)
{
    try {
        return TypedIniFile::ReadValue(file, name);
    } catch (...) {
        return std::nullopt;
    }
}
} // namespace

bool PolicySettingsService::ReadOption(const QString& name, bool defaultValue) const
{
    for (const QString& file : files()) {
        const auto value = readValue(file, name);
        if (value && value->kind == TypedIniKind::DWord)
            return value->dword != 0;
    }
    return defaultValue;
}

NText PolicySettingsService::ReadString(const QString& name) const
{
    for (const QString& file : files()) {
        const auto value = readValue(file, name);
        if (!value)
            continue;
        // An empty multi-string is a configured, empty message.
        if (value->kind == TypedIniKind::MultiString)
            return value->lines.join(u'\n');
        if (value->kind == TypedIniKind::String && !value->text.trimmed().isEmpty())
            return value->text;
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
