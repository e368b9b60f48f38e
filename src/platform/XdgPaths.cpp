#include "platform/XdgPaths.h"

#include "platform/PrivateFiles.h"

#include <QDir>

namespace vanrik {

namespace {
QString baseOf(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid by the XDG rules and must be ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + fallback;
}
} // namespace

QString XdgPaths::dataFolder()
{
    const QString path = baseOf("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("/vanrik");
    PrivateFiles::CreateFolder(path);
    return path;
}

QString XdgPaths::configFolder()
{
    return baseOf("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("/vanrik");
}

QString XdgPaths::cacheFolder()
{
    return baseOf("XDG_CACHE_HOME", QStringLiteral("/.cache")) + QStringLiteral("/vanrik");
}

QString XdgPaths::dataSubFolder(const QString& name)
{
    const QString path = dataFolder() + u'/' + name;
    QDir().mkpath(path);
    return path;
}

} // namespace vanrik
