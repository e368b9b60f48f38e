#pragma once

#include "data/service/LinkAttributionService.h"
#include "data/service/WebsiteTarget.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QUrl>
#include <memory>

namespace vanrik {

class IAppSettings;
class IHttpService;
class ILinkAttributionService;
class ILogger;
class IPolicySettingsService;
class IVanrikWebLauncher;

// Opens a page of the maker's website already signed in: asks the account web API for a one-time login link and
// opens that instead of the plain page. Stateless.
class WebsiteAutoLoginService
{
public:
    using Parameters = LinkAttributionService::Parameters;

    WebsiteAutoLoginService(std::shared_ptr<IHttpService> http, std::shared_ptr<IVanrikWebLauncher> launcher,
                            std::shared_ptr<IAppSettings> settings, std::shared_ptr<ILinkAttributionService> links,
                            std::shared_ptr<IPolicySettingsService> policies, std::shared_ptr<ILogger> logger);

    // Completes when the browser was asked to open the page. ArgumentOutOfRangeError for an undefined target
    // (before any request); network failures, an answer that is not JSON and an unreadable stored token fail too,
    // and nothing is opened then.
    QCoro::Task<void> OpenWebsiteWithAutoLogin(WebsiteTarget target, NText keyword = std::nullopt,
                                               Parameters parameters = {});

    // The address with these query parameters set, in their order.
    static QUrl AddParameters(const QUrl& address, const Parameters& parameters);
    // The target's word in the addresses; ArgumentOutOfRangeError for a value outside the enumeration.
    static QString PageWord(WebsiteTarget target);

private:
    std::shared_ptr<IHttpService> m_http;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ILinkAttributionService> m_links;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
