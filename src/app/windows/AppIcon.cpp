#include "app/windows/AppIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vanrik {

const QList<int>& AppIcon::Sizes()
{
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QString AppIcon::PngPath(const QString& iconsFolder, int size)
{
    return QDir(iconsFolder).filePath(QStringLiteral("hicolor/%1x%1/apps/vanrik.png").arg(size));
}

QIcon AppIcon::Load(const QString& iconsFolder)
{
    QIcon icon;
    for (int size : Sizes()) {
        const QString path = PngPath(iconsFolder, size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

QIcon AppIcon::Icon()
{
    static const QIcon icon =
        Load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("icons")));
    return icon;
}

} // namespace vanrik
