#include "webview/VanrikPreviewWebView.h"

#include "api/VanrikApi.h"
#include "api/routes/GetPreviewGrid.h"
#include "app/AppServices.h"
#include "app/controls/WebViewExtensions.h"
#include "data/export/PdfDocumentFinisher.h"
#include "data/export/PdfDrawingExtensions.h"
#include "data/export/PdfPageSizeLimits.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/repositories/IProjectRepository.h"
#include "data/settings/IAppSettings.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebClientPages.h"
#include "webview/WebClientSchemeHandler.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <stop_token>

namespace vanrik {

namespace {

using namespace std::chrono_literals;

constexpr auto kDomLoadedTimeout = 15s;
constexpr auto kPrintSettleTime = 3000ms;
constexpr auto kDimensionsTimeout = 30s;
// The A2 sheet, where the page reported no table size.
constexpr double kFallbackWidth = 16.54;
constexpr double kFallbackHeight = 23.39;

QString jsonString(const QString& text)
{
    QString array = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

// Which of two waits ends first: the event (true) or the time-out (false).
struct Race
{
    QPromise<bool> promise;
    bool done = false;
    std::stop_source stop;

    void finish(bool value)
    {
        if (done)
            return;
        done = true;
        promise.addResult(value);
        promise.finish();
        stop.request_stop();
    }
};

QCoro::Task<void> raceEvent(std::shared_ptr<Race> race, QCoro::Task<void> event)
{
    try {
        co_await std::move(event);
    } catch (...) {
        // A source that goes away unfinished is no arrival.
        co_return;
    }
    race->finish(true);
}

QCoro::Task<void> raceTimeout(std::shared_ptr<Race> race, std::shared_ptr<IDelay> delay,
                              std::chrono::milliseconds timeout)
{
    try {
        co_await delay->delay(timeout, race->stop.get_token());
    } catch (const OperationCanceledError&) {
        co_return;
    }
    race->finish(false);
}

QCoro::Task<void> awaitFuture(QFuture<void> future)
{
    co_await qCoro(future).waitForFinished();
}

QCoro::Task<bool> firstOf(QCoro::Task<void> event, std::shared_ptr<IDelay> delay, std::chrono::milliseconds timeout)
{
    auto race = std::make_shared<Race>();
    race->promise.start();
    QFuture<bool> result = race->promise.future();
    fireAndForget(raceEvent(race, std::move(event)));
    if (!race->done)
        fireAndForget(raceTimeout(race, std::move(delay), timeout));
    co_await qCoro(result).waitForFinished();
    co_return result.resultCount() > 0 && result.result();
}

// The export preview's route of the local web API; none without it.
api::GetPreviewGrid* previewRoute(const api::VanrikApi& api)
{
    for (const auto& route : api.router().Routes())
        if (auto* preview = dynamic_cast<api::GetPreviewGrid*>(route.get()))
            return preview;
    return nullptr;
}

} // namespace

VanrikPreviewWebView::VanrikPreviewWebView(Services services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_webView(std::make_unique<VanrikWebEngineView>(WebHostVariant::Preview))
{
    if (!m_services.logger)
        m_services.logger = nullLogger();
    if (!m_services.delay)
        m_services.delay = realDelay();
    m_domLoadedSignal.start();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView->Widget());
    // The browser's view takes the focus before the page it shows: a reader hears it by name.
    m_webView->Widget()->setAccessibleName(qtTrId("VanrikPreviewWebView_Name"));
    if (m_services.api)
        VanrikWebProfile::SchemeHandler()->SetApi(m_services.api);
    VanrikWebProfile::SchemeHandler()->SetLogger(m_services.logger);
}

VanrikPreviewWebView* VanrikPreviewWebView::CreateFromServices(QWidget* parent)
{
    return new VanrikPreviewWebView(ServicesOfTheProject(), parent);
}

VanrikPreviewWebView::Services VanrikPreviewWebView::ServicesOfTheProject()
{
    Services s;
    s.selection = AppServices::Get<IVanrikSelectionService>();
    s.api = AppServices::Get<api::VanrikApi>();
    if (const auto loggers = AppServices::Get<ILoggerFactory>())
        s.logger = loggers->CreateLogger(QStringLiteral("Vanrik.Dudaza.WebView.VanrikPreviewWebView"));
    s.messageBox = AppServices::Get<IMessageBoxService>();
    s.delay = AppServices::Get<IDelay>();
    s.analytics = AppServices::Get<IVanrikAnalytics>();
    s.settings = AppServices::Get<IAppSettings>();
    s.project = AppServices::Get<IProjectRepository>();
    return s;
}

VanrikPreviewWebView::~VanrikPreviewWebView()
{
    Close();
}

QWebEngineView* VanrikPreviewWebView::View() const
{
    return m_webView ? m_webView->View() : nullptr;
}

bool VanrikPreviewWebView::WebViewCrashed() const
{
    return m_crashed || !m_webView || m_webView->WebViewCrashed();
}

void VanrikPreviewWebView::Close()
{
    m_messageConnection.disconnect();
    m_selectionConnection.disconnect();
    if (m_domLoadedSignal.future().isRunning())
        m_domLoadedSignal.finish();
}

QString VanrikPreviewWebView::ExportTypeForWebApp(ExportType type)
{
    return WebClientPages::ForExportType(type);
}

ExportType VanrikPreviewWebView::GetEffectiveExportType() const
{
    if (!m_viewModel)
        return ExportType::CompleteMatrix;
    if (m_viewModel->IsQuilletMatrixPage())
        return ExportType::QuilletMatrix;
    if (m_viewModel->SelectedExportType() == ExportType::Pruefbuch && m_viewModel->AggregatedPruefbuch())
        return ExportType::AggregatedPruefbuch;
    if (m_viewModel->SelectedExportType() == ExportType::MinimalMatrix && m_viewModel->MatrixAsInspection())
        return ExportType::MinimalPruefplan;
    return m_viewModel->SelectedExportType();
}

QUrl VanrikPreviewWebView::AddressFor(const MatrixExportPageVM& viewModel, ExportType effectiveType)
{
    QString address = WebClientSchemeHandler::ClientOrigin() + QLatin1Char('/') + ExportTypeForWebApp(effectiveType);
    QStringList segments;
    if (viewModel.SelectedExportType() == ExportType::Pruefbuch && viewModel.SelectingZoneNeeded() &&
        viewModel.SelectedZone() && viewModel.SelectedZone()->Id())
        segments << QString::number(*viewModel.SelectedZone()->Id());
    if (viewModel.SelectedExportType() == ExportType::Pruefplan && viewModel.SelectingSensorNeeded() &&
        viewModel.SelectedSensor())
        segments << viewModel.SelectedSensor()->ExportId().toString();
    if (!segments.isEmpty()) {
        while (address.endsWith(QLatin1Char('/')))
            address.chop(1);
        address += QLatin1Char('/') + segments.join(QLatin1Char('/'));
    }
    return QUrl(address);
}

QString VanrikPreviewWebView::MessageJson(VanrikPreviewMessageType type, const Content& content,
                                          const MatrixExportPageVM* viewModel)
{
    QString message;
    if (const auto* text = std::get_if<QString>(&content)) {
        message = jsonString(*text);
    } else if (const auto* flag = std::get_if<bool>(&content)) {
        message = *flag ? QStringLiteral("true") : QStringLiteral("false");
    } else if (const auto* number = std::get_if<qint64>(&content)) {
        message = QString::number(*number);
    } else if (viewModel) {
        if (type == VanrikPreviewMessageType::Flag)
            message = viewModel->IsQuilletMatrixPage() ? viewModel->QuilletFlagMessageJson()
                                                       : viewModel->FlagMessageJson();
        else if (type == VanrikPreviewMessageType::FeatureFlag)
            message = viewModel->FeatureFlagMessageJson();
    }
    return QStringLiteral("{\"messageType\":\"") + ToMessageTypeText(type) + QStringLiteral("\",\"message\":") +
           message + QLatin1Char('}');
}

double VanrikPreviewWebView::ZoomStep(double factor, bool in)
{
    return in ? std::min(3.0, factor + 0.1) : std::max(0.1, factor - 0.1);
}

bool VanrikPreviewWebView::CanPostMessages() const
{
    return !WebViewCrashed() && m_webView->HasCore();
}

void VanrikPreviewWebView::PostWebMessageAsJsonWithType(VanrikPreviewMessageType type, const Content& content)
{
    const QString json = MessageJson(type, content, m_viewModel.get());
    if (WebViewExtensions::SafePostWebMessageAsJson(*m_webView, json, *m_services.logger))
        MessagePosted.emit(json);
}

void VanrikPreviewWebView::SendSelectedElement()
{
    if (!CanPostMessages() || !m_services.selection)
        return;
    const auto& selection = *m_services.selection;
    if (selection.IsPlanElementSelected()) {
        if (const auto element = selection.SelectedPlanElement())
            PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Select, element->ExportId().toString());
    } else if (selection.IsZoneSelected()) {
        if (const auto zone = selection.SelectedZone(); zone && zone->Id())
            PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Select, qint64(*zone->Id()));
    }
}

void VanrikPreviewWebView::SendZoomLevel()
{
    if (m_viewModel)
        PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Zoom, DotNetFormat::formatDouble(m_viewModel->PreviewZoom()));
}

void VanrikPreviewWebView::ZoomIn()
{
    if (!m_loaded || WebViewCrashed() || !m_viewModel)
        return;
    m_viewModel->setPreviewZoom(ZoomStep(m_viewModel->PreviewZoom(), true));
    SendZoomLevel();
}

void VanrikPreviewWebView::ZoomOut()
{
    if (!m_loaded || WebViewCrashed() || !m_viewModel)
        return;
    m_viewModel->setPreviewZoom(ZoomStep(m_viewModel->PreviewZoom(), false));
    SendZoomLevel();
}

QCoro::Task<void> VanrikPreviewWebView::InitializeWebView(std::shared_ptr<MatrixExportPageVM> viewModel)
{
    m_viewModel = std::move(viewModel);
    if (WebViewCrashed())
        co_return;
    m_messageConnection = m_webView->WebMessageReceived.connect(
        [this](const QString& text) { fireAndForget(OnWebMessageReceived(text)); });
    m_origin = WebClientSchemeHandler::ClientOrigin();
    const bool developerTools = VanrikWebProfile::DeveloperToolsEnabled();
    QWebEngineSettings* settings = View()->page()->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    View()->setContextMenuPolicy(developerTools ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    co_await SetWebViewSourceAsync();
}

QCoro::Task<void> VanrikPreviewWebView::SetWebViewSourceAsync()
{
    if (m_origin.isEmpty() || WebViewCrashed() || !m_viewModel)
        co_return;
    const ExportType type = GetEffectiveExportType();
    m_address = AddressFor(*m_viewModel, type);
    m_webView->Navigate(m_address);
    // The page's sheets are built while the page loads, not once it asks for them; the copy of the model they
    // are built from is taken in a turn of its own, apart from the opening of the window.
    if (m_services.api) {
        const QStringList segments = m_address.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString segment = segments.size() > 1 ? segments.at(1) : QString();
        QTimer::singleShot(1, this, [api = std::weak_ptr<api::VanrikApi>(m_services.api), type, segment] {
            if (const auto live = api.lock())
                if (auto* preview = previewRoute(*live))
                    preview->Prepare(type, segment);
        });
    }
    co_await RefreshAndSendData(false, true);
}

QCoro::Task<void> VanrikPreviewWebView::RefreshAndSendData(bool showToast, bool refresh)
{
    if (!m_viewModel)
        co_return;
    // New choices: the page asks anew, but a page still loading misses the message and asks with its first build.
    if (refresh && m_services.api)
        if (auto* preview = previewRoute(*m_services.api))
            preview->ForgetPrepared();
    m_viewModel->RefreshDataAndFlags();
    if (CanPostMessages()) {
        PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Flag);
        PostWebMessageAsJsonWithType(VanrikPreviewMessageType::FeatureFlag);
        if (refresh)
            PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Action, QStringLiteral("refresh"));
        SendSelectedElement();
        if (showToast)
            PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Action, QStringLiteral("toast"));
    } else if (!m_loaded) {
        m_refreshPending = true;
    }
    co_return;
}

QCoro::Task<void> VanrikPreviewWebView::OnWebMessageReceived(QString text)
{
    if (text == u"domloaded") {
        co_await DomLoadedReceived();
        co_return;
    }
    if (text.isEmpty() || !m_viewModel)
        co_return;
    // The page tells why its preview failed; what went wrong on the host's side is logged there already.
    if (text.startsWith(u"[\"preview_failed\"")) {
        const QJsonArray report = QJsonDocument::fromJson(text.toUtf8()).array();
        m_services.logger->LogError(QStringLiteral("The preview could not be shown: {Reason}"),
                                    {report.at(1).toString().left(1000)});
        co_return;
    }
    try {
        m_viewModel->HandleFilterString(text);
    } catch (const std::exception& e) {
        // The page is outside input: a message it cannot word is dropped.
        m_services.logger->LogWarning(QStringLiteral("The preview sent a message that could not be read: {Message}"),
                                      {text.left(200)}, &e);
    }
}

QCoro::Task<void> VanrikPreviewWebView::DomLoadedReceived()
{
    if (!m_viewModel)
        co_return;
    m_domLoaded = true;
    if (m_domLoadedSignal.future().isRunning())
        m_domLoadedSignal.finish();
    m_viewModel->setIsLoading(false);
    co_await RefreshAndSendData(false, false);
}

QCoro::Task<bool> VanrikPreviewWebView::WaitForDomLoadedAsync(std::chrono::milliseconds timeout)
{
    if (m_domLoaded)
        co_return true;
    const bool arrived = co_await firstOf(awaitFuture(m_domLoadedSignal.future()), m_services.delay, timeout);
    co_return arrived && m_domLoaded;
}

void VanrikPreviewWebView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    fireAndForget(OnLoaded());
}

void VanrikPreviewWebView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_loaded = false;
    m_selectionConnection.disconnect();
}

QCoro::Task<void> VanrikPreviewWebView::OnLoaded()
{
    if (m_services.selection)
        m_selectionConnection = m_services.selection->SelectionChanged.connect(
            [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) { SendSelectedElement(); });
    if (m_refreshPending) {
        m_refreshPending = false;
        co_await RefreshAndSendData(false, true);
    }
}

void VanrikPreviewWebView::SetPrintMode(bool on)
{
    PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Print, on);
    if (m_viewModel)
        m_viewModel->setIsLoading(on);
}

QCoro::Task<QByteArray> VanrikPreviewWebView::PrintToPdf(double widthInches, double heightInches)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    QFuture<QByteArray> future = promise->future();
    // The engine wants the sheet upright and the orientation apart.
    const bool landscape = widthInches > heightInches;
    const QPageSize size(QSizeF(std::min(widthInches, heightInches), std::max(widthInches, heightInches)),
                         QPageSize::Inch, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    View()->page()->printToPdf(
        [promise](const QByteArray& pdf) {
            promise->addResult(pdf);
            promise->finish();
        },
        layout);
    co_await qCoro(future).waitForFinished();
    co_return future.resultCount() > 0 ? future.result() : QByteArray();
}

QCoro::Task<bool> VanrikPreviewWebView::CreatePreviewExport(QSaveFile& file, std::optional<qint64> ownerWindow)
{
    if (!m_viewModel || WebViewCrashed())
        co_return false;
    const auto viewModel = m_viewModel;
    viewModel->setIsLoading(true);
    bool result = false;
    double width = kFallbackWidth;
    double height = kFallbackHeight;
    try {
        if (!co_await WaitForDomLoadedAsync(kDomLoadedTimeout))
            m_services.logger->LogWarning(
                QStringLiteral("The preview did not report a loaded DOM before the export, the PDF may be incomplete."));
        PostWebMessageAsJsonWithType(VanrikPreviewMessageType::Action, QStringLiteral("scrollToTop"));
        co_await RefreshAndSendData(false, true);
        // The page reports size and title anew once it holds every sheet for the print; what it reported before
        // belongs to the sheets it showed then.
        viewModel->ResetDimensionsAndTitleArrivalTasks();
        SetPrintMode(true);
        co_await m_services.delay->delay(kPrintSettleTime);
        co_await firstOf(viewModel->AwaitDimensionsAndTitleArrival(), m_services.delay, kDimensionsTimeout);
        if (WebViewCrashed()) {
            SetPrintMode(false);
            co_return false;
        }
        width = viewModel->PreviewTableWidth().value_or(kFallbackWidth);
        height = viewModel->PreviewTableHeight().value_or(kFallbackHeight);
        const QByteArray printed = co_await PrintToPdf(width, height);
        if (!printed.isEmpty()) {
            PdfDocumentInfo info;
            if (m_services.settings)
                PdfDrawingExtensions::SetVanrikMetadata(info, *m_services.settings, m_services.project.get());
            const QByteArray finished = PdfDocumentFinisher::Finish(printed, info, {}, {});
            if (file.write(finished) != finished.size() || !file.commit())
                throw IOError(QStringLiteral("The PDF could not be written: %1").arg(file.errorString()));
            if (m_services.analytics)
                m_services.analytics->TrackEvent(QStringLiteral("ExportingPDFDocument"));
            result = true;
        }
    } catch (...) {
        // Print mode and the loading flag never stay on.
        SetPrintMode(false);
        viewModel->ResetDimensionsAndTitleArrivalTasks();
        throw;
    }
    SetPrintMode(false);
    viewModel->ResetDimensionsAndTitleArrivalTasks();
    if (PdfPageSizeLimits::IsLargePage(width, height) && m_services.messageBox)
        co_await m_services.messageBox->Show(qtTrId("VanrikPreviewWebView_LargePdfMessage"),
                                             qtTrId("VanrikPreviewWebView_LargePdfTitle"), {}, ownerWindow);
    co_return result;
}

} // namespace vanrik
