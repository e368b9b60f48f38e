#include "app/services/HttpService.h"

#include "app/services/HttpClient.h"
#include "app/services/InstalledVersion.h"
#include "app/services/OAuthRefreshHandler.h"
#include "app/services/ProxyHttpHandlerFactory.h"
#include "data/service/IOAuthTokenRefresher.h"
#include "data/settings/IAppSettings.h"
#include "data/settings/SecretSettings.h"
#include "platform/ISecretStorage.h"

#include <QRegularExpression>

namespace vanrik {

namespace {
// Product tokens and comments as a User-Agent value allows them: visible ASCII and spaces, no line breaks.
bool isUserAgentValue(const QString& value)
{
    static const QRegularExpression form(QStringLiteral("^[!-~]+(?: [!-~]+)*$"));
    return form.match(value).hasMatch();
}
} // namespace

HttpService::HttpService(std::shared_ptr<IAppSettings> settings, std::shared_ptr<ISecretStorage> secrets,
                         std::shared_ptr<IOAuthTokenRefresher> refresher,
                         std::shared_ptr<IProxyHttpHandlerFactory> proxies, QString versionString)
    : m_settings(std::move(settings)), m_secrets(std::move(secrets)), m_refresher(std::move(refresher)),
      m_proxies(proxies ? std::move(proxies) : std::make_shared<ProxyHttpHandlerFactory>(m_settings)),
      m_versionString(std::move(versionString))
{
}

QString HttpService::GetVanrikVersionString()
{
    const Version v = InstalledVersion::Get();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(v.major())
        .arg(v.minor())
        .arg(std::max(v.build(), 0))
        .arg(std::max(v.revision(), 0));
}

std::unique_ptr<IHttpClient> HttpService::CreateHttpClient(NText userName, NText password,
                                                           std::optional<bool> proxyAuthentication)
{
    auto proxy = m_proxies->CreateProxyHandler(std::move(userName), std::move(password), proxyAuthentication);
    auto client = std::make_unique<HttpClient>(std::make_unique<OAuthRefreshHandler>(m_refresher, std::move(proxy)));
    const QString userAgent = QStringLiteral("Vanrik ") + m_versionString;
    if (isUserAgentValue(userAgent))
        client->DefaultRequestHeaders().Set(QByteArrayLiteral("User-Agent"), userAgent.toUtf8());
    return client;
}

void HttpService::AddAuthentication(HttpHeaders& headers, NText token, bool throwOnDecryptionFailure)
{
    if (!token && m_settings)
        token = m_settings->Get(QStringLiteral("LoginToken"), NText());
    const QString text = token.value_or(QString());
    if (text.size() >= SecretSettings::OAuthPrefix.size() && text.startsWith(SecretSettings::OAuthPrefix)) {
        const QString access =
            m_secrets->DecryptSecretBase64(text.mid(SecretSettings::OAuthPrefix.size()), throwOnDecryptionFailure);
        headers.Set(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + access.toUtf8());
        return;
    }
    headers.Add(QByteArrayLiteral("X-AUTH-TOKEN"), m_secrets->DecryptSecretBase64(text, throwOnDecryptionFailure).toUtf8());
}

} // namespace vanrik
