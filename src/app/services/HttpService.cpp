#include "app/services/HttpService.h"

#include "data/settings/IAppSettings.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QCoroNetworkReply>

namespace vanrik {

namespace {

class SystemProxyFactory final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

class QtHttpClient final : public IHttpClient
{
public:
    QtHttpClient(QString userAgent, std::optional<std::pair<QString, QString>> credentials)
        : m_userAgent(std::move(userAgent))
    {
        m_manager.setProxyFactory(new SystemProxyFactory);
        m_manager.setAutoDeleteReplies(false);
        if (credentials) {
            // Offered once: a proxy that refuses them answers with its refusal instead of asking forever.
            QObject::connect(&m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, &m_manager,
                             [this, credentials](const QNetworkProxy&, QAuthenticator* authenticator) {
                                 if (m_offered)
                                     return;
                                 m_offered = true;
                                 authenticator->setUser(credentials->first);
                                 authenticator->setPassword(credentials->second);
                             });
        }
    }

    QCoro::Task<HttpResponse> Get(QUrl url, QList<QPair<QByteArray, QByteArray>> headers) override
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        m_offered = false;
        std::unique_ptr<QNetworkReply> reply(m_manager.get(request));
        co_await qCoro(reply.get()).waitForFinished();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            throw HttpRequestError(reply->errorString());
        HttpResponse response;
        response.StatusCode = status.toInt();
        response.ReasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        response.Body = reply->readAll();
        co_return response;
    }

private:
    QNetworkAccessManager m_manager;
    QString m_userAgent;
    bool m_offered = false;
};

} // namespace

HttpService::HttpService(std::shared_ptr<IAppSettings> settings, QString userAgent)
    : m_settings(std::move(settings)), m_userAgent(std::move(userAgent))
{
}

std::unique_ptr<IHttpClient> HttpService::CreateHttpClient(NText userName, NText password,
                                                           std::optional<bool> proxyAuthentication)
{
    std::optional<std::pair<QString, QString>> credentials;
    if (proxyAuthentication.value_or(false))
        credentials = std::pair{userName.value_or(QString()), password.value_or(QString())};
    else if (m_settings && m_settings->Get(QStringLiteral("ProxyServerNeedsAuthentication"), false))
        credentials = std::pair{m_settings->Get(QStringLiteral("ProxyUsername"), NText()).value_or(QString()),
                                m_settings->ProxyPassword()};
    return std::make_unique<QtHttpClient>(m_userAgent, std::move(credentials));
}

} // namespace vanrik
