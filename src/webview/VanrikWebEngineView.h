#pragma once

#include "app/controls/IVanrikWebView.h"
#include "webview/WebChannelBridge.h"
#include "webview/WebHostVariant.h"

#include <functional>
#include <memory>

#include <QPointer>
#include <QWebEngineView>

namespace vanrik {

class ILogger;

namespace api {
class VanrikApi;
}

// The embedded browser on the Qt web engine: messages travel through a web channel, permission requests go
// to the host's handlers, and the web client is served under its own secure scheme.
class VanrikWebEngineView final : public IVanrikWebView
{
public:
    explicit VanrikWebEngineView(WebHostVariant variant = WebHostVariant::Hosted);
    ~VanrikWebEngineView() override;

    QWidget* Widget() override;
    bool WebViewCrashed() const override { return m_crashed; }
    bool HasCore() const override { return m_view != nullptr; }
    void Navigate(const QUrl& url) override;
    void NavigateToString(const QString& html) override;
    void PostWebMessageAsJson(const QString& json) override;

    // Registers the web client's scheme (before the application object exists) and makes every host use this
    // browser.
    static void RegisterSchemes();
    static void InstallFactory();
    QWebEngineView* View() const { return m_view; }
    // The current page has reported "domloaded" and has not been reloaded since.
    bool DomLoaded() const noexcept { return m_domLoaded; }
    // Reloads the page; nothing while crashed, hidden or before the page reported its document, so repeated
    // refreshes before the reloaded page reports reload once.
    void Refresh() override;

private:
    QPointer<QWebEngineView> m_view;
    QPointer<WebChannelBridge> m_bridge;
    bool m_crashed = false;
    bool m_domLoaded = false;
    std::shared_ptr<ILogger> m_logger;
    // The local web API that answers this page's requests; kept for the view's life.
    std::shared_ptr<api::VanrikApi> m_api;
};

} // namespace vanrik
