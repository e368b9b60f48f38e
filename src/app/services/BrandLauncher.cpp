#include "app/services/BrandLauncher.h"

#include "utility/Errors.h"
#include "utility/ILogger.h"
#include "utility/WebAddress.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace vanrik {

BrandLauncher::BrandLauncher(std::shared_ptr<ILogger> logger, Opener open)
    : m_logger(logger ? std::move(logger) : nullLogger()), m_open(std::move(open))
{
}

BrandLauncher::Opener BrandLauncher::DesktopOpener()
{
    return [](const QUrl& uri) { return QDesktopServices::openUrl(uri); };
}

bool BrandLauncher::IsOpenableScheme(const QUrl& uri)
{
    const QString scheme = uri.scheme().toLower();
    return uri.isValid()
           && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http") || scheme == QStringLiteral("mailto"));
}

QString BrandLauncher::TraceForm(const QUrl& uri)
{
    return uri.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
}

QCoro::Task<void> BrandLauncher::OpenWebsiteStatic(QUrl uri)
{
    if (!IsOpenableScheme(uri)) {
        // Only the scheme: the rest of a refused address is not ours to keep.
        m_logger->LogWarning(QStringLiteral("Refused to open an address of the scheme '{Scheme}'."), {uri.scheme()});
        co_return;
    }
    // A page or a received text may name the address: a mail keeps only the fields of the message.
    uri = WebAddress::WithMailFieldsOnly(uri);
    if (!m_open(uri))
        m_logger->LogTrace(QStringLiteral("Open website not successful: {Uri}"), {TraceForm(uri)});
}

QCoro::Task<bool> BrandLauncher::OpenWithDefaultApplication(QString path)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw FileNotFoundError(QStringLiteral("The system cannot find the file specified. (%1)").arg(path));
    if (!file.isFile())
        co_return false;
    co_return m_open(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace vanrik
