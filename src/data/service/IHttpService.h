#pragma once

#include "utility/Errors.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <memory>
#include <optional>

namespace vanrik {

// A request that got no answer (no connection, proxy refused, name not resolved and the like).
VANRIK_DECLARE_ERROR(HttpRequestError, VanrikError)

struct HttpResponse
{
    int StatusCode = 0;
    QString ReasonPhrase;
    QByteArray Body;
    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
};

// One client of the web; it lives until the caller drops it.
class IHttpClient
{
public:
    virtual ~IHttpClient() = default;
    // The whole answer, whatever its status; an HttpRequestError when there is none.
    virtual QCoro::Task<HttpResponse> Get(QUrl url, QList<QPair<QByteArray, QByteArray>> headers = {}) = 0;
};

class IHttpService
{
public:
    virtual ~IHttpService() = default;
    // A client through the system's proxy that names the product and its version as user agent. With
    // `proxyAuthentication` true the proxy is given the user name and password passed here; without it the
    // stored proxy credentials, when the settings say the proxy needs them.
    virtual std::unique_ptr<IHttpClient> CreateHttpClient(NText userName = std::nullopt, NText password = std::nullopt,
                                                          std::optional<bool> proxyAuthentication = std::nullopt) = 0;
};

} // namespace vanrik
