#pragma once

#include "utility/NText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

namespace vanrik {

class ILogger;

// The display name of the user's default web browser ("Firefox", "Chrome", ...), so the login page can say
// where the sign-in goes on. Worked out once per process.
class DefaultBrowserInfo
{
public:
    // The desktop entry of the default browser ("firefox.desktop"); none when there is no answer. May throw.
    using BrowserQuery = std::function<NText()>;

    // ArgumentNullError "logger" without a logger.
    explicit DefaultBrowserInfo(std::shared_ptr<ILogger> logger, BrowserQuery query = XdgSettingsQuery(),
                                QStringList applicationFolders = DesktopEntryFolders());

    QString BrowserName();

    // Asks "xdg-settings get default-web-browser", waiting at most 2 s.
    static BrowserQuery XdgSettingsQuery();
    // The "applications" folders of the XDG data folders, the user's first.
    static QStringList DesktopEntryFolders();

private:
    QString resolve();
    QString desktopEntryName(const QString& desktopId) const;

    std::shared_ptr<ILogger> m_logger;
    BrowserQuery m_query;
    QStringList m_folders;
    std::once_flag m_once;
    QString m_name;
};

} // namespace vanrik
