#include "app/services/BrandLauncher.h"

#include "utility/ILogger.h"

#include <QDesktopServices>

namespace vanrik {

BrandLauncher::BrandLauncher(std::shared_ptr<ILogger> logger) : m_logger(logger ? std::move(logger) : nullLogger()) {}

QCoro::Task<void> BrandLauncher::OpenWebsiteStatic(QUrl uri)
{
    if (!QDesktopServices::openUrl(uri))
        m_logger->LogTrace(QStringLiteral("Open website not successful: {Uri}"), {uri.toString(QUrl::FullyEncoded)});
    co_return;
}

} // namespace vanrik
