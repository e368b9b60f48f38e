#pragma once

#include "app/services/IFilePickerBackend.h"
#include "utility/ILogger.h"

#include <QSaveFile>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vanrik {

class IMessageBoxService;

// The save picker of one window, with the system's file types under fixed labels and one procedure for every
// save: the chosen file is written through a QSaveFile that replaces the old file only once the whole content is
// written, so a failed save leaves the old bytes as they were.
class VanrikFileSavePicker
{
public:
    using SaveAction = std::function<QCoro::Task<void>(QSaveFile& file)>;
    using PathAction = std::function<QCoro::Task<void>(const QString& path)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CancelHandler = std::function<void()>;

    // `messages` shows failures when a save has no error handler of its own; may be none.
    VanrikFileSavePicker(std::shared_ptr<IFilePickerBackend> backend, QWidget* window,
                         std::shared_ptr<IMessageBoxService> messages = nullptr);

    FilePickerRequest& Request() { return m_request; }
    void AddFileTypePDF();
    void AddFileTypeODS();
    void AddFileTypeCSV();
    void AddFileTypeJSON();
    void AddFileTypePNG();
    void AddFileTypeZIP();
    void AddFileTypeJPEG();
    void AddFileTypeVanrik();
    void AddFileTypeVanrikQuillet();

    // Picks, then runs the action on the open save file and commits it. Every failure is logged at Critical and
    // handed to onError (shown as a message without one), access denied, a missing folder and other input/output
    // failures under their own log texts; the task then completes normally. A cancelled operation ends it
    // silently. The old file stays in every failure.
    QCoro::Task<void> PickAndSaveFromAction(SaveAction saveAction, std::shared_ptr<ILogger> logger = nullptr,
                                            ErrorHandler onError = nullptr, CancelHandler onCancel = nullptr);
    // As PickAndSaveFromAction, for actions that make the file themselves from its path: nothing is created or
    // emptied beforehand.
    QCoro::Task<void> PickAndRunWithPath(PathAction action, std::shared_ptr<ILogger> logger = nullptr,
                                         ErrorHandler onError = nullptr, CancelHandler onCancel = nullptr);

    // Opens the chosen file for writing through its temporary file; raises UnauthorizedAccessError,
    // FileNotFoundError or IOError. Only a file that exists in a folder that allows no new file is written in
    // place, where otherwise it could not be saved at all: its old bytes are returned then, for RestoreInPlace
    // when the save does not complete.
    [[nodiscard]] static std::optional<QByteArray> OpenSaveFile(QSaveFile& file);
    // Closes the save file unfinished and writes the old bytes back into the file; IOError when that fails.
    static void RestoreInPlace(QSaveFile& file, const QByteArray& oldBytes);

    // "Could not create save-file: IOException" and its siblings; empty for failures of other kinds.
    static QString FailureLogText(std::exception_ptr failure);

private:
    QCoro::Task<void> handleFailure(std::exception_ptr failure, const std::shared_ptr<ILogger>& logger,
                                    const ErrorHandler& onError);
    void addChoice(const QString& label, const QString& extension);

    std::shared_ptr<IFilePickerBackend> m_backend;
    std::shared_ptr<IMessageBoxService> m_messages;
    FilePickerRequest m_request;
};

} // namespace vanrik
