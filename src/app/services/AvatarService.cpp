#include "app/services/AvatarService.h"

#include "data/service/IHttpService.h"
#include "data/service/ILoginService.h"
#include "data/service/IOAuthService.h"
#include "data/service/IOAuthTokenRefresher.h"
#include "data/settings/IAppSettings.h"
#include "data/settings/IBlobCache.h"
#include "data/settings/SecretSettings.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "utility/ILogger.h"
#include "utility/PNGParser.h"

namespace vanrik {

namespace {

int portOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QStringLiteral("https") ? 443 : scheme == QStringLiteral("http") ? 80 : -1);
}

} // namespace

AvatarService::AvatarService(Services services) : m_s(std::move(services))
{
    if (!m_s.settings)
        throw ArgumentNullError(QStringLiteral("settings"));
    if (!m_s.http)
        throw ArgumentNullError(QStringLiteral("http"));
    if (!m_s.logger)
        m_s.logger = nullLogger();
    if (m_s.login)
        m_loginChanged = m_s.login->PropertyChanged.connect([this](const QString& name) { onLoginChanged(name); });
}

AvatarService::~AvatarService() = default;

void AvatarService::Dispose()
{
    m_loginChanged.disconnect();
}

QString AvatarService::AppendPngFormat(const QString& address)
{
    return address + (address.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) +
           QStringLiteral("format=png");
}

bool AvatarService::IsSameOriginAsApi(const QString& address, const QString& endpoint)
{
    const QUrl a(address, QUrl::StrictMode);
    const QUrl b(endpoint, QUrl::StrictMode);
    if (!a.isValid() || !b.isValid() || a.isRelative() || b.isRelative())
        return false;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

bool AvatarService::isOAuthLogin() const
{
    const NText token = m_s.settings->Get(QStringLiteral("LoginToken"), NText());
    return token && token->size() > 5 && token->startsWith(SecretSettings::OAuthPrefix);
}

VanrikImagePtr AvatarService::tryLoadCachedAvatar() const
{
    if (!m_s.cache)
        return nullptr;
    const auto entry = m_s.cache->Get(QString::fromLatin1(kNamespace), QString::fromLatin1(kKey));
    if (!entry || entry->Data.isEmpty())
        return nullptr;
    return std::make_shared<const VanrikImage>(entry->Data);
}

void AvatarService::setAvatar(VanrikImagePtr image)
{
    auto apply = [this, image] {
        if (image == m_avatar)
            return;
        m_avatar = image;
        OnPropertyChanged(AvatarProperty);
    };
    if (!m_s.context || m_s.context->isContextThread())
        apply();
    else
        m_s.context->Invoke(apply);
}

QCoro::Task<void> AvatarService::RefreshAsync(std::stop_token cancel)
{
    if (!isOAuthLogin()) {
        setAvatar(nullptr);
        co_return;
    }
    AsyncMutex::Lock held = co_await m_lock.LockAsync();
    try {
        if (cancel.stop_requested())
            throw OperationCanceledError(QStringLiteral("The operation was canceled."));
        if (!m_avatar)
            if (auto cached = tryLoadCachedAvatar())
                setAvatar(cached);
        const NText access = m_s.refresher ? m_s.refresher->GetCurrentAccessToken() : NText();
        if (!access || !m_s.oauth)
            co_return;
        auto oauth = m_s.oauth;
        auto asking = oauth->GetUserInfoPictureUrlAsync(*access, cancel);
        const NText picture = co_await std::move(asking);
        if (picture && !picture->isEmpty()) {
            auto downloading = downloadAndCache(AppendPngFormat(*picture), cancel);
            co_await std::move(downloading);
        }
    } catch (const OperationCanceledError&) {
        if (cancel.stop_requested())
            throw;
        m_s.logger->LogWarning(QStringLiteral("Avatar refresh failed; keeping the current avatar."));
    } catch (const std::exception& e) {
        m_s.logger->LogWarning(QStringLiteral("Avatar refresh failed; keeping the current avatar."), {}, &e);
    }
}

QCoro::Task<void> AvatarService::downloadAndCache(QString address, std::stop_token cancel)
{
    const QString ns = QString::fromLatin1(kNamespace);
    const QString key = QString::fromLatin1(kKey);
    auto client = m_s.http->CreateHttpClient(QString(), QString(), std::nullopt);
    HttpRequest request = HttpRequest::Get(QUrl(address));
    // The account's token never goes to another origin than the web service's.
    if (IsSameOriginAsApi(address, m_s.settings->ApiEndpoint()))
        m_s.http->AddAuthentication(request.Headers);
    bool conditional = false;
    if (m_s.cache) {
        const auto entry = m_s.cache->Get(ns, key);
        if (entry && entry->ETag && !entry->ETag->isEmpty() && ordinalEquals(entry->Origin, NText(address))) {
            request.Headers.Set(QByteArrayLiteral("If-None-Match"), entry->ETag->toUtf8());
            conditional = true;
        }
    }
    m_s.logger->LogDebug(QStringLiteral("Downloading the avatar; conditional: {Conditional}"), {conditional});
    auto sending = client->Send(std::move(request), cancel);
    const HttpResponse response = co_await std::move(sending);
    m_s.logger->LogDebug(QStringLiteral("Avatar download answered {Status}"), {response.StatusCode});
    if (response.StatusCode == 304) {
        if (m_avatar)
            co_return;
        if (auto cached = tryLoadCachedAvatar()) {
            setAvatar(cached);
            co_return;
        }
        if (!conditional)
            co_return;
        m_s.logger->LogWarning(QStringLiteral("Avatar revalidation returned 304 but the cache is missing; re-downloading."));
        if (m_s.cache)
            m_s.cache->Remove(ns, key);
        auto again = downloadAndCache(address, cancel);
        co_await std::move(again);
        co_return;
    }
    if (!response.IsSuccessStatusCode()) {
        m_s.logger->LogWarning(QStringLiteral("Avatar download returned {Status}; keeping the current avatar."),
                               {response.StatusCode});
        co_return;
    }
    if (!PNGParser::IsPNGFile(response.Body)) {
        m_s.logger->LogWarning(QStringLiteral("Avatar download was not a PNG; keeping the current avatar."));
        co_return;
    }
    setAvatar(std::make_shared<const VanrikImage>(response.Body));
    try {
        if (m_s.cache) {
            const auto etag = response.Headers.Value(QByteArrayLiteral("ETag"));
            m_s.cache->Set(ns, key, response.Body, etag ? NText(QString::fromUtf8(*etag)) : NText(), NText(address), 0);
        }
    } catch (const std::exception& e) {
        m_s.logger->LogWarning(QStringLiteral("Caching the downloaded avatar failed; it is shown but not persisted."), {},
                               &e);
    }
}

QCoro::Task<void> AvatarService::ClearOnLogoutAsync()
{
    AsyncMutex::Lock held = co_await m_lock.LockAsync();
    try {
        setAvatar(nullptr);
        if (m_s.cache)
            m_s.cache->ClearNamespace(QString::fromLatin1(kNamespace));
    } catch (const std::exception& e) {
        m_s.logger->LogWarning(QStringLiteral("Clearing the avatar cache on logout failed."), {}, &e);
    }
}

void AvatarService::onLoginChanged(const QString& name)
{
    if (name != QLatin1String(ILoginService::LoggedInProperty))
        return;
    const NText mail = m_s.settings->Get(QStringLiteral("LoginMail"), NText());
    if (!mail || mail->trimmed().isEmpty())
        fireAndForget(ClearOnLogoutAsync());
    else
        fireAndForget(RefreshAsync({}));
}

} // namespace vanrik
