#include "app/services/oauth/OidcClient.h"

#include "app/services/HttpClient.h"
#include "data/service/ApiEndpointGuard.h"
#include "utility/Errors.h"
#include "utility/IClock.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

namespace vanrik {

namespace {

using Json = nlohmann::json;

// Lends the shared back-channel handler to one client without giving it away.
class BorrowedHandler final : public IHttpHandler
{
public:
    explicit BorrowedHandler(std::shared_ptr<IHttpHandler> inner) : m_inner(std::move(inner)) {}
    QCoro::Task<HttpResponseMessage> SendAsync(HttpRequest request, std::stop_token cancel) override
    {
        return m_inner->SendAsync(std::move(request), std::move(cancel));
    }

private:
    std::shared_ptr<IHttpHandler> m_inner;
};

Json parseObject(const QByteArray& body)
{
    Json root = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    return root.is_object() ? root : Json::object();
}

QString stringMember(const Json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

HttpRequest form(const QUrl& endpoint, const QList<QPair<QString, QString>>& fields)
{
    QUrlQuery body;
    for (const auto& [name, value] : fields)
        body.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    HttpRequest request = HttpRequest::Post(
        endpoint, HttpContent::FromBytes(body.toString(QUrl::FullyEncoded).toUtf8(),
                                         QByteArrayLiteral("application/x-www-form-urlencoded")));
    request.Headers.Add(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    return request;
}

// The OAuth error of a failed answer: its "error" member, else the HTTP status.
QPair<QString, QString> errorOf(const HttpResponse& response)
{
    const Json body = parseObject(response.Body);
    QString error = stringMember(body, "error");
    if (error.isEmpty())
        return {QStringLiteral("http_%1").arg(response.StatusCode), response.ReasonPhrase};
    return {error, stringMember(body, "error_description")};
}

OidcClaims claimsOf(const Json& object)
{
    OidcClaims claims;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it->is_string())
            claims.append({QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>())});
    return claims;
}

DateTimeOffset expiryOf(const Json& tokens, const IClock& clock)
{
    std::int64_t seconds = 0;
    if (const auto it = tokens.find("expires_in"); it != tokens.end() && it->is_number())
        seconds = it->is_number_integer() ? it->get<std::int64_t>() : std::int64_t(it->get<double>());
    return DateTimeOffset::fromUtc(clock.utcNow().addSeconds(std::max<std::int64_t>(0, seconds)));
}

} // namespace

OidcClient::OidcClient(OidcClientOptions options) : m_options(std::move(options)), m_provider(m_options.ProviderInformation)
{
    if (!m_options.Clock)
        m_options.Clock = systemClock();
}

std::unique_ptr<IHttpClient> OidcClient::client() const
{
    return std::make_unique<HttpClient>(std::make_unique<BorrowedHandler>(m_options.BackchannelHandler));
}

QByteArray OidcClient::RandomUrlSafe(int bytes)
{
    QByteArray buffer(bytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer.data()), bytes) != 1)
        throw InvalidOperationError(QStringLiteral("No random bytes for the login."));
    return Base64UrlEncode(buffer);
}

QCoro::Task<OidcDiscoveryResult> OidcClient::GetDiscoveryDocumentAsync(IHttpClient& client, QString authority,
                                                                        std::stop_token cancel)
{
    const QString base = withoutTrailingSlash(authority);
    const QUrl address(base + QStringLiteral("/.well-known/openid-configuration"), QUrl::StrictMode);
    if (!ApiEndpointGuard::AllowsCredentials(address))
        co_return OidcDiscoveryResult{QStringLiteral("The authority must use https."), nullptr};
    try {
        const HttpResponse response = co_await client.Send(HttpRequest::Get(address), cancel);
        if (!response.IsSuccessStatusCode())
            co_return OidcDiscoveryResult{QStringLiteral("Discovery answered %1.").arg(response.StatusCode), nullptr};
        const Json doc = parseObject(response.Body);
        auto info = std::make_shared<OidcProviderInformation>();
        info->Issuer = stringMember(doc, "issuer");
        info->AuthorizeEndpoint = QUrl(stringMember(doc, "authorization_endpoint"), QUrl::StrictMode);
        info->TokenEndpoint = QUrl(stringMember(doc, "token_endpoint"), QUrl::StrictMode);
        info->UserInfoEndpoint = QUrl(stringMember(doc, "userinfo_endpoint"), QUrl::StrictMode);
        info->JwksUri = QUrl(stringMember(doc, "jwks_uri"), QUrl::StrictMode);
        const QString revocation = stringMember(doc, "revocation_endpoint");
        if (!revocation.isEmpty())
            info->RevocationEndpoint = QUrl(revocation, QUrl::StrictMode);
        if (withoutTrailingSlash(info->Issuer) != base)
            co_return OidcDiscoveryResult{QStringLiteral("The discovered issuer is not the authority."), nullptr};
        // Codes and tokens go to these addresses: never in the clear over the network.
        for (const QUrl* endpoint : {&info->AuthorizeEndpoint, &info->TokenEndpoint, &info->JwksUri})
            if (!ApiEndpointGuard::AllowsCredentials(*endpoint))
                co_return OidcDiscoveryResult{QStringLiteral("A discovered endpoint is missing or not https."), nullptr};
        for (const QUrl* endpoint : {&info->UserInfoEndpoint, &info->RevocationEndpoint})
            if (!endpoint->isEmpty() && !ApiEndpointGuard::AllowsCredentials(*endpoint))
                co_return OidcDiscoveryResult{QStringLiteral("A discovered endpoint is not https."), nullptr};
        co_return OidcDiscoveryResult{QString(), std::move(info)};
    } catch (const OperationCanceledError&) {
        if (cancel.stop_requested())
            throw;
        co_return OidcDiscoveryResult{QStringLiteral("Discovery was interrupted."), nullptr};
    } catch (const HttpRequestError& e) {
        co_return OidcDiscoveryResult{e.message(), nullptr};
    }
}

QCoro::Task<QString> OidcClient::discover(IHttpClient& client, std::stop_token cancel)
{
    OidcDiscoveryResult found = co_await GetDiscoveryDocumentAsync(client, m_options.Authority, cancel);
    if (!found.Error.isEmpty())
        co_return found.Error;
    const HttpResponse keys = co_await client.Send(HttpRequest::Get(found.Information->JwksUri), cancel);
    const auto set = keys.IsSuccessStatusCode() ? ParseJsonWebKeySet(keys.Body) : std::nullopt;
    if (!set)
        co_return QStringLiteral("The provider's key set could not be read.");
    auto info = std::make_shared<OidcProviderInformation>(*found.Information);
    info->Keys = *set;
    m_provider = std::move(info);
    co_return QString();
}

QCoro::Task<OidcLoginResult> OidcClient::LoginAsync(std::stop_token cancel)
{
    auto failed = [](QString error, QString description) {
        OidcLoginResult r;
        r.Error = std::move(error);
        r.ErrorDescription = std::move(description);
        return r;
    };
    if (!m_options.Browser)
        co_return failed(QStringLiteral("invalid_request"), QStringLiteral("No browser to sign in with."));
    auto http = client();
    try {
        if (!m_provider || m_options.RefreshDiscoveryDocumentForLogin) {
            const QString error = co_await discover(*http, cancel);
            if (!error.isEmpty())
                co_return failed(QStringLiteral("discovery_failed"), error);
        }
        const QString state = QString::fromLatin1(RandomUrlSafe(16));
        const QString nonce = QString::fromLatin1(RandomUrlSafe(16));
        const QByteArray verifier = RandomUrlSafe(32);
        const QByteArray challenge = Base64UrlEncode(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));

        QUrl start = m_provider->AuthorizeEndpoint;
        QUrlQuery query(start);
        auto add = [&query](const QString& name, const QString& value) {
            query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        };
        add(QStringLiteral("response_type"), QStringLiteral("code"));
        add(QStringLiteral("client_id"), m_options.ClientId);
        add(QStringLiteral("redirect_uri"), m_options.RedirectUri);
        add(QStringLiteral("scope"), m_options.Scope);
        add(QStringLiteral("state"), state);
        add(QStringLiteral("nonce"), nonce);
        add(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
        add(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        start.setQuery(query);

        BrowserOptions browserOptions{start, m_options.RedirectUri};
        const BrowserResult browser = co_await m_options.Browser->InvokeAsync(std::move(browserOptions), cancel);
        switch (browser.ResultType) {
        case BrowserResultType::Success: break;
        case BrowserResultType::UserCancel: co_return failed(QStringLiteral("UserCancel"), browser.Error);
        case BrowserResultType::Timeout: co_return failed(QStringLiteral("Timeout"), browser.Error);
        case BrowserResultType::UnknownError: co_return failed(QStringLiteral("UnknownError"), browser.Error);
        }

        const QUrlQuery answer(QUrl(browser.Response, QUrl::StrictMode));
        auto value = [&answer](const char* name) {
            return answer.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
        };
        if (answer.hasQueryItem(QStringLiteral("error")))
            co_return failed(value("error"), value("error_description"));
        if (value("state") != state)
            co_return failed(QStringLiteral("invalid_state"), QStringLiteral("The answer's state is not the login's."));
        const QString code = value("code");
        if (code.isEmpty())
            co_return failed(QStringLiteral("missing_code"), QStringLiteral("The answer carries no code."));

        QList<QPair<QString, QString>> fields;
        fields.append({QStringLiteral("grant_type"), QStringLiteral("authorization_code")});
        fields.append({QStringLiteral("code"), code});
        fields.append({QStringLiteral("redirect_uri"), m_options.RedirectUri});
        fields.append({QStringLiteral("client_id"), m_options.ClientId});
        fields.append({QStringLiteral("code_verifier"), QString::fromLatin1(verifier)});
        if (!m_options.ClientSecret.isEmpty())
            fields.append({QStringLiteral("client_secret"), m_options.ClientSecret});
        const HttpResponse response = co_await http->Send(form(m_provider->TokenEndpoint, fields), cancel);
        if (!response.IsSuccessStatusCode()) {
            const auto [error, description] = errorOf(response);
            co_return failed(error, description);
        }
        const Json tokens = parseObject(response.Body);
        const QString accessToken = stringMember(tokens, "access_token");
        const QByteArray idToken = stringMember(tokens, "id_token").toUtf8();
        if (accessToken.isEmpty() || idToken.isEmpty())
            co_return failed(QStringLiteral("invalid_token_response"), QStringLiteral("The token answer is incomplete."));

        IdTokenValidator::Expectation expected{m_provider->Issuer, m_options.ClientId, nonce,
                                               (m_options.Clock->utcNow().ticks() - DateTime::UnixEpochTicks)
                                                   / DateTime::TicksPerSecond};
        IdTokenValidator::Result checked = IdTokenValidator::Validate(idToken, m_provider->Keys, expected);
        if (checked.outcome == IdTokenValidator::Outcome::BadSignature && m_options.RefreshDiscoveryOnSignatureFailure) {
            // The server may have rolled its keys since they were fetched.
            const QString error = co_await discover(*http, cancel);
            if (error.isEmpty())
                checked = IdTokenValidator::Validate(idToken, m_provider->Keys, expected);
        }
        if (checked.outcome != IdTokenValidator::Outcome::Valid)
            co_return failed(QStringLiteral("invalid_id_token"), checked.description);

        OidcLoginResult result;
        result.AccessToken = accessToken;
        const QString refresh = stringMember(tokens, "refresh_token");
        if (!refresh.isEmpty())
            result.RefreshToken = refresh;
        result.AccessTokenExpiration = expiryOf(tokens, *m_options.Clock);
        result.Claims = checked.claims;
        co_return result;
    } catch (const OperationCanceledError&) {
        if (cancel.stop_requested())
            throw;
        co_return failed(QStringLiteral("network_error"), QStringLiteral("The request was interrupted."));
    } catch (const HttpRequestError& e) {
        co_return failed(QStringLiteral("network_error"), e.message());
    }
}

QCoro::Task<OidcRefreshResult> OidcClient::RefreshTokenAsync(QString refreshToken, std::stop_token cancel)
{
    auto http = client();
    OidcRefreshResult result;
    if (!m_provider) {
        const QString error = co_await discover(*http, cancel);
        if (!error.isEmpty()) {
            result.Error = QStringLiteral("discovery_failed");
            result.ErrorDescription = error;
            co_return result;
        }
    }
    QList<QPair<QString, QString>> fields;
    fields.append({QStringLiteral("grant_type"), QStringLiteral("refresh_token")});
    fields.append({QStringLiteral("refresh_token"), refreshToken});
    fields.append({QStringLiteral("client_id"), m_options.ClientId});
    if (!m_options.ClientSecret.isEmpty())
        fields.append({QStringLiteral("client_secret"), m_options.ClientSecret});
    const HttpResponse response = co_await http->Send(form(m_provider->TokenEndpoint, fields), cancel);
    if (!response.IsSuccessStatusCode()) {
        std::tie(result.Error, result.ErrorDescription) = errorOf(response);
        co_return result;
    }
    const Json tokens = parseObject(response.Body);
    result.AccessToken = stringMember(tokens, "access_token");
    if (result.AccessToken.isEmpty()) {
        result.Error = QStringLiteral("invalid_token_response");
        result.ErrorDescription = QStringLiteral("The token answer has no access token.");
        co_return result;
    }
    const QString refresh = stringMember(tokens, "refresh_token");
    if (!refresh.isEmpty())
        result.RefreshToken = refresh;
    result.AccessTokenExpiration = expiryOf(tokens, *m_options.Clock);
    co_return result;
}

QCoro::Task<OidcUserInfoResult> OidcClient::GetUserInfoAsync(QString accessToken, std::stop_token cancel)
{
    auto http = client();
    OidcUserInfoResult result;
    if (!m_provider) {
        const QString error = co_await discover(*http, cancel);
        if (!error.isEmpty()) {
            result.Error = error;
            co_return result;
        }
    }
    if (m_provider->UserInfoEndpoint.isEmpty()) {
        result.Error = QStringLiteral("The server names no user-info endpoint.");
        co_return result;
    }
    HttpRequest request = HttpRequest::Get(m_provider->UserInfoEndpoint);
    request.Headers.Add(QByteArrayLiteral("Authorization"), "Bearer " + accessToken.toUtf8());
    request.Headers.Add(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    const HttpResponse response = co_await http->Send(request, cancel);
    if (!response.IsSuccessStatusCode()) {
        result.Error = errorOf(response).first;
        co_return result;
    }
    result.Claims = claimsOf(parseObject(response.Body));
    co_return result;
}

QCoro::Task<QString> OidcClient::RevokeTokenAsync(IHttpClient& client, QUrl endpoint, QString clientId, QString token,
                                                  QString tokenTypeHint, std::stop_token cancel)
{
    QList<QPair<QString, QString>> fields;
    fields.append({QStringLiteral("token"), token});
    fields.append({QStringLiteral("token_type_hint"), tokenTypeHint});
    fields.append({QStringLiteral("client_id"), clientId});
    const HttpResponse response = co_await client.Send(form(endpoint, fields), cancel);
    if (response.IsSuccessStatusCode())
        co_return QString();
    co_return errorOf(response).first;
}

} // namespace vanrik
