#pragma once

#include "utility/NText.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <memory>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace vanrik {

// The help site's REST client: reads a page's raw content, publishes new content and tests the login, with the
// user's Basic credentials. The base address must use https (http only on 127.0.0.1); otherwise nothing is
// sent. Redirects are not followed, so the credentials go to the base address and nowhere else. Neither the
// password nor the header that carries it is ever logged.
class UpdateDocumentation
{
public:
    // The page of the menu outline and the page of the element-type tables.
    static constexpr int kMenuPageId = 65;
    static constexpr int kElementTypesPageId = 147;

    UpdateDocumentation(QString userName, QString password, QUrl baseAddress);
    ~UpdateDocumentation();

    // The page's raw content, or none when the reply has none; a status outside 2xx fails.
    QCoro::Task<NText> LoadOriginalPageContent(int pageId);
    // Replaces the page's content; a status outside 2xx fails.
    QCoro::Task<void> PublishPageContent(QString content, int pageId);
    // (empty text, true) for a 2xx answer, else (the site's message, false).
    QCoro::Task<std::pair<QString, bool>> TestLogin();

    static bool IsAllowedAddress(const QUrl& baseAddress);

private:
    QNetworkRequest request(const QString& path) const;
    QCoro::Task<std::pair<int, QByteArray>> finish(QNetworkReply* reply);

    QString m_userName;
    QString m_password;
    QUrl m_baseAddress;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace vanrik
