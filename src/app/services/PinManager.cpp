#include "app/services/PinManager.h"

#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace vanrik {

namespace {

// Backslashes are escapes in every string value of a desktop entry.
QString escapeValue(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return value;
}

} // namespace

PinManager::PinManager(std::shared_ptr<ILogger> logger, QString executable)
    : m_logger(logger ? std::move(logger) : nullLogger()), m_executable(std::move(executable))
{
}

QCoro::Task<bool> PinManager::PinToStart()
{
    co_return false;
}

QCoro::Task<bool> PinManager::PinToTaskbar()
{
    co_return false;
}

QString PinManager::QuoteExecArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString PinManager::DesktopEntry(const QString& executable, const QString& icon, const QString& comment)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=vanrik\n");
    text += QStringLiteral("Comment=") + escapeValue(comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapeValue(QuoteExecArgument(executable)) + QStringLiteral(" %f\n");
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeValue(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nMimeType=application/x-vanrik;\nCategories=Office;Engineering;\n");
    return text;
}

void PinManager::CreateShortcut(const QString& path)
{
    const QString executable = m_executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_executable;
    const QString iconFile = QFileInfo(executable).absolutePath() + QStringLiteral("/vanrik.png");
    const QString icon = QFileInfo::exists(iconFile) ? iconFile : QString();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw IOError(file.errorString());
    file.write(DesktopEntry(executable, icon, Resources::Text(u"PinManager_ShortcutDescription")).toUtf8());
    if (!file.commit())
        throw IOError(file.errorString());
    // Desktops start only launchers that are marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    m_logger->LogInformation(QStringLiteral("Shortcut created at {Path}"), {path});
}

} // namespace vanrik
