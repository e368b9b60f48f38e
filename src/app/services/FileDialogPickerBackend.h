#pragma once

#include "app/services/IFilePickerBackend.h"

#include <QFileDialog>
#include <QPointer>
#include <map>


namespace vanrik {

// The pickers on Qt's own (non-native) file dialog, opened window-modal and awaited, never run in a nested loop.
class FileDialogPickerBackend final : public IFilePickerBackend
{
public:
    FileDialogPickerBackend() = default;
    FileDialogPickerBackend(const FileDialogPickerBackend&) = delete;
    FileDialogPickerBackend& operator=(const FileDialogPickerBackend&) = delete;
    ~FileDialogPickerBackend() override;

    QCoro::Task<std::optional<QString>> Pick(FilePickerRequest request) override;

    // The dialog now showing, for tests that answer it like a user; none when idle.
    QFileDialog* currentDialog() const { return m_current.data(); }

    // "vanrik Projekt (*.vanrik)", the name filter of a save choice.
    static QString nameFilter(const FileTypeChoice& choice);

private:
    // What a dialog is set up for once: pickers of the same kind share a dialog.
    static QString kindOf(const FilePickerRequest& request);
    QFileDialog* create(const FilePickerRequest& request);

    QPointer<QFileDialog> m_current;
    // Qt's dialog writes its state (folders, sizes, view) to the user's Qt settings file, synced to the disk, each
    // time one is destroyed, on the thread of the window. A finished dialog is kept hidden for the next pick of its
    // kind instead; it goes with its window or with the backend.
    std::map<QString, QPointer<QFileDialog>> m_idle;
};

} // namespace vanrik
