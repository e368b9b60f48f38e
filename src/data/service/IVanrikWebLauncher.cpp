#include "data/service/IVanrikWebLauncher.h"

#include <QStringList>

namespace vanrik {

QCoro::Task<void> IVanrikWebLauncher::OpenMail(QString address, NText subject, NText body)
{
    co_await OpenWebsiteStatic(MailUri(address, subject, body));
}

QCoro::Task<bool> IVanrikWebLauncher::OpenWithDefaultApplication(QString)
{
    co_return false;
}

QUrl IVanrikWebLauncher::MailUri(const QString& address, const NText& subject, const NText& body)
{
    QStringList query;
    if (subject)
        query << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(*subject));
    if (body)
        query << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(*body));
    QString text = QStringLiteral("mailto:") + address;
    if (!query.isEmpty())
        text += u'?' + query.join(u'&');
    return QUrl(text, QUrl::StrictMode);
}

} // namespace vanrik
