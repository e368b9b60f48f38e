#include "app/services/ProxyHttpHandlerFactory.h"

#include "app/services/ProxyHttpHandler.h"
#include "data/settings/IAppSettings.h"

namespace vanrik {

ProxyHttpHandlerFactory::ProxyHttpHandlerFactory(std::shared_ptr<IAppSettings> settings) : m_settings(std::move(settings))
{
}

std::unique_ptr<IHttpHandler> ProxyHttpHandlerFactory::CreateProxyHandler(NText userName, NText password,
                                                                          std::optional<bool> useGivenCredentials)
{
    std::optional<std::pair<QString, QString>> credentials;
    if (useGivenCredentials.value_or(false))
        credentials = std::pair{userName.value_or(QString()), password.value_or(QString())};
    else if (m_settings && m_settings->Get(QStringLiteral("ProxyServerNeedsAuthentication"), false))
        credentials = std::pair{m_settings->Get(QStringLiteral("ProxyUsername"), NText()).value_or(QString()),
                                m_settings->ProxyPassword()};
    return std::make_unique<ProxyHttpHandler>(std::move(credentials));
}

} // namespace vanrik
