#pragma once

#include "app/services/oauth/OidcClient.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace vanrik {

class CallbackPipeServer;
class CallbackSlot;
class IDelay;
class ILogger;
class IPolicySettingsService;
class IVanrikWebLauncher;
class LoopbackCallbackListener;

// The browser step of one account login: picks the redirect channel (a loopback listener on a random port, or
// the URI scheme with the local callback socket), opens the browser and waits at most five minutes for the
// redirect.
class OAuthLoginFlow final : public IOidcBrowser
{
public:
    static constexpr int kPortAttempts = 10;
    static constexpr quint16 kFirstPort = 49152;
    static constexpr quint16 kLastPort = 65534;
    static constexpr std::chrono::minutes kTimeout{5};

    // Draws the port of one listener attempt.
    using PortPicker = std::function<quint16()>;

    struct Options
    {
        std::shared_ptr<IDelay> delay;        // the five-minute limit; real timers when none
        PortPicker pickPort;                  // uniform over the dynamic ports when none
        std::function<void()> bringToFront;   // raises the main window when none
    };

    OAuthLoginFlow(std::shared_ptr<IVanrikWebLauncher> launcher, std::shared_ptr<ILogger> logger,
                   std::shared_ptr<IPolicySettingsService> policies, Options options = {});
    ~OAuthLoginFlow() override;

    // Starts the loopback listener unless the policy or ten taken ports say otherwise; the redirect address.
    QString PrepareRedirectUri();
    QString RedirectUri() const { return m_redirectUri; }
    bool HasListener() const { return m_listener != nullptr; }

    QCoro::Task<BrowserResult> InvokeAsync(BrowserOptions options, std::stop_token cancel) override;

    // Answers the browser's waiting callback request (loopback only): the success page when the sign-in
    // succeeded, else a short failure page.
    void CompleteBrowserAnswer(bool succeeded);
    // Closes the listener and the callback socket; once.
    void Dispose();

    static BrowserResultType CancelledOrTimedOut(const std::stop_token& caller);

private:
    void ListenOnNamedPipeAsync();
    void BringAppToForeground();

    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IPolicySettingsService> m_policies;
    Options m_options;
    std::shared_ptr<CallbackSlot> m_pipeResult;
    std::unique_ptr<LoopbackCallbackListener> m_listener;
    std::unique_ptr<CallbackPipeServer> m_pipe;
    QString m_redirectUri;
    bool m_disposed = false;
};

} // namespace vanrik
