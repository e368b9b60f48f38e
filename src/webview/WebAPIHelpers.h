#pragma once

#include "api/RequestContext.h"
#include "api/ApiResponse.h"
#include "webview/WebResourceResponse.h"

#include <QCoroTask>
#include <QList>
#include <QMap>

namespace vanrik {

class ILogger;

namespace api {
class VanrikApi;
}

// Turns the web views' intercepted requests into calls of the local web API, and the API's answers, the web
// client's files and refusals into raw responses.
class WebAPIHelpers
{
public:
    // The name of a status without blanks ("OK", "NotFound"); the number itself for an unknown code.
    static QString StatusName(int statusCode);
    // The fixed response of a status: 200, 400, 401, 403, 404 and 500 have their own bodies.
    static WebResourceResponse CreateDefaultResponse(int statusCode);
    // 400, 401, 403, 404 and 500 become their default responses (the route's content is dropped).
    static WebResourceResponse CreateResponse(const api::ApiResponse& response);
    // 200 with the file's bytes; the header text is the content-type line of the request path only.
    static WebResourceResponse CreateResponseFromFile(const QString& filePath, const QString& requestPath);
    // "Content-Type: " and the type of the path's extension, "text/text" for any other.
    static QString GetHeaderForFile(const QString& requestPath);
    // The first value of a name wins.
    static api::RequestContext::Dictionary ConvertHeadersToDictionary(
        const QList<std::pair<QByteArray, QByteArray>>& headers);
    static api::RequestContext::Dictionary ConvertHeadersToDictionary(const QMap<QByteArray, QByteArray>& headers);
    static api::RequestContext ToRequestContext(const QUrl& uri, const QByteArray& method,
                                                const api::RequestContext::Dictionary& headers, QByteArray body = {});
    // The API's answer as a raw response; every failure, logged, is the default 500 with the failure's message.
    // The cancellation tells the route that no one waits for the answer any more.
    static QCoro::Task<WebResourceResponse> HandleApiRequestAsync(api::VanrikApi& api, QUrl uri, QByteArray method,
                                                                  api::RequestContext::Dictionary headers,
                                                                  std::shared_ptr<ILogger> logger,
                                                                  std::stop_token cancellation = {});
};

} // namespace vanrik
