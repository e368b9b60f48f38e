#include "app/devtools/UpdateDocumentation.h"

#include "data/json/JsonDocument.h"
#include "data/json/WebFeedContracts.h"
#include "data/service/IHttpService.h"
#include "utility/Errors.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vanrik {

namespace {

class SystemProxyFactory final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

bool isLoopback(const QUrl& url) { return url.host() == u"127.0.0.1"; }

bool isSuccess(int status) { return status >= 200 && status <= 299; }

} // namespace

UpdateDocumentation::UpdateDocumentation(QString userName, QString password, QUrl baseAddress)
    : m_userName(std::move(userName)), m_password(std::move(password)), m_baseAddress(std::move(baseAddress)),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    m_network->setAutoDeleteReplies(false);
    if (isLoopback(m_baseAddress))
        m_network->setProxy(QNetworkProxy::NoProxy);
    else
        m_network->setProxyFactory(new SystemProxyFactory);
}

UpdateDocumentation::~UpdateDocumentation() = default;

bool UpdateDocumentation::IsAllowedAddress(const QUrl& baseAddress)
{
    if (!baseAddress.isValid() || baseAddress.host().isEmpty() || !baseAddress.userInfo().isEmpty())
        return false;
    return baseAddress.scheme() == u"https" || (baseAddress.scheme() == u"http" && isLoopback(baseAddress));
}

QNetworkRequest UpdateDocumentation::request(const QString& path) const
{
    if (!IsAllowedAddress(m_baseAddress))
        throw InvalidOperationError(QStringLiteral("The help site's address must use https; nothing was sent."));
    QUrl base = m_baseAddress;
    if (!base.path().endsWith(u'/'))
        base.setPath(base.path() + u'/');
    QNetworkRequest r(base.resolved(QUrl(path)));
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setTransferTimeout(60000);
    r.setRawHeader("Authorization", "Basic " + (m_userName + u':' + m_password).toUtf8().toBase64());
    return r;
}

QCoro::Task<std::pair<int, QByteArray>> UpdateDocumentation::finish(QNetworkReply* replyPointer)
{
    std::unique_ptr<QNetworkReply> reply(replyPointer);
    co_await qCoro(reply.get()).waitForFinished();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpRequestError(reply->errorString());
    co_return std::pair{status.toInt(), reply->readAll()};
}

QCoro::Task<NText> UpdateDocumentation::LoadOriginalPageContent(int pageId)
{
    const QNetworkRequest r = request(QStringLiteral("wp-json/wp/v2/pages/%1?context=edit").arg(pageId));
    auto answer = finish(m_network->get(r));
    const auto [status, body] = co_await std::move(answer);
    if (!isSuccess(status))
        throw HttpRequestError(QStringLiteral("Response status code does not indicate success: %1.").arg(status));
    const auto page = WebFeedContracts::ReadWordPressPostResponse(JsonDocument::parse(QByteArrayView(body)).root());
    if (!page || !page->Content)
        co_return std::nullopt;
    co_return page->Content->RawContent;
}

QCoro::Task<void> UpdateDocumentation::PublishPageContent(QString content, int pageId)
{
    const QNetworkRequest r = request(QStringLiteral("wp-json/wp/v2/pages/%1").arg(pageId));
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"content\""));
    part.setBody(content.toUtf8());
    form->append(part);
    QNetworkReply* reply = m_network->post(r, form);
    form->setParent(reply);
    auto answer = finish(reply);
    const auto [status, body] = co_await std::move(answer);
    if (!isSuccess(status))
        throw HttpRequestError(QStringLiteral("Response status code does not indicate success: %1.").arg(status));
}

QCoro::Task<std::pair<QString, bool>> UpdateDocumentation::TestLogin()
{
    const QNetworkRequest r = request(QStringLiteral("wp-json/wp/v2/users/me"));
    auto answer = finish(m_network->get(r));
    const auto [status, body] = co_await std::move(answer);
    if (isSuccess(status))
        co_return std::pair{QString(), true};
    QString message;
    try {
        if (const auto error = WebFeedContracts::ReadProfileErrorResponseMessage(JsonDocument::parse(QByteArrayView(body)).root()))
            message = error->Message.value_or(QString());
    } catch (const VanrikError&) {
        // A reply that is no error object leaves the message empty.
    }
    co_return std::pair{message, false};
}

} // namespace vanrik
