#pragma once

#include "data/model/VanrikImage.h"
#include "utility/Errors.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class QMimeData;

namespace vanrik {

class ILogger;

// The system clipboard could not be reached or did not take the content (another program holds it).
VANRIK_DECLARE_ERROR(ClipboardUnavailableError, VanrikError)
// The session refused the program access to the clipboard.
VANRIK_DECLARE_ERROR(ClipboardAccessDeniedError, VanrikError)

// The system clipboard without unhandled failures: every operation contains the clipboard's own failures,
// logs them to the caller's log and answers with a plain result.
class ClipboardExtensions
{
public:
    // How content reaches the clipboard and is read back; tests replace them. `set` takes the data.
    struct Backend
    {
        std::function<void(QMimeData*)> set;
        std::function<const QMimeData*()> get;
    };
    static Backend& Clipboard();

    // Takes the data; true when the clipboard took it.
    static bool CarefullySetContent(QMimeData* data, ILogger* logger = nullptr);
    static bool CarefullyPutTextOnClipboard(const QString& text, ILogger* logger = nullptr);
    // The clipboard's content, or null when it cannot be read.
    static const QMimeData* CarefullyGetContent(ILogger* logger = nullptr);
    // The image as image data and as a file (for programs that take files); its type follows its bytes.
    static QCoro::Task<bool> CarefullyCopyImageToClipboard(VanrikImagePtr image, NText fileName = std::nullopt);

    // The file name an image is offered under: the caller's name made a plain file name (no folders), else
    // "vanrik_" and a new GUID; then "." and "png" or "jpg".
    static QString ImageFileName(const VanrikImage& image, const NText& fileName);
    // Writes the bytes to the path and packs the decoded picture with the file's URL (the URL only when the
    // file was written, the picture only when the bytes decode).
    static QMimeData* ImageWithFile(const QByteArray& bytes, const QString& filePath);
};

} // namespace vanrik
