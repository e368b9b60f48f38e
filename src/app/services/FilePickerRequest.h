#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace vanrik {

// One choice of a save picker: its fixed label and the one extension that goes with it (".pdf").
struct FileTypeChoice
{
    QString label;
    QString extension;

    bool operator==(const FileTypeChoice&) const = default;
};

// What a picker asks of the user, filled in by the caller before it runs.
struct FilePickerRequest
{
    enum class Mode { Open, Save };

    Mode mode = Mode::Open;
    // The window the dialog belongs to; none gives a dialog of its own.
    QWidget* window = nullptr;
    // Open pickers: the extensions shown.
    QStringList openExtensions;
    // Save pickers: the choices in the order they were added; the chosen one gives the default suffix.
    std::vector<FileTypeChoice> saveChoices;
    QString startFolder;
    QString commitButtonText;
    QString suggestedFileName;
    bool listView = false;
};

} // namespace vanrik
