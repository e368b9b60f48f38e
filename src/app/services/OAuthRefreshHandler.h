#pragma once

#include "data/service/IHttpHandler.h"

#include <memory>
#include <optional>

namespace vanrik {

class IOAuthTokenRefresher;

// Between a client and its proxy handler: a request that carried a Bearer token and was refused with 401 is sent
// once more after the token was refreshed. A body that is unknown in length or larger than 2 MiB cannot be sent
// twice; such a request gets its 401.
class OAuthRefreshHandler final : public IHttpHandler
{
public:
    static constexpr qint64 kMaxRetryBodyBytes = 2 * 1024 * 1024;

    OAuthRefreshHandler(std::shared_ptr<IOAuthTokenRefresher> refresher, std::unique_ptr<IHttpHandler> inner);
    QCoro::Task<HttpResponseMessage> SendAsync(HttpRequest request, std::stop_token cancel) override;

    // A copy without the Authorization header; none when the body cannot be sent twice.
    static std::optional<HttpRequest> TryClone(const HttpRequest& request);

private:
    std::shared_ptr<IOAuthTokenRefresher> m_refresher;
    std::unique_ptr<IHttpHandler> m_inner;
};

} // namespace vanrik
