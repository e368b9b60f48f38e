#pragma once

#include "app/controls/WebViewPermissionRequest.h"
#include "utility/Signal.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace vanrik {

// The embedded browser that shows the system's own web pages, seen by the controls that host it: the page
// posts text messages, the host posts JSON messages back, and the page may ask for permissions.
class IVanrikWebView
{
public:
    virtual ~IVanrikWebView() = default;

    // The widget to place in the host's layout.
    virtual QWidget* Widget() = 0;
    // True once setting up the browser failed; hosts post nothing then.
    virtual bool WebViewCrashed() const = 0;
    // Whether the browser is ready to take messages; posts before that are dropped.
    virtual bool HasCore() const = 0;
    virtual void Navigate(const QUrl& url) = 0;
    // Shows an HTML text of the system's own as the page. By default as a data address.
    virtual void NavigateToString(const QString& html)
    {
        Navigate(QUrl(QStringLiteral("data:text/html;charset=utf-8;base64,") + QString::fromLatin1(html.toUtf8().toBase64())));
    }
    // Posts a JSON text to the page; fails with an exception when the browser refuses it.
    virtual void PostWebMessageAsJson(const QString& json) = 0;
    // Reloads the current page once it has reported its document; a view without such a page does nothing.
    virtual void Refresh() {}

    // The page's message, as the text it posted.
    Signal<const QString&> WebMessageReceived;
    Signal<WebViewPermissionRequest&> PermissionRequested;
};

} // namespace vanrik
