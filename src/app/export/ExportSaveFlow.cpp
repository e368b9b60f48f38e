#include "app/export/ExportSaveFlow.h"

#include "app/AppServices.h"
#include "app/controls/InfoBar.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/controls/IVanrikPreviewWebView.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/SaveFolders.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "data/export/CompanyLogoError.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"

#include <QSaveFile>

namespace vanrik {

namespace {

std::shared_ptr<IFilePickerBackend> requirePickers(std::shared_ptr<IFilePickerBackend> pickers)
{
    if (!pickers)
        throw ArgumentNullError(QStringLiteral("pickers"));
    return pickers;
}

// The preview printed nothing (no browser, crashed, nothing came back).
class PreviewNotPrintedError : public InvalidOperationError
{
public:
    PreviewNotPrintedError() : InvalidOperationError(QStringLiteral("The preview produced no PDF.")) {}
};

// Failures whose cause the user can mend get their own text; the others the general one.
QString knownCauseText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CompanyLogoError&) {
        return qtTrId("ExportSaveFlow_CompanyLogoUnreadable");
    } catch (...) {
        return QString();
    }
}

} // namespace

ExportSaveFlow::ExportSaveFlow(Page* page, InfoBar* bar, std::shared_ptr<IFilePickerBackend> pickers,
                               std::shared_ptr<ILogger> logger)
    : m_page(page), m_bar(bar), m_logger(logger ? std::move(logger) : nullLogger()),
      m_picker(requirePickers(std::move(pickers)), page ? page->window() : nullptr),
      m_folders(AppServices::Get<SaveFolders>())
{
}

void ExportSaveFlow::showError(std::exception_ptr failure)
{
    if (!m_bar)
        return;
    QString text = m_failureText && failure ? m_failureText(failure) : QString();
    if (text.isEmpty() && failure)
        text = knownCauseText(failure);
    if (text.isEmpty())
        text = QStringLiteral("Es ist ein Fehler aufgetreten.");
    InfoBarExtensions::ShowError(m_bar, text);
}

QCoro::Task<void> ExportSaveFlow::Run(Writer write)
{
    auto run = RunAsync([write](QSaveFile& file) -> QCoro::Task<void> {
        write(file);
        co_return;
    });
    co_await std::move(run);
}

QCoro::Task<void> ExportSaveFlow::RunAsync(AsyncWriter write)
{
    // The dialog starts where this kind of file went last, else beside the project.
    const auto& choices = m_picker.Request().saveChoices;
    const QString kind = choices.empty() ? QString() : choices.front().extension;
    m_picker.Request().startFolder = m_folders ? m_folders->ForExport(kind) : SaveFolders::Documents();
    bool failed = false;
    std::optional<QString> saved;
    auto save = m_picker.PickAndSaveFromAction(
        [&write, &saved](QSaveFile& file) -> QCoro::Task<void> {
            co_await write(file);
            saved = file.fileName();
        },
        m_logger,
        [this, &failed](std::exception_ptr failure) {
            failed = true;
            showError(failure);
        });
    try {
        co_await std::move(save);
    } catch (const std::exception& e) {
        // Failures the picker does not handle itself (a broken list, a closed writer) end the same way.
        failed = true;
        m_logger->LogError(QStringLiteral("Saving the export failed"), {}, &e);
        showError(std::current_exception());
    } catch (...) {
        failed = true;
        m_logger->LogError(QStringLiteral("Saving the export failed"));
        showError(std::current_exception());
    }
    if (!failed && saved && m_folders)
        m_folders->Saved(*saved);
    // Shown once the file is complete, and only while the page still has its frame.
    if (!failed && saved && m_page && m_page->Frame() && m_bar)
        InfoBarExtensions::ShowSuccessWithFile(m_bar, *saved, QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
}

QCoro::Task<void> ExportSaveFlow::PrintPreview(QSaveFile& file, IVanrikPreviewWebView* preview)
{
    // The preview is the page's: gone with it, closed once it has left.
    if (!m_page || !m_page->IsLoaded() || !preview)
        throw PreviewNotPrintedError();
    const std::optional<qint64> window = NearestWindowId(m_page);
    const bool printed = co_await preview->CreatePreviewExport(file, window);
    if (!printed)
        throw PreviewNotPrintedError();
}

} // namespace vanrik
