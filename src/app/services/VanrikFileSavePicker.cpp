#include "app/services/VanrikFileSavePicker.h"

#include "data/config/UnauthorizedAccessError.h"
#include "data/service/IMessageBoxService.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vanrik {

namespace {

// Whether the file, or the folder of a file yet to be made, refuses this user's writing (a read-only file, a folder
// without the right); the file system's answer for the user the process acts as.
bool accessDenied(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.exists() ? info.absoluteFilePath() : info.absolutePath());
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The failure of a save file, by the kind the caller's handling tells apart.
[[noreturn]] void throwFileError(const QSaveFile& file, const QString& path)
{
    const QString text = file.errorString();
    if (file.error() == QFileDevice::PermissionsError || accessDenied(path))
        throw UnauthorizedAccessError(text);
    if (!QFileInfo(path).absoluteDir().exists())
        throw FileNotFoundError(text);
    throw IOError(text);
}

QString messageOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VanrikError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

VanrikFileSavePicker::VanrikFileSavePicker(std::shared_ptr<IFilePickerBackend> backend, QWidget* window,
                                           std::shared_ptr<IMessageBoxService> messages)
    : m_backend(std::move(backend)), m_messages(std::move(messages))
{
    if (!m_backend)
        throw ArgumentNullError(QStringLiteral("backend"));
    m_request.mode = FilePickerRequest::Mode::Save;
    m_request.window = window;
}

void VanrikFileSavePicker::addChoice(const QString& label, const QString& extension)
{
    m_request.saveChoices.push_back({label, extension});
}

// The labels are fixed, whatever the language of the interface.
void VanrikFileSavePicker::AddFileTypePDF() { addChoice(QStringLiteral("PDF"), QStringLiteral(".pdf")); }
void VanrikFileSavePicker::AddFileTypeODS() { addChoice(QStringLiteral("Tabellenformat"), QStringLiteral(".ods")); }
void VanrikFileSavePicker::AddFileTypeCSV() { addChoice(QStringLiteral("CSV"), QStringLiteral(".csv")); }
void VanrikFileSavePicker::AddFileTypeJSON() { addChoice(QStringLiteral("JSON"), QStringLiteral(".json")); }
void VanrikFileSavePicker::AddFileTypePNG() { addChoice(QStringLiteral("Grafik"), QStringLiteral(".png")); }
void VanrikFileSavePicker::AddFileTypeZIP()
{
    addChoice(QStringLiteral("Komprimiertes Dateiarchiv"), QStringLiteral(".zip"));
}
void VanrikFileSavePicker::AddFileTypeJPEG() { addChoice(QStringLiteral("Bild"), QStringLiteral(".jpg")); }
void VanrikFileSavePicker::AddFileTypeVanrik()
{
    addChoice(QStringLiteral("vanrik") + QStringLiteral(" Projekt"), QStringLiteral(".vanrik"));
}
void VanrikFileSavePicker::AddFileTypeVanrikQuillet()
{
    addChoice(QStringLiteral("vanrik Quillet") + QStringLiteral(" Projekt"), QStringLiteral(".vanrik-quillet"));
}

void VanrikFileSavePicker::OpenSaveFile(QSaveFile& file)
{
    // A folder that allows no new file has no room for the temporary file; a file that is there already and may
    // be written is then written in place (Qt does so only when making the temporary file is refused). A new file
    // in such a folder, or a failure of any other kind, stays a failure.
    file.setDirectWriteFallback(QFileInfo(file.fileName()).isFile());
    if (!file.open(QIODevice::WriteOnly))
        throwFileError(file, file.fileName());
}

QString VanrikFileSavePicker::FailureLogText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnauthorizedAccessError&) {
        return QStringLiteral("Could not create save-file: UnauthorizedAccessException");
    } catch (const FileNotFoundError&) {
        return QStringLiteral("Could not create save-file: FileNotFoundException");
    } catch (const IOError&) {
        return QStringLiteral("Could not create save-file: IOException");
    } catch (...) {
        return QString();
    }
}

QCoro::Task<void> VanrikFileSavePicker::handleFailure(std::exception_ptr failure, const std::shared_ptr<ILogger>& logger,
                                                      const ErrorHandler& onError)
{
    const QString text = FailureLogText(failure);
    if (text.isEmpty())
        std::rethrow_exception(failure);
    if (logger) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            logger->LogCritical(text, {}, &e);
        }
    }
    if (onError) {
        onError(failure);
    } else if (m_messages) {
        QString message = Resources::Text(u"VanrikFileSavePicker_SaveFailed");
        message.replace(QStringLiteral("{0}"), messageOf(failure));
        co_await m_messages->Show(message, Resources::Get(u"VanrikFileSavePicker_SaveFailedTitle"));
    }
}

QCoro::Task<void> VanrikFileSavePicker::PickAndSaveFromAction(SaveAction saveAction, std::shared_ptr<ILogger> logger,
                                                              ErrorHandler onError, CancelHandler onCancel)
{
    if (!saveAction)
        throw ArgumentNullError(QStringLiteral("saveAction"));
    // The old file is replaced only by the commit of a complete new one.
    // g++ 12 destroys a capturing lambda twice when it is a temporary of a co_await expression: the
    // task is made in a statement of its own.
    auto run = PickAndRunWithPath(
        [saveAction](const QString& path) -> QCoro::Task<void> {
            QSaveFile file(path);
            OpenSaveFile(file);
            co_await saveAction(file);
            // An action may commit the file itself once its content is complete.
            if (file.isOpen() && !file.commit())
                throwFileError(file, path);
        },
        std::move(logger), std::move(onError), std::move(onCancel));
    co_await std::move(run);
}

QCoro::Task<void> VanrikFileSavePicker::PickAndRunWithPath(PathAction action, std::shared_ptr<ILogger> logger,
                                                           ErrorHandler onError, CancelHandler onCancel)
{
    if (!action)
        throw ArgumentNullError(QStringLiteral("action"));
    const auto picked = co_await m_backend->Pick(m_request);
    if (!picked) {
        if (onCancel)
            onCancel();
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await action(*picked);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_await handleFailure(failure, logger, onError);
}

} // namespace vanrik
