#include "app/services/FileDialogPickerBackend.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace vanrik {

namespace {

QLineEdit* fileNameEdit(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The name field completes what is typed once the folder's listing has come in, which may be after the dialog
// closed: its pop-up would then open over the window that comes next and take its first click. A closed dialog's
// field lets go of its completer (and the pop-up closes); the next pick gives it back.
void releaseCompleter(QFileDialog* dialog)
{
    QLineEdit* edit = fileNameEdit(dialog);
    if (!edit || !edit->completer())
        return;
    if (QAbstractItemView* popup = edit->completer()->popup())
        popup->hide();
    edit->setCompleter(nullptr);
}

void restoreCompleter(QFileDialog* dialog)
{
    QLineEdit* edit = fileNameEdit(dialog);
    if (edit && !edit->completer())
        if (auto* completer = dialog->findChild<QCompleter*>(QString(), Qt::FindDirectChildrenOnly))
            edit->setCompleter(completer);
}

} // namespace

QString FileDialogPickerBackend::nameFilter(const FileTypeChoice& choice)
{
    return choice.label + QStringLiteral(" (*") + choice.extension + QLatin1Char(')');
}

FileDialogPickerBackend::~FileDialogPickerBackend()
{
    // Without the application no widget may be destroyed; the process ends then anyway.
    if (!QCoreApplication::instance())
        return;
    for (auto& [kind, dialog] : m_idle)
        delete dialog.data();
}

QString FileDialogPickerBackend::kindOf(const FilePickerRequest& request)
{
    QStringList parts{request.mode == FilePickerRequest::Mode::Open ? QStringLiteral("open") : QStringLiteral("save"),
                      request.listView ? QStringLiteral("list") : QStringLiteral("detail"), request.commitButtonText};
    if (request.mode == FilePickerRequest::Mode::Open) {
        parts << request.openExtensions;
    } else {
        for (const auto& choice : request.saveChoices)
            parts << choice.label << choice.extension;
    }
    return parts.join(QChar(0));
}

QFileDialog* FileDialogPickerBackend::create(const FilePickerRequest& request)
{
    auto* dialog = new QFileDialog(request.window);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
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
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog, applySuffix);
    }
    if (!request.commitButtonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.commitButtonText);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { releaseCompleter(dialog); });
    return dialog;
}

QCoro::Task<std::optional<QString>> FileDialogPickerBackend::Pick(FilePickerRequest request)
{
    const QString kind = kindOf(request);
    QFileDialog* dialog = nullptr;
    if (const auto idle = m_idle.find(kind); idle != m_idle.end()) {
        dialog = idle->second.data();
        m_idle.erase(idle);
    }
    if (dialog) {
        if (dialog->parentWidget() != request.window)
            dialog->setParent(request.window, dialog->windowFlags());
        // Nothing of the last pick is chosen again: no selected file, no typed name, the first type.
        for (const char* name : {"listView", "treeView"})
            if (auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name)))
                view->clearSelection();
        if (auto* edit = fileNameEdit(dialog))
            edit->clear();
        restoreCompleter(dialog);
        if (request.mode == FilePickerRequest::Mode::Save && !request.saveChoices.empty())
            dialog->selectNameFilter(nameFilter(request.saveChoices.front()));
    } else {
        dialog = create(request);
    }
    dialog->setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    // A folder that is gone would leave the dialog in the process's working folder: its nearest existing parent
    // serves instead.
    if (!request.startFolder.isEmpty()) {
        QString folder = QDir::cleanPath(QDir(request.startFolder).absolutePath());
        while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
            folder = QFileInfo(folder).absolutePath();
        dialog->setDirectory(QFileInfo(folder).isDir() ? folder : QDir::homePath());
    }
    if (request.mode == FilePickerRequest::Mode::Save) {
        if (!request.saveChoices.empty())
            dialog->setDefaultSuffix(request.saveChoices.front().extension.mid(1));
        if (!request.suggestedFileName.isEmpty())
            dialog->selectFile(request.suggestedFileName);
    }

    QPointer<QFileDialog> guard(dialog);
    m_current = dialog;
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    m_current.clear();
    const QStringList files = guard && result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    if (guard) {
        QPointer<QFileDialog>& slot = m_idle[kind];
        // Two pickers of a kind at once: one dialog is kept.
        if (slot)
            dialog->deleteLater();
        else
            slot = dialog;
    }
    if (files.isEmpty() || files.front().isEmpty())
        co_return std::nullopt;
    co_return files.front();
}

} // namespace vanrik
