#include "app/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vanrik {

QString RuntimeFolder::Path()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vanrik");
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString RuntimeFolder::File(const QString& name)
{
    return Path() + u'/' + name;
}

} // namespace vanrik
