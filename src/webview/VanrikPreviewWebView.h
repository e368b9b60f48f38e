#pragma once

#include "app/controls/IVanrikPreviewWebView.h"
#include "data/export/ExportType.h"
#include "utility/Signal.h"
#include "webview/VanrikPreviewMessageType.h"

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QSaveFile;
class QWebEngineView;

namespace vanrik {

class IAppSettings;
class IDelay;
class ILogger;
class IMessageBoxService;
class IProjectRepository;
class IVanrikAnalytics;
class IVanrikSelectionService;
class MatrixExportPageVM;
class VanrikWebEngineView;

namespace api {
class VanrikApi;
}

// The live preview of the matrix and list exports: the web client's page of the export kind, fed with the
// export page view model's settings, following the plan selection and the zoom, printed to PDF for the PDF
// export. Loaded while shown.
class VanrikPreviewWebView : public QWidget, public IVanrikPreviewWebView
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<IVanrikSelectionService> selection;
        // The local web API the page's requests go to.
        std::shared_ptr<api::VanrikApi> api;
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IMessageBoxService> messageBox;
        std::shared_ptr<IDelay> delay;
        std::shared_ptr<IVanrikAnalytics> analytics;
        // The document information of printed PDFs.
        std::shared_ptr<IAppSettings> settings;
        std::shared_ptr<IProjectRepository> project;
    };

    // A message's content: a text (a JSON string), a truth value, a zone number, or none (the view model's
    // prepared JSON for the kind).
    using Content = std::variant<std::monostate, QString, bool, qint64>;

    explicit VanrikPreviewWebView(Services services, QWidget* parent = nullptr);
    ~VanrikPreviewWebView() override;

    // The preview of the export pages, with the services of the open project.
    static VanrikPreviewWebView* CreateFromServices(QWidget* parent);
    static Services ServicesOfTheProject();

    QWidget* Widget() override { return this; }
    QCoro::Task<void> InitializeWebView(std::shared_ptr<MatrixExportPageVM> viewModel) override;
    QCoro::Task<void> SetWebViewSourceAsync() override;
    QCoro::Task<void> RefreshAndSendData(bool showToast, bool refresh) override;
    void ZoomIn() override;
    void ZoomOut() override;
    // Prints the page into the file as PDF and commits it; false, the file untouched, when the preview is crashed,
    // has no view model, or printing failed. The owner window, when given, owns the large-page warning.
    QCoro::Task<bool> CreatePreviewExport(QSaveFile& file, std::optional<qint64> ownerWindow = std::nullopt) override;
    void Close() override;

    bool WebViewCrashed() const override;
    void setWebViewCrashed(bool value) { m_crashed = value; }
    bool DomLoaded() const noexcept override { return m_domLoaded; }
    bool IsLoaded() const noexcept { return m_loaded; }
    QWebEngineView* View() const;
    const QUrl& Address() const noexcept { return m_address; }

    ExportType GetEffectiveExportType() const;
    // The page name of the kind; NotImplementedError for a number without page.
    static QString ExportTypeForWebApp(ExportType type);
    // The page's address for the view model's state: origin, page name and the zone number or sensor id.
    static QUrl AddressFor(const MatrixExportPageVM& viewModel, ExportType effectiveType);
    // The message object: "messageType" and "message". Content without value gives the view model's prepared
    // text for Flag and FeatureFlag, else an invalid message (it is not posted).
    static QString MessageJson(VanrikPreviewMessageType type, const Content& content,
                               const MatrixExportPageVM* viewModel);
    // The zoom factor after a step in or out: within 0.1 and 3, rounded to tenths.
    static double ZoomStep(double factor, bool in);

    // Every message posted to the page, after posting (for the hosts that log or test it).
    Signal<const QString&> MessagePosted;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool CanPostMessages() const;
    void PostWebMessageAsJsonWithType(VanrikPreviewMessageType type, const Content& content = {});
    void SendSelectedElement();
    void SendZoomLevel();
    QCoro::Task<void> DomLoadedReceived();
    QCoro::Task<bool> WaitForDomLoadedAsync(std::chrono::milliseconds timeout);
    QCoro::Task<void> OnWebMessageReceived(QString text);
    QCoro::Task<void> OnLoaded();
    void SetPrintMode(bool on);
    QCoro::Task<QByteArray> PrintToPdf(double widthInches, double heightInches);

    Services m_services;
    std::unique_ptr<VanrikWebEngineView> m_webView;
    std::shared_ptr<MatrixExportPageVM> m_viewModel;
    QString m_origin;
    QUrl m_address;
    bool m_crashed = false;
    bool m_domLoaded = false;
    QPromise<void> m_domLoadedSignal;
    bool m_refreshPending = false;
    bool m_loaded = false;
    ScopedConnection m_messageConnection;
    ScopedConnection m_selectionConnection;
};

} // namespace vanrik
