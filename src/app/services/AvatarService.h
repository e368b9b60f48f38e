#pragma once

#include "data/service/IAvatarService.h"
#include "utility/AsyncMutex.h"
#include "utility/Signal.h"

#include <QUrl>
#include <memory>

namespace vanrik {

class IAppSettings;
class IBlobCache;
class IContext;
class IHttpService;
class ILogger;
class ILoginService;
class IOAuthService;
class IOAuthTokenRefresher;

// Downloads the account picture of a browser sign-in, keeps it in the blob cache with its entity tag for
// conditional downloads, and forgets it on sign-out. One per process; refresh and clearing run one at a time.
class AvatarService final : public IAvatarService
{
public:
    static constexpr const char* kNamespace = "avatar";
    static constexpr const char* kKey = "current";

    struct Services
    {
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IHttpService> http;
        std::shared_ptr<IOAuthService> oauth;
        std::shared_ptr<IOAuthTokenRefresher> refresher;
        std::shared_ptr<IAppSettings> settings;
        std::shared_ptr<IBlobCache> cache;
        std::shared_ptr<ILoginService> login;
        std::shared_ptr<IContext> context;
    };

    explicit AvatarService(Services services);
    ~AvatarService() override;

    VanrikImagePtr Avatar() const override { return m_avatar; }
    QCoro::Task<void> RefreshAsync(std::stop_token cancel = {}) override;
    QCoro::Task<void> ClearOnLogoutAsync() override;
    void Dispose() override;

    // The address with "format=png" appended ("&" after an existing query, else "?").
    static QString AppendPngFormat(const QString& address);
    // Scheme, host (both ignoring case) and port of the address and the endpoint are the same.
    static bool IsSameOriginAsApi(const QString& address, const QString& endpoint);

private:
    QCoro::Task<void> downloadAndCache(QString address, std::stop_token cancel);
    VanrikImagePtr tryLoadCachedAvatar() const;
    void setAvatar(VanrikImagePtr image);
    bool isOAuthLogin() const;
    void onLoginChanged(const QString& name);

    Services m_s;
    VanrikImagePtr m_avatar;
    AsyncMutex m_lock;
    ScopedConnection m_loginChanged;
};

} // namespace vanrik
