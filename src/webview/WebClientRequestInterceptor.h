#pragma once

#include "webview/WebHostVariant.h"

#include <QWebEngineUrlRequestInterceptor>
#include <functional>

namespace vanrik {

// Keeps a host's pages off the network: only the web client's own scheme, inline data and the addresses the host
// lets through are loaded.
class WebClientRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    WebClientRequestInterceptor(WebHostVariant variant, std::function<bool()> developerTools, QString helpSite,
                                QObject* parent = nullptr);

    static bool Allows(WebHostVariant variant, const QUrl& url, bool developerTools, const QString& helpSite);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    WebHostVariant m_variant;
    std::function<bool()> m_developerTools;
    QString m_helpSite;
};

} // namespace vanrik
