#include "app/services/SaveFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vanrik {

namespace {

QString kindOf(const QString& extensionOrPath)
{
    const QString suffix = QFileInfo(extensionOrPath).suffix();
    return (suffix.isEmpty() ? extensionOrPath.mid(extensionOrPath.startsWith(u'.') ? 1 : 0) : suffix).toLower();
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

SaveFolders::SaveFolders(QString projectPath)
    : m_projectFolder(projectPath.isEmpty() ? QString() : QFileInfo(projectPath).absolutePath())
{
}

QString SaveFolders::ForExport(const QString& extension) const
{
    // A folder that has gone meanwhile is passed over.
    if (const auto it = m_lastByKind.constFind(kindOf(extension)); it != m_lastByKind.cend() && isFolder(*it))
        return *it;
    if (isFolder(m_projectFolder))
        return m_projectFolder;
    return Documents();
}

void SaveFolders::Saved(const QString& path)
{
    if (!path.isEmpty())
        m_lastByKind.insert(kindOf(path), QFileInfo(path).absolutePath());
}

QString SaveFolders::Documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

} // namespace vanrik
