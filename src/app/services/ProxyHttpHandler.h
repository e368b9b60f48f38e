#pragma once

#include "data/service/IHttpHandler.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace vanrik {

// The innermost link: Qt's network access with the system's proxy and, when given, proxy credentials that belong
// to this handler alone. Servers that ask for a sign-in of their own get none; certificates are always verified.
class ProxyHttpHandler final : public IHttpHandler
{
public:
    explicit ProxyHttpHandler(std::optional<std::pair<QString, QString>> proxyCredentials);
    ~ProxyHttpHandler() override;

    QCoro::Task<HttpResponseMessage> SendAsync(HttpRequest request, std::stop_token cancel) override;

private:
    // Shared with the bodies still being read, which outlive the handler when the caller keeps them.
    std::shared_ptr<QNetworkAccessManager> m_manager;
};

} // namespace vanrik
