#pragma once

#include "data/service/IHttpService.h"

#include <QString>
#include <memory>

namespace vanrik {

class IAppSettings;

// Clients on Qt's network access: the system proxy (the proxy environment on Linux), the proxy credentials
// given or stored, and the user agent "Vanrik <version>".
class HttpService final : public IHttpService
{
public:
    HttpService(std::shared_ptr<IAppSettings> settings, QString userAgent);
    std::unique_ptr<IHttpClient> CreateHttpClient(NText userName, NText password,
                                                  std::optional<bool> proxyAuthentication) override;

private:
    std::shared_ptr<IAppSettings> m_settings;
    QString m_userAgent;
};

} // namespace vanrik
