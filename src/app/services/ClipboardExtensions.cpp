#include "app/services/ClipboardExtensions.h"

#include "data/model/PictureDecoder.h"
#include "utility/Guid.h"
#include "utility/ILogger.h"
#include "utility/SafeFilename.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace vanrik {

namespace {

QClipboard* systemClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw ClipboardUnavailableError(QStringLiteral("There is no clipboard."));
    return clipboard;
}

// The files offered on the clipboard stay while the program runs: a receiving program may read them after
// the paste.
const QString& clipboardFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    static const QString path = folder->isValid() ? folder->path() : QString();
    return path;
}

} // namespace

ClipboardExtensions::Backend& ClipboardExtensions::Clipboard()
{
    static Backend backend{
        [](QMimeData* data) {
            QClipboard* clipboard = systemClipboard();
            clipboard->setMimeData(data);
            // Another program may keep the clipboard: the content is then not ours.
            if (clipboard->mimeData() != data)
                throw ClipboardUnavailableError(QStringLiteral("The clipboard did not take the content."));
        },
        []() -> const QMimeData* { return systemClipboard()->mimeData(); },
    };
    return backend;
}

bool ClipboardExtensions::CarefullySetContent(QMimeData* data, ILogger* logger)
{
    try {
        Clipboard().set(data);
        return true;
    } catch (const ClipboardUnavailableError& e) {
        if (logger)
            logger->LogError(QStringLiteral("Writing to clipboard failed because of a COMException"), {}, &e);
    } catch (const ClipboardAccessDeniedError& e) {
        if (logger)
            logger->LogError(QStringLiteral("Writing to clipboard failed because of a SecurityException, this is probably "
                                            "because the user refused our access to the clipboard."),
                             {}, &e);
    }
    return false;
}

bool ClipboardExtensions::CarefullyPutTextOnClipboard(const QString& text, ILogger* logger)
{
    auto* data = new QMimeData;
    data->setText(text);
    return CarefullySetContent(data, logger);
}

const QMimeData* ClipboardExtensions::CarefullyGetContent(ILogger* logger)
{
    try {
        return Clipboard().get();
    } catch (const ClipboardUnavailableError& e) {
        if (logger)
            logger->LogError(QStringLiteral("Reading from clipboard failed because of a COMException"), {}, &e);
        return nullptr;
    }
}

QString ClipboardExtensions::ImageFileName(const VanrikImage& image, const NText& fileName)
{
    const QString extension = image.GetFileExtensionGuess();
    // The name becomes part of a path: folders and ".." must not lead it out of the clipboard's folder.
    QString name = SafeFilename::ConvertToAllowedFileName(fileName);
    if (name.isEmpty())
        name = QStringLiteral("vanrik_") + Guid::newGuid().toString();
    return name + u'.' + extension;
}

QMimeData* ClipboardExtensions::ImageWithFile(const QByteArray& bytes, const QString& filePath)
{
    auto* data = new QMimeData;
    const QImage picture = PictureDecoder::DecodeShown(bytes);
    if (!picture.isNull())
        data->setImageData(picture);
    if (!filePath.isEmpty()) {
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) {
            file.close();
            data->setUrls({QUrl::fromLocalFile(filePath)});
        }
    }
    return data;
}

QCoro::Task<bool> ClipboardExtensions::CarefullyCopyImageToClipboard(VanrikImagePtr image, NText fileName)
{
    if (!image)
        throw ArgumentNullError(QStringLiteral("image"));
    const QString folder = clipboardFolder();
    const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(ImageFileName(*image, fileName));
    co_return CarefullySetContent(ImageWithFile(image->GetRawData(), path));
}

} // namespace vanrik
