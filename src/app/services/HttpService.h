#pragma once

#include "data/service/IHttpService.h"

#include <QString>
#include <memory>

namespace vanrik {

class IAppSettings;
class IOAuthTokenRefresher;
class IProxyHttpHandlerFactory;
class ISecretStorage;

// Clients whose requests pass the account-token refresh and then the system proxy, naming the product as
// "Vanrik <four-part version>".
class HttpService final : public IHttpService
{
public:
    HttpService(std::shared_ptr<IAppSettings> settings, std::shared_ptr<ISecretStorage> secrets,
                std::shared_ptr<IOAuthTokenRefresher> refresher, std::shared_ptr<IProxyHttpHandlerFactory> proxies,
                QString versionString = GetVanrikVersionString());

    std::unique_ptr<IHttpClient> CreateHttpClient(NText userName, NText password,
                                                  std::optional<bool> proxyAuthentication) override;
    void AddAuthentication(HttpHeaders& headers, NText token, bool throwOnDecryptionFailure) override;

    // The installed version, always with four parts ("4.2.0.0").
    static QString GetVanrikVersionString();

private:
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ISecretStorage> m_secrets;
    std::shared_ptr<IOAuthTokenRefresher> m_refresher;
    std::shared_ptr<IProxyHttpHandlerFactory> m_proxies;
    QString m_versionString;
};

} // namespace vanrik
