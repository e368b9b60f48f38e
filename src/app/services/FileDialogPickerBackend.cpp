#include "app/services/FileDialogPickerBackend.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>

namespace vanrik {

QString FileDialogPickerBackend::nameFilter(const FileTypeChoice& choice)
{
    return choice.label + QStringLiteral(" (*") + choice.extension + QLatin1Char(')');
}

QCoro::Task<std::optional<QString>> FileDialogPickerBackend::Pick(FilePickerRequest request)
{
    auto* dialog = new QFileDialog(request.window);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    // A folder that is gone would leave the dialog in the process's working folder: its nearest existing parent
    // serves instead.
    if (!request.startFolder.isEmpty()) {
        QString folder = QDir::cleanPath(QDir(request.startFolder).absolutePath());
        while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
            folder = QFileInfo(folder).absolutePath();
        dialog->setDirectory(QFileInfo(folder).isDir() ? folder : QDir::homePath());
    }
    if (request.listView)
        dialog->setViewMode(QFileDialog::List);
    if (request.mode == FilePickerRequest::Mode::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        QStringList patterns;
        for (const auto& extension : request.openExtensions)
            patterns << QStringLiteral("*") + extension;
        if (!patterns.isEmpty())
            dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const auto& choice : request.saveChoices)
            filters << nameFilter(choice);
        dialog->setNameFilters(filters);
        // A name typed without extension gets the one of the chosen type.
        const auto choices = request.saveChoices;
        const auto applySuffix = [dialog, choices](const QString& filter) {
            for (const auto& choice : choices)
                if (nameFilter(choice) == filter)
                    dialog->setDefaultSuffix(choice.extension.mid(1));
        };
        if (!choices.empty())
            applySuffix(filters.front());
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog, applySuffix);
        if (!request.suggestedFileName.isEmpty())
            dialog->selectFile(request.suggestedFileName);
    }
    if (!request.commitButtonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.commitButtonText);

    m_current = dialog;
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    m_current.clear();
    const QStringList files = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    if (files.isEmpty() || files.front().isEmpty())
        co_return std::nullopt;
    co_return files.front();
}

} // namespace vanrik
