#include "webview/WebAPIHelpers.h"

#include "api/VanrikApi.h"
#include "utility/ILogger.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace vanrik {

namespace {

const char* kCrLf = "\r\n";

QString statusLine(int statusCode)
{
    return QStringLiteral("HTTP/1.1 %1 %2").arg(statusCode).arg(WebAPIHelpers::StatusName(statusCode)) +
           QLatin1String(kCrLf);
}

quintptr threadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

} // namespace

QString WebAPIHelpers::StatusName(int statusCode)
{
    switch (statusCode) {
    case 100: return QStringLiteral("Continue");
    case 101: return QStringLiteral("SwitchingProtocols");
    case 200: return QStringLiteral("OK");
    case 201: return QStringLiteral("Created");
    case 202: return QStringLiteral("Accepted");
    case 203: return QStringLiteral("NonAuthoritativeInformation");
    case 204: return QStringLiteral("NoContent");
    case 205: return QStringLiteral("ResetContent");
    case 206: return QStringLiteral("PartialContent");
    case 300: return QStringLiteral("MultipleChoices");
    case 301: return QStringLiteral("MovedPermanently");
    case 302: return QStringLiteral("Found");
    case 303: return QStringLiteral("SeeOther");
    case 304: return QStringLiteral("NotModified");
    case 307: return QStringLiteral("TemporaryRedirect");
    case 308: return QStringLiteral("PermanentRedirect");
    case 400: return QStringLiteral("BadRequest");
    case 401: return QStringLiteral("Unauthorized");
    case 402: return QStringLiteral("PaymentRequired");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("NotFound");
    case 405: return QStringLiteral("MethodNotAllowed");
    case 406: return QStringLiteral("NotAcceptable");
    case 408: return QStringLiteral("RequestTimeout");
    case 409: return QStringLiteral("Conflict");
    case 410: return QStringLiteral("Gone");
    case 411: return QStringLiteral("LengthRequired");
    case 412: return QStringLiteral("PreconditionFailed");
    case 413: return QStringLiteral("RequestEntityTooLarge");
    case 414: return QStringLiteral("RequestUriTooLong");
    case 415: return QStringLiteral("UnsupportedMediaType");
    case 429: return QStringLiteral("TooManyRequests");
    case 500: return QStringLiteral("InternalServerError");
    case 501: return QStringLiteral("NotImplemented");
    case 502: return QStringLiteral("BadGateway");
    case 503: return QStringLiteral("ServiceUnavailable");
    case 504: return QStringLiteral("GatewayTimeout");
    default: return QString::number(statusCode);
    }
}

WebResourceResponse WebAPIHelpers::CreateDefaultResponse(int statusCode)
{
    struct Default
    {
        int code;
        const char* status;
        const char* reason;
        const char* body;
    };
    static const Default kDefaults[] = {
        {200, "200 OK", "OK", "Request Successful"},
        {400, "400 Bad Request", "Bad Request", "Bad Request"},
        {401, "401 Unauthorized", "Unauthorized", "Unauthorized Access"},
        {403, "403 Forbidden", "Forbidden", "Access Denied"},
        {404, "404 Not Found", "Not Found", "Blocked Request"},
        {500, "500 Internal Server Error", "Internal Server Error", "Internal Server Error"},
    };
    const QString contentType = QStringLiteral("Content-Type: text/plain") + QLatin1String(kCrLf);
    for (const Default& d : kDefaults)
        if (d.code == statusCode)
            return {statusCode, QString::fromLatin1(d.reason),
                    QStringLiteral("HTTP/1.1 ") + QLatin1String(d.status) + QLatin1String(kCrLf) + contentType,
                    QByteArray(d.body), QString()};
    return {statusCode, StatusName(statusCode), statusLine(statusCode) + contentType,
            QStringLiteral("Unhandled status code: %1").arg(statusCode).toUtf8(), QString()};
}

WebResourceResponse WebAPIHelpers::CreateResponse(const api::ApiResponse& response)
{
    switch (response.StatusCode) {
    case 400:
    case 401:
    case 403:
    case 404:
    case 500:
        return CreateDefaultResponse(response.StatusCode);
    default:
        break;
    }
    QByteArray body;
    if (response.Content) {
        if (const auto* text = std::get_if<api::StringContent>(&*response.Content))
            body = text->Text.toUtf8();
        else
            body = std::get<api::ByteArrayContent>(*response.Content).Bytes;
    }
    return {response.StatusCode, StatusName(response.StatusCode),
            statusLine(response.StatusCode) + QStringLiteral("Content-Type: ") + response.ContentType.value_or(QString()) +
                QLatin1String(kCrLf),
            body, QString()};
}

QString WebAPIHelpers::GetHeaderForFile(const QString& requestPath)
{
    struct Type
    {
        const char* extension;
        const char* type;
    };
    static const Type kTypes[] = {
        {".html", "text/html"}, {".ico", "image/x-icon"},        {".css", "text/css"},
        {".js", "text/javascript"}, {".svg", "image/svg+xml"},
    };
    for (const Type& t : kTypes)
        if (requestPath.endsWith(QLatin1String(t.extension), Qt::CaseSensitive))
            return QStringLiteral("Content-Type: ") + QLatin1String(t.type);
    return QStringLiteral("Content-Type: text/text");
}

WebResourceResponse WebAPIHelpers::CreateResponseFromFile(const QString& filePath, const QString& requestPath)
{
    QFile file(filePath);
    QByteArray body;
    if (file.open(QIODevice::ReadOnly))
        body = file.readAll();
    return {200, QStringLiteral("OK"), GetHeaderForFile(requestPath), body, QString()};
}

api::RequestContext::Dictionary WebAPIHelpers::ConvertHeadersToDictionary(
    const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    api::RequestContext::Dictionary result;
    for (const auto& [name, value] : headers)
        result.emplace(QString::fromLatin1(name), QString::fromLatin1(value));
    return result;
}

api::RequestContext::Dictionary WebAPIHelpers::ConvertHeadersToDictionary(const QMap<QByteArray, QByteArray>& headers)
{
    QList<std::pair<QByteArray, QByteArray>> list;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        list.append({it.key(), it.value()});
    return ConvertHeadersToDictionary(list);
}

api::RequestContext WebAPIHelpers::ToRequestContext(const QUrl& uri, const QByteArray& method,
                                                    const api::RequestContext::Dictionary& headers, QByteArray body)
{
    return api::RequestContext(uri, QString::fromLatin1(method), headers, std::move(body));
}

QCoro::Task<WebResourceResponse> WebAPIHelpers::HandleApiRequestAsync(api::VanrikApi& api, QUrl uri,
                                                                     QByteArray method,
                                                                     api::RequestContext::Dictionary headers,
                                                                     std::shared_ptr<ILogger> logger,
                                                                     std::stop_token cancellation)
{
    const QString methodText = QString::fromLatin1(method);
    const QString uriText = uri.toString();
    const quintptr startThread = threadId();
    logger->LogInformation(QStringLiteral("WebView API request started: {Method} {Uri} on thread {ThreadId}"),
                           {methodText, uriText, QVariant::fromValue(startThread)});
    QElapsedTimer stopwatch;
    stopwatch.start();
    try {
        auto context = ToRequestContext(uri, method, headers);
        context.setCancellation(std::move(cancellation));
        const api::ApiResponse answer = co_await api.HandleApiRequestAsync(context);
        logger->LogInformation(
            QStringLiteral("WebView API request finished: {Method} {Uri} -> {StatusCode} after {ElapsedMilliseconds} "
                           "ms, resumed on thread {ThreadId} of {StartThreadId}"),
            {methodText, uriText, answer.StatusCode, stopwatch.elapsed(), QVariant::fromValue(threadId()),
             QVariant::fromValue(startThread)});
        co_return CreateResponse(answer);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("WebView API request failed: {Method} {Uri} after {ElapsedMilliseconds} ms, "
                                        "resumed on thread {ThreadId} of {StartThreadId}"),
                         {methodText, uriText, stopwatch.elapsed(), QVariant::fromValue(threadId()),
                          QVariant::fromValue(startThread)},
                         &e);
        WebResourceResponse failed = CreateDefaultResponse(500);
        failed.Failure = QString::fromUtf8(e.what());
        co_return failed;
    }
    co_return CreateDefaultResponse(500);
}

} // namespace vanrik
