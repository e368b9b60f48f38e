#pragma once

#include "app/services/oauth/IdTokenValidator.h"
#include "data/service/IHttpHandler.h"
#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>
#include <stop_token>

namespace vanrik {

class IClock;
class IHttpClient;

// What discovery found out about the account server: its endpoints and the keys its ID tokens are signed with.
struct OidcProviderInformation
{
    QString Issuer;
    QUrl AuthorizeEndpoint;
    QUrl TokenEndpoint;
    QUrl UserInfoEndpoint;
    QUrl RevocationEndpoint; // empty when the server names none
    QUrl JwksUri;
    QList<JsonWebKey> Keys;
};
using OidcProviderInformationPtr = std::shared_ptr<const OidcProviderInformation>;

using OidcClaims = QList<QPair<QString, QString>>;

enum class BrowserResultType { Success, UserCancel, Timeout, UnknownError };

struct BrowserOptions
{
    QUrl StartUrl;   // the authorization request
    QString EndUrl;  // the redirect address the browser comes back to
};

struct BrowserResult
{
    BrowserResultType ResultType = BrowserResultType::UnknownError;
    QString Response; // on success the whole redirect address, authorization response in its query
    QString Error;
};

// The browser step of a login: opens the start address and waits for the redirect.
class IOidcBrowser
{
public:
    virtual ~IOidcBrowser() = default;
    virtual QCoro::Task<BrowserResult> InvokeAsync(BrowserOptions options, std::stop_token cancel) = 0;
};

struct OidcClientOptions
{
    QString Authority;
    QString ClientId;
    QString ClientSecret; // empty: a public client
    QString Scope;
    QString RedirectUri;
    IOidcBrowser* Browser = nullptr; // not owned; login only
    std::shared_ptr<IHttpHandler> BackchannelHandler;
    OidcProviderInformationPtr ProviderInformation; // none: discovered on first use
    bool RefreshDiscoveryDocumentForLogin = false;
    bool RefreshDiscoveryOnSignatureFailure = true;
    bool LoadProfile = false;
    std::shared_ptr<IClock> Clock;
};

// Results carry an OAuth error code and description when they failed (Error not empty).
struct OidcLoginResult
{
    QString Error;
    QString ErrorDescription;
    QString AccessToken;
    NText RefreshToken;
    DateTimeOffset AccessTokenExpiration;
    OidcClaims Claims; // of the ID token
};

struct OidcRefreshResult
{
    QString Error;
    QString ErrorDescription;
    QString AccessToken;
    NText RefreshToken;
    DateTimeOffset AccessTokenExpiration;
};

struct OidcUserInfoResult
{
    QString Error;
    OidcClaims Claims;
};

struct OidcDiscoveryResult
{
    QString Error;
    OidcProviderInformationPtr Information; // without keys
};

// An OpenID Connect client for a public desktop client: discovery, authorization code with PKCE (S256), state
// and nonce, ID-token check, refresh-token grant, user info and token revocation. Every request goes through the
// back-channel handler. Used on the thread that created it.
class OidcClient
{
public:
    explicit OidcClient(OidcClientOptions options);

    // A cancellation by the caller propagates as OperationCanceledError; everything else ends in a result.
    QCoro::Task<OidcLoginResult> LoginAsync(std::stop_token cancel);
    QCoro::Task<OidcRefreshResult> RefreshTokenAsync(QString refreshToken, std::stop_token cancel);
    QCoro::Task<OidcUserInfoResult> GetUserInfoAsync(QString accessToken, std::stop_token cancel);
    // What the client holds now (discovered or given), or none.
    OidcProviderInformationPtr ProviderInformation() const { return m_provider; }

    // The discovery document of the authority ("/.well-known/openid-configuration"), without the key set.
    static QCoro::Task<OidcDiscoveryResult> GetDiscoveryDocumentAsync(IHttpClient& client, QString authority,
                                                                      std::stop_token cancel);
    // RFC 7009; the empty text on success, else the error.
    static QCoro::Task<QString> RevokeTokenAsync(IHttpClient& client, QUrl endpoint, QString clientId, QString token,
                                                 QString tokenTypeHint, std::stop_token cancel);
    static QByteArray RandomUrlSafe(int bytes);

private:
    // Discovery and key set; the empty text on success.
    QCoro::Task<QString> discover(IHttpClient& client, std::stop_token cancel);
    std::unique_ptr<IHttpClient> client() const;

    OidcClientOptions m_options;
    OidcProviderInformationPtr m_provider;
};

} // namespace vanrik
