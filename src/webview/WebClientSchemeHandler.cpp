#include "webview/WebClientSchemeHandler.h"

#include "api/VanrikApi.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"
#include "webview/WebAPIHelpers.h"
#include "webview/WebClientPages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineUrlRequestJob>
#include <memory>
#include <stop_token>

namespace vanrik {

namespace {

QString originOf(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    QString origin = url.scheme() + QStringLiteral("://") + url.host();
    if (url.port() >= 0)
        origin += QLatin1Char(':') + QString::number(url.port());
    return origin;
}

// The nearest of the few failures the engine lets a handler report.
QWebEngineUrlRequestJob::Error failureOf(int statusCode)
{
    switch (statusCode) {
    case 400:
        return QWebEngineUrlRequestJob::UrlInvalid;
    case 401:
    case 403:
        return QWebEngineUrlRequestJob::RequestDenied;
    case 404:
        return QWebEngineUrlRequestJob::UrlNotFound;
    default:
        return QWebEngineUrlRequestJob::RequestFailed;
    }
}

void answer(QWebEngineUrlRequestJob* job, const WebResourceResponse& response)
{
    if (response.StatusCode < 200 || response.StatusCode > 299) {
        if (response.Failure.isEmpty()) {
            job->fail(failureOf(response.StatusCode));
            return;
        }
        // A failed job keeps no body, and the page shall say why: the reason comes as an answer the client reads
        // as a failure.
        auto* buffer = new QBuffer(job);
        buffer->setData(WebClientSchemeHandler::FailureBody(response.Failure));
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("application/json"), buffer);
        return;
    }
    QByteArray contentType = response.ContentType();
    if (contentType.isEmpty())
        contentType = QByteArrayLiteral("text/plain");
    auto* buffer = new QBuffer(job);
    buffer->setData(response.Body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(contentType, buffer);
}

QCoro::Task<void> answerApi(QPointer<QWebEngineUrlRequestJob> job, std::shared_ptr<api::VanrikApi> api, QUrl url,
                            QByteArray method, api::RequestContext::Dictionary headers, std::shared_ptr<ILogger> logger)
{
    // A page that goes away (a reload, another export kind, the window closed) takes its request along: the route
    // may stop its work.
    auto cancellation = std::make_shared<std::stop_source>();
    QObject::connect(job.data(), &QObject::destroyed, [cancellation] { cancellation->request_stop(); });
    const WebResourceResponse response =
        co_await WebAPIHelpers::HandleApiRequestAsync(*api, std::move(url), std::move(method), std::move(headers),
                                                      std::move(logger), cancellation->get_token());
    // The page may have gone (and taken its request) while the route ran.
    if (job)
        answer(job, response);
}

} // namespace

WebClientSchemeHandler::WebClientSchemeHandler(QString root, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_root(QDir::cleanPath(std::move(root))), m_logger(nullLogger())
{
}

QByteArray WebClientSchemeHandler::FailureBody(const QString& reason)
{
    QJsonObject body;
    body.insert(QStringLiteral("vanrikApiError"), reason);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QString WebClientSchemeHandler::ClientOrigin()
{
    return QString::fromLatin1(kScheme) + QStringLiteral("://app");
}

QString WebClientSchemeHandler::DevelopmentServer()
{
    return QStringLiteral("http://127.0.0.1:5173/");
}

const QStringList& WebClientSchemeHandler::FixedClientFiles()
{
    static const QStringList kFiles = {QStringLiteral("/index.html"), QStringLiteral("/index.js"),
                                       QStringLiteral("/index.css"), QStringLiteral("/favicon.ico"),
                                       QStringLiteral("/assets/logo-text.svg")};
    return kFiles;
}

bool WebClientSchemeHandler::IsPageName(WebHostVariant variant, const QString& path)
{
    const auto isExportPage = [](QStringView name) {
        for (const QString& page : WebClientPages::ExportPageNames())
            if (name.compare(page, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (variant != WebHostVariant::Hosted) {
        // The page name may be followed by a zone number or an element id.
        QStringView trimmed(path);
        while (trimmed.startsWith(QLatin1Char('/')))
            trimmed = trimmed.mid(1);
        while (trimmed.endsWith(QLatin1Char('/')))
            trimmed.chop(1);
        const qsizetype slash = trimmed.indexOf(QLatin1Char('/'));
        if (isExportPage(slash < 0 ? trimmed : trimmed.left(slash)))
            return true;
    }
    if (variant != WebHostVariant::Preview && path.startsWith(QLatin1Char('/'))) {
        const QStringView name = QStringView(path).mid(1);
        if (isExportPage(name))
            return true;
        for (const QString& page : WebClientPages::HostedPageNames())
            if (name.compare(page, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

QStringList WebClientSchemeHandler::LetThrough(WebHostVariant variant, bool developerTools, const QString& helpSite)
{
    QStringList addresses;
    if (variant != WebHostVariant::Preview && !helpSite.isEmpty())
        addresses << helpSite;
    if (developerTools)
        addresses << DevelopmentServer();
    return addresses;
}

WebClientSchemeHandler::Route WebClientSchemeHandler::RouteRequest(WebHostVariant variant, const QUrl& url,
                                                                   const QString& root, const QStringList& letThrough)
{
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (IsPageName(variant, path))
        path = QStringLiteral("/index.html");
    // Every host is treated as the client's own: no request of the scheme reaches a network.
    const QString cleanRoot = QDir::cleanPath(root);
    const QString file = QDir::cleanPath(cleanRoot + QLatin1Char('/') + path.mid(1));
    const bool inside = file.startsWith(cleanRoot + QLatin1Char('/'));
    if (inside && (FixedClientFiles().contains(path) || QFileInfo(file).isFile()))
        return {Route::Kind::File, file, path};
    if (path.startsWith(QStringLiteral("/api/"), Qt::CaseInsensitive))
        return {Route::Kind::Api, {}, {}};
    const QString address = url.toString(QUrl::FullyEncoded);
    for (const QString& allowed : letThrough)
        if (address.startsWith(allowed, Qt::CaseInsensitive))
            return {Route::Kind::PassThrough, {}, {}};
    return {Route::Kind::Refuse, {}, {}};
}

bool WebClientSchemeHandler::IsAllowedInitiator(const QUrl& initiator, bool developerTools)
{
    const QString origin = originOf(initiator);
    if (origin.isEmpty())
        return false;
    if (origin.compare(ClientOrigin(), Qt::CaseInsensitive) == 0)
        return true;
    QString devServer = DevelopmentServer();
    devServer.chop(1);
    return developerTools && origin.compare(devServer, Qt::CaseInsensitive) == 0;
}

void WebClientSchemeHandler::SetLogger(std::shared_ptr<ILogger> logger)
{
    m_logger = logger ? std::move(logger) : nullLogger();
}

void WebClientSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const bool developerTools = m_developerTools && m_developerTools();
    const QUrl url = job->requestUrl();
    const Route route = RouteRequest(WebHostVariant::Any, url, m_root, {});
    switch (route.kind) {
    case Route::Kind::File:
        answer(job, WebAPIHelpers::CreateResponseFromFile(route.filePath, route.requestPath));
        return;
    case Route::Kind::Api: {
        const auto api = m_api.lock();
        if (!IsAllowedInitiator(job->initiator(), developerTools)) {
            m_logger->LogWarning(QStringLiteral("Refused a web API request of {Initiator}: {Uri}"),
                                 {job->initiator().toString(), url.toString()});
            answer(job, WebAPIHelpers::CreateDefaultResponse(403));
            return;
        }
        if (!api) {
            answer(job, WebAPIHelpers::CreateDefaultResponse(500));
            return;
        }
        fireAndForget(answerApi(QPointer<QWebEngineUrlRequestJob>(job), api, url, job->requestMethod(),
                                WebAPIHelpers::ConvertHeadersToDictionary(job->requestHeaders()), m_logger));
        return;
    }
    case Route::Kind::PassThrough:
    case Route::Kind::Refuse:
        answer(job, WebAPIHelpers::CreateDefaultResponse(403));
        return;
    }
}

} // namespace vanrik
