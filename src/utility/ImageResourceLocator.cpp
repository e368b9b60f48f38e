#include "utility/ImageResourceLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vanrik {

QString ImageResourceLocator::ImagesFolder()
{
    const QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(base).filePath(QStringLiteral("Images"));
}

NText ImageResourceLocator::FilePath(const NText& name, const QString& imagesFolder)
{
    if (isNullOrWhiteSpace(name) || QDir::isAbsolutePath(*name))
        return std::nullopt;
    const QString relative = QDir::cleanPath(*name);
    if (relative == QStringLiteral(".") || relative == QStringLiteral("..")
        || relative.startsWith(QStringLiteral("../")))
        return std::nullopt;
    return QDir(imagesFolder).filePath(relative);
}

bool ImageResourceLocator::Exists(const NText& name, const QString& imagesFolder)
{
    const NText path = FilePath(name, imagesFolder);
    if (!path)
        return false;
    const QFileInfo info(*path);
    return info.isFile() && info.isReadable();
}

} // namespace vanrik
