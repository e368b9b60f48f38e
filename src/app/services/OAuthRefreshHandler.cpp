#include "app/services/OAuthRefreshHandler.h"

#include "data/service/IOAuthTokenRefresher.h"

namespace vanrik {

namespace {

// The parameter of an "Authorization: Bearer <token>" header; none for another scheme or an empty token.
std::optional<QByteArray> bearerToken(const HttpHeaders& headers)
{
    const auto value = headers.Value(QByteArrayLiteral("Authorization"));
    if (!value)
        return std::nullopt;
    const QByteArray text = value->trimmed();
    const qsizetype space = text.indexOf(' ');
    const QByteArray scheme = space < 0 ? text : text.left(space);
    const QByteArray parameter = space < 0 ? QByteArray() : text.mid(space + 1).trimmed();
    if (scheme != "Bearer" || parameter.isEmpty())
        return std::nullopt;
    return parameter;
}

} // namespace

OAuthRefreshHandler::OAuthRefreshHandler(std::shared_ptr<IOAuthTokenRefresher> refresher,
                                         std::unique_ptr<IHttpHandler> inner)
    : m_refresher(std::move(refresher)), m_inner(std::move(inner))
{
}

std::optional<HttpRequest> OAuthRefreshHandler::TryClone(const HttpRequest& request)
{
    HttpRequest copy;
    copy.Method = request.Method;
    copy.Url = request.Url;
    for (const auto& [name, value] : request.Headers.Entries())
        if (!HttpHeaders::SameName(name, QByteArrayLiteral("Authorization")))
            copy.Headers.Add(name, value);
    if (!request.Content)
        return copy;
    const auto length = request.Content->Length();
    if (!length || *length > kMaxRetryBodyBytes)
        return std::nullopt;
    HttpContent content = HttpContent::FromBytes(request.Content->Bytes());
    content.Headers = request.Content->Headers;
    copy.Content = std::move(content);
    return copy;
}

QCoro::Task<HttpResponseMessage> OAuthRefreshHandler::SendAsync(HttpRequest request, std::stop_token cancel)
{
    const auto failedToken = bearerToken(request.Headers);
    if (!failedToken || !m_refresher) {
        HttpResponseMessage response = co_await m_inner->SendAsync(std::move(request), cancel);
        co_return response;
    }
    std::optional<HttpRequest> copy = TryClone(request);
    HttpResponseMessage response = co_await m_inner->SendAsync(std::move(request), cancel);
    if (response.StatusCode != 401 || !copy)
        co_return response;
    const bool refreshed = co_await m_refresher->TryRefreshAsync(QString::fromUtf8(*failedToken), cancel);
    const NText token = refreshed ? m_refresher->GetCurrentAccessToken() : NText();
    if (!token || token->isEmpty())
        co_return response;
    response = HttpResponseMessage();
    copy->Headers.Set(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token->toUtf8());
    HttpResponseMessage retried = co_await m_inner->SendAsync(std::move(*copy), cancel);
    co_return retried;
}

} // namespace vanrik
