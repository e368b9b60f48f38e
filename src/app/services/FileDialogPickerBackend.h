#pragma once

#include "app/services/IFilePickerBackend.h"

#include <QFileDialog>
#include <QPointer>


namespace vanrik {

// The pickers on Qt's own (non-native) file dialog, opened window-modal and awaited, never run in a nested loop.
class FileDialogPickerBackend final : public IFilePickerBackend
{
public:
    QCoro::Task<std::optional<QString>> Pick(FilePickerRequest request) override;

    // The dialog now showing, for tests that answer it like a user; none when idle.
    QFileDialog* currentDialog() const { return m_current.data(); }

    // "vanrik Projekt (*.vanrik)", the name filter of a save choice.
    static QString nameFilter(const FileTypeChoice& choice);

private:
    QPointer<QFileDialog> m_current;
};

} // namespace vanrik
