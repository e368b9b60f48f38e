#include "webview/WebClientRequestInterceptor.h"

#include "webview/WebClientSchemeHandler.h"

namespace vanrik {

WebClientRequestInterceptor::WebClientRequestInterceptor(WebHostVariant variant, std::function<bool()> developerTools,
                                                         QString helpSite, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_variant(variant), m_developerTools(std::move(developerTools)),
      m_helpSite(std::move(helpSite))
{
}

bool WebClientRequestInterceptor::Allows(WebHostVariant variant, const QUrl& url, bool developerTools,
                                         const QString& helpSite)
{
    const QString scheme = url.scheme().toLower();
    // Inline content never leaves the process.
    if (scheme == QLatin1String(WebClientSchemeHandler::kScheme) || scheme == u"data" || scheme == u"blob" ||
        scheme == u"about")
        return true;
    const QString address = url.toString(QUrl::FullyEncoded);
    for (const QString& allowed : WebClientSchemeHandler::LetThrough(variant, developerTools, helpSite))
        if (address.startsWith(allowed, Qt::CaseInsensitive))
            return true;
    return false;
}

void WebClientRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const bool developerTools = m_developerTools && m_developerTools();
    if (!Allows(m_variant, info.requestUrl(), developerTools, m_helpSite))
        info.block(true);
}

} // namespace vanrik
