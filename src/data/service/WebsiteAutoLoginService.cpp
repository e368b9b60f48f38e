#include "data/service/WebsiteAutoLoginService.h"

#include "data/json/AccountMessageContracts.h"
#include "data/json/JsonDocument.h"
#include "data/service/ApiEndpointGuard.h"
#include "data/service/IHttpService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/IAppSettings.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"
#include "utility/WebAddress.h"

namespace vanrik {

WebsiteAutoLoginService::WebsiteAutoLoginService(std::shared_ptr<IHttpService> http,
                                                 std::shared_ptr<IVanrikWebLauncher> launcher,
                                                 std::shared_ptr<IAppSettings> settings,
                                                 std::shared_ptr<ILinkAttributionService> links,
                                                 std::shared_ptr<IPolicySettingsService> policies,
                                                 std::shared_ptr<ILogger> logger)
    : m_http(std::move(http)), m_launcher(std::move(launcher)), m_settings(std::move(settings)),
      m_links(links ? std::move(links) : std::make_shared<LinkAttributionService>()), m_policies(std::move(policies)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
    if (!m_http)
        throw ArgumentNullError(QStringLiteral("http"));
    if (!m_launcher)
        throw ArgumentNullError(QStringLiteral("launcher"));
    if (!m_settings)
        throw ArgumentNullError(QStringLiteral("settings"));
}

QString WebsiteAutoLoginService::PageWord(WebsiteTarget target)
{
    switch (target) {
    case WebsiteTarget::Account:
        return QStringLiteral("account");
    case WebsiteTarget::ProjectManagement:
        return QStringLiteral("project-management");
    }
    throw ArgumentOutOfRangeError(QStringLiteral("This target is not defined."), QStringLiteral("target"));
}

QUrl WebsiteAutoLoginService::AddParameters(const QUrl& address, const Parameters& parameters)
{
    return LinkAttributionService::SetQueryParameters(address, parameters);
}

QCoro::Task<void> WebsiteAutoLoginService::OpenWebsiteWithAutoLogin(WebsiteTarget target, NText keyword,
                                                                    Parameters parameters)
{
    const QString word = PageWord(target);
    const QString endpoint = m_settings->ApiEndpoint();
    QUrl address = WebAddress::Join(endpoint, QStringLiteral("/link/") + word);
    if (address.isEmpty())
        throw InvalidOperationError(QStringLiteral("No web service address is configured."));
    const bool autoLogin = !m_policies || m_policies->IsWebAutoLoginEnabled();
    if (autoLogin) {
        // The sign-in goes only to an endpoint that may carry it; otherwise the plain page opens.
        const QUrl request =
            WebAddress::Join(ApiEndpointGuard::Checked(endpoint, *m_logger), QStringLiteral("/api/login-link/") + word);
        if (!request.isEmpty()) {
            auto client = m_http->CreateHttpClient(QString(), QString(), std::nullopt);
            m_http->AddAuthentication(client->DefaultRequestHeaders(), std::nullopt, true);
            HttpRequest post;
            post.Method = QByteArrayLiteral("POST");
            post.Url = request;
            auto sending = client->Send(std::move(post));
            const HttpResponse response = co_await std::move(sending);
            if (response.IsSuccessStatusCode()) {
                const auto reply = AccountMessageContracts::ReadLoginLinkResponse(
                    JsonDocument::parse(QByteArrayView(response.Body)).root());
                if (reply && reply->Success && reply->Link)
                    address = QUrl(*reply->Link);
            } else {
                m_logger->LogInformation(QStringLiteral("No login link for {Page}: {StatusCode}"),
                                         {word, response.StatusCode});
            }
        }
    }
    if (keyword)
        address = m_links->Attribute(address, *keyword, QStringLiteral("app"));
    if (!parameters.isEmpty())
        address = AddParameters(address, parameters);
    auto launcher = m_launcher;
    auto opening = launcher->OpenWebsiteStatic(address);
    co_await std::move(opening);
}

} // namespace vanrik
