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

// Whether a temporary file can be made in the folder, for the user the process acts as.
bool mayMakeFilesIn(const QString& folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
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

std::optional<QByteArray> VanrikFileSavePicker::OpenSaveFile(QSaveFile& file)
{
    // A folder that allows no new file has no room for the temporary file; a file that is there already and may
    // be written is then written in place, once its old bytes are held to be put back. A new file in such a
    // folder, or a failure of any other kind, stays a failure.
    const QFileInfo target(file.fileName());
    std::optional<QByteArray> oldBytes;
    if (target.isFile() && !mayMakeFilesIn(target.absolutePath()) && !accessDenied(target.absoluteFilePath())) {
        QFile old(target.absoluteFilePath());
        if (!old.open(QIODevice::ReadOnly))
            throw UnauthorizedAccessError(old.errorString());
        oldBytes = old.readAll();
        if (old.error() != QFileDevice::NoError)
            throw IOError(old.errorString());
    }
    file.setDirectWriteFallback(oldBytes.has_value());
    if (!file.open(QIODevice::WriteOnly))
        throwFileError(file, file.fileName());
    return oldBytes;
}

void VanrikFileSavePicker::RestoreInPlace(QSaveFile& file, const QByteArray& oldBytes)
{
    // What the save wrote is closed first, so none of it follows the old bytes in.
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit();
    }
    QFile target(file.fileName());
    if (!target.open(QIODevice::ReadWrite) || target.write(oldBytes) != oldBytes.size() ||
        !target.resize(oldBytes.size()) || !target.flush())
        throw IOError(QStringLiteral("The old content of %1 could not be put back: %2")
                          .arg(file.fileName(), target.errorString()));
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
    // A save its own page called off (the page left) has nobody to tell.
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledError&) {
        co_return;
    } catch (...) {
    }
    // Failures of other kinds than the file's own reach the user all the same: no save ends the program.
    QString text = FailureLogText(failure);
    if (text.isEmpty())
        text = QStringLiteral("Saving the file failed");
    if (logger) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            logger->LogCritical(text, {}, &e);
        } catch (...) {
            logger->LogCritical(text);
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
            const std::optional<QByteArray> oldBytes = OpenSaveFile(file);
            std::exception_ptr failure;
            try {
                co_await saveAction(file);
                // An action may commit the file itself once its content is complete.
                if (file.isOpen() && !file.commit())
                    throwFileError(file, path);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!failure)
                co_return;
            // A file written in place gets its old bytes back: no failure leaves half a file.
            if (oldBytes)
                RestoreInPlace(file, *oldBytes);
            std::rethrow_exception(failure);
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
