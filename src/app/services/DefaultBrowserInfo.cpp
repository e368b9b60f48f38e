#include "app/services/DefaultBrowserInfo.h"

#include "utility/Errors.h"
#include "utility/ILogger.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace vanrik {

namespace {
const QString kFallback = QStringLiteral("Browser");
}

DefaultBrowserInfo::DefaultBrowserInfo(std::shared_ptr<ILogger> logger, BrowserQuery query, QStringList applicationFolders)
    : m_logger(std::move(logger)), m_query(std::move(query)), m_folders(std::move(applicationFolders))
{
    if (!m_logger)
        throw ArgumentNullError(QStringLiteral("logger"));
}

DefaultBrowserInfo::BrowserQuery DefaultBrowserInfo::XdgSettingsQuery()
{
    return []() -> NText {
        QProcess process;
        process.start(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
        if (!process.waitForStarted(2000))
            throw IOError(QStringLiteral("xdg-settings could not be started: ") + process.errorString());
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(500);
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
}

QStringList DefaultBrowserInfo::DesktopEntryFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString DefaultBrowserInfo::BrowserName()
{
    std::call_once(m_once, [this] { m_name = resolve(); });
    return m_name;
}

QString DefaultBrowserInfo::resolve()
{
    NText id;
    try {
        if (m_query)
            id = m_query();
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Failed to read default browser association from the registry."), {}, &e);
        return kFallback;
    }
    if (!id || id->trimmed().isEmpty()) {
        m_logger->LogWarning(QStringLiteral("No default browser ProgId found; the UserChoice key is missing or empty."));
        return kFallback;
    }
    const QString desktopId = id->trimmed();
    if (desktopId.startsWith(QStringLiteral("firefox"), Qt::CaseInsensitive)
        || desktopId.startsWith(QStringLiteral("org.mozilla.firefox"), Qt::CaseInsensitive))
        return QStringLiteral("Firefox");
    struct Rule
    {
        const char16_t* prefix;
        const char16_t* name;
    };
    for (const Rule& rule : {Rule{u"google-chrome", u"Chrome"}, Rule{u"microsoft-edge", u"Edge"},
                             Rule{u"brave", u"Brave"}, Rule{u"opera", u"Opera"}})
        if (desktopId.startsWith(QString::fromUtf16(rule.prefix)))
            return QString::fromUtf16(rule.name);
    const QString name = desktopEntryName(desktopId);
    if (!name.isEmpty())
        return name;
    m_logger->LogInformation(QStringLiteral("Unrecognised default browser ProgId '{ProgId}'; falling back to '{Fallback}'."),
                             {desktopId, kFallback});
    return kFallback;
}

// The untranslated "Name=" of the entry's [Desktop Entry] group, from the first folder that has the entry.
QString DefaultBrowserInfo::desktopEntryName(const QString& desktopId) const
{
    if (desktopId.contains(u'/') || !desktopId.endsWith(QStringLiteral(".desktop")))
        return QString();
    for (const QString& folder : m_folders) {
        QFile file(folder + u'/' + desktopId);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool inEntry = false;
        for (const QByteArray& raw : file.read(256 * 1024).split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(u'['))
                inEntry = line == QStringLiteral("[Desktop Entry]");
            else if (inEntry && line.startsWith(QStringLiteral("Name=")))
                return line.mid(5).trimmed();
        }
        return QString();
    }
    return QString();
}

} // namespace vanrik
