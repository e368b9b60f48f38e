#include "app/converters/ImageResourceHelper.h"

#include "utility/ImageResourceLocator.h"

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

} // namespace

void ImageResourceHelper::SetImagesFolder(const QString& folder)
{
    QMutexLocker guard(&lock());
    folderOverride() = folder;
    cache().clear();
}

void ImageResourceHelper::ClearCache()
{
    QMutexLocker guard(&lock());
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
    // Catalogue icons lie in sub-folders ("Assets/ElementIcons/..."); nothing outside the images folder is read.
    const NText path = ImageResourceLocator::FilePath(name, ImagesFolder());
    if (!path)
        return nullptr;
    auto file = std::make_unique<QFile>(*path);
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
    if (!name || name->trimmed().isEmpty())
        return QImage();
    QString fileName = *name;
    if (postfix && !postfix->isEmpty()) {
        // The variant stands beside the plain file: "Sensors/om.png" with "dark" is "Sensors/om-dark.png".
        const QFileInfo info(fileName);
        const QString base = info.completeBaseName() + u'-' + *postfix;
        const QString leaf = info.suffix().isEmpty() ? base : base + u'.' + info.suffix();
        fileName = info.path() == u"." ? leaf : info.path() + u'/' + leaf;
    }
    const NText located = ImageResourceLocator::FilePath(fileName, ImagesFolder());
    if (!located)
        return QImage();
    const QString path = *located;
    if (loadAsResource) {
        QMutexLocker guard(&lock());
        const auto it = cache().constFind(fileName);
        if (it != cache().constEnd())
            return *it;
        // Only a picture that was there and decoded is kept: a file that appears later (or is mended) is read
        // then. Without one, the picture is read as below, uncached.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QImage image;
            if (image.load(&file, nullptr)) {
                cache().insert(fileName, image);
                return image;
            }
        }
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

QCoro::Task<VanrikImagePtr> ImageResourceHelperService::GetImageFromResource(NText name)
{
    co_return ImageResourceHelper::GetImageFromResource(name);
}

} // namespace vanrik
