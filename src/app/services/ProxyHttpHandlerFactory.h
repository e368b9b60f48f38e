#pragma once

#include "data/service/IProxyHttpHandlerFactory.h"

#include <memory>

namespace vanrik {

class IAppSettings;

// Proxy handlers over the system's proxy configuration. Credentials go to the handler they were made for, never
// to a proxy object that later clients share.
class ProxyHttpHandlerFactory final : public IProxyHttpHandlerFactory
{
public:
    explicit ProxyHttpHandlerFactory(std::shared_ptr<IAppSettings> settings);
    std::unique_ptr<IHttpHandler> CreateProxyHandler(NText userName, NText password,
                                                     std::optional<bool> useGivenCredentials) override;

private:
    std::shared_ptr<IAppSettings> m_settings;
};

} // namespace vanrik
