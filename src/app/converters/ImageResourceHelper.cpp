#include "app/converters/ImageResourceHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QMutex>

namespace vanrik {

namespace {

QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

QString& folderOverride()
{
    static QString folder;
    return folder;
}

QHash<QString, QImage>& cache()
{
    static QHash<QString, QImage> images;
    return images;
}

bool isPlainFileName(const QString& name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

} // namespace

void ImageResourceHelper::SetImagesFolder(const QString& folder)
{
    QMutexLocker guard(&lock());
    folderOverride() = folder;
    cache().clear();
}

QString ImageResourceHelper::ImagesFolder()
{
    QMutexLocker guard(&lock());
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Images")
                                      : folderOverride();
}

std::unique_ptr<QFile> ImageResourceHelper::FindResourceAsStream(const NText& name)
{
    if (!name || name->trimmed().isEmpty() || !isPlainFileName(*name))
        return nullptr;
    auto file = std::make_unique<QFile>(QDir(ImagesFolder()).filePath(*name));
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

VanrikImagePtr ImageResourceHelper::GetImageFromResource(const NText& name)
{
    const auto file = FindResourceAsStream(name);
    return file ? std::make_shared<const VanrikImage>(file->readAll()) : nullptr;
}

QImage ImageResourceHelper::FindResource(const NText& name, const NText& postfix, std::optional<int> decodeSize,
                                         DecodePixelType decodePixelType, bool loadAsResource)
{
    if (!name || name->trimmed().isEmpty() || !isPlainFileName(*name))
        return QImage();
    QString fileName = *name;
    if (postfix && !postfix->isEmpty()) {
        const QFileInfo info(fileName);
        const QString suffix = info.suffix();
        fileName = suffix.isEmpty() ? fileName + u'-' + *postfix
                                    : info.completeBaseName() + u'-' + *postfix + u'.' + suffix;
        if (!isPlainFileName(fileName))
            return QImage();
    }
    const QString path = QDir(ImagesFolder()).filePath(fileName);
    if (loadAsResource) {
        QMutexLocker guard(&lock());
        const auto it = cache().constFind(fileName);
        if (it != cache().constEnd())
            return *it;
        QImage image(path);
        cache().insert(fileName, image);
        return image;
    }
    QImageReader reader(path);
    if (decodeSize && *decodeSize > 0) {
        qreal ratio = 1.0;
        if (decodePixelType == DecodePixelType::Logical && qGuiApp)
            ratio = qGuiApp->devicePixelRatio();
        const int side = int(*decodeSize * ratio);
        reader.setScaledSize(QSize(side, side));
    }
    // A picture that cannot be decoded is shown as nothing.
    return reader.read();
}

} // namespace vanrik
