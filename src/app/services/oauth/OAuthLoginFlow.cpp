#include "app/services/oauth/OAuthLoginFlow.h"

#include "app/App.h"
#include "app/services/oauth/CallbackPipeServer.h"
#include "app/services/oauth/CallbackSlot.h"
#include "app/services/oauth/LoopbackCallbackListener.h"
#include "app/services/oauth/OAuthConstants.h"
#include "app/windows/MainWindow.h"
#include "app/windows/WindowExtensions.h"
#include "data/service/IVanrikWebLauncher.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace vanrik {

namespace {

// Ends the wait once the limit has passed, unless the wait ended first (then `done` stops the timer).
QCoro::Task<void> limitWait(std::shared_ptr<IDelay> delay, std::stop_source wait, std::stop_token done)
{
    try {
        co_await delay->delay(OAuthLoginFlow::kTimeout, done);
        wait.request_stop();
    } catch (...) {
    }
}

} // namespace

OAuthLoginFlow::OAuthLoginFlow(std::shared_ptr<IVanrikWebLauncher> launcher, std::shared_ptr<ILogger> logger,
                               std::shared_ptr<IPolicySettingsService> policies, Options options)
    : m_launcher(std::move(launcher)), m_logger(logger ? std::move(logger) : nullLogger()),
      m_policies(std::move(policies)), m_options(std::move(options)), m_pipeResult(std::make_shared<CallbackSlot>()),
      m_redirectUri(OAuthConstants::CustomSchemeRedirectUri)
{
    if (!m_options.delay)
        m_options.delay = realDelay();
    if (!m_options.pickPort)
        m_options.pickPort = [] { return quint16(QRandomGenerator::global()->bounded(int(kFirstPort), int(kLastPort) + 1)); };
}

OAuthLoginFlow::~OAuthLoginFlow()
{
    Dispose();
}

void OAuthLoginFlow::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_listener.reset();
    m_pipe.reset();
}

QString OAuthLoginFlow::PrepareRedirectUri()
{
    if (m_policies && m_policies->PreferCustomUriSchemeForOAuth()) {
        m_logger->LogInformation(QStringLiteral("Policy prefers the custom URI scheme for OAuth; skipping loopback listener."));
        m_redirectUri = OAuthConstants::CustomSchemeRedirectUri;
        return m_redirectUri;
    }
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const quint16 port = m_options.pickPort();
        auto listener = std::make_unique<LoopbackCallbackListener>();
        if (listener->Start(port)) {
            m_listener = std::move(listener);
            m_logger->LogInformation(QStringLiteral("OAuth callback listener bound to port {Port}."), {int(port)});
            m_redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(port) + OAuthConstants::CallbackPath;
            return m_redirectUri;
        }
        m_logger->LogDebug(QStringLiteral("Port {Port} unavailable: {Message}"), {int(port), listener->Error()});
    }
    m_logger->LogInformation(QStringLiteral("HttpListener unavailable; using URI scheme as OAuth redirect."));
    m_redirectUri = OAuthConstants::CustomSchemeRedirectUri;
    return m_redirectUri;
}

BrowserResultType OAuthLoginFlow::CancelledOrTimedOut(const std::stop_token& caller)
{
    return caller.stop_requested() ? BrowserResultType::UserCancel : BrowserResultType::Timeout;
}

QCoro::Task<BrowserResult> OAuthLoginFlow::InvokeAsync(BrowserOptions options, std::stop_token cancel)
{
    std::stop_source linked;
    std::stop_callback link(cancel, [linked]() mutable { linked.request_stop(); });
    std::stop_source timerDone;
    fireAndForget(limitWait(m_options.delay, linked, timerDone.get_token()));
    struct StopTimer
    {
        std::stop_source& source;
        ~StopTimer() { source.request_stop(); }
    } stopTimer{timerDone};

    try {
        if (m_listener) {
            // The callback must carry the state this login's start address sent.
            const QUrlQuery start(options.StartUrl);
            const QString name = QStringLiteral("state");
            m_listener->ExpectState(start.hasQueryItem(name) ? NText(start.queryItemValue(name, QUrl::FullyDecoded))
                                                             : std::nullopt);
        } else {
            ListenOnNamedPipeAsync();
        }
        co_await m_launcher->OpenWebsiteStatic(options.StartUrl);

        if (!m_listener) {
            try {
                const QUrl address = co_await m_pipeResult->WaitAsync(linked.get_token());
                m_logger->LogDebug(QStringLiteral("OAuth callback received via URI scheme (fallback)."));
                BringAppToForeground();
                co_return BrowserResult{BrowserResultType::Success, address.toString(QUrl::FullyEncoded), QString()};
            } catch (const OperationCanceledError&) {
                co_return BrowserResult{CancelledOrTimedOut(cancel), QString(), QString()};
            }
        }
        try {
            const QUrl address = co_await m_listener->AcceptCallbackAsync(linked.get_token());
            m_logger->LogDebug(QStringLiteral("OAuth callback received via HttpListener."));
            BringAppToForeground();
            co_return BrowserResult{BrowserResultType::Success, address.toString(QUrl::FullyEncoded), QString()};
        } catch (const OperationCanceledError&) {
            co_return BrowserResult{CancelledOrTimedOut(cancel), QString(), QString()};
        }
    } catch (const OperationCanceledError&) {
        co_return BrowserResult{BrowserResultType::UserCancel, QString(), QString()};
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("OAuth browser callback error."), {}, &e);
        const auto* known = dynamic_cast<const VanrikError*>(&e);
        co_return BrowserResult{BrowserResultType::UnknownError, QString(),
                                known ? known->message() : QString::fromUtf8(e.what())};
    }
}

void OAuthLoginFlow::ListenOnNamedPipeAsync()
{
    try {
        m_pipe = CallbackPipeServer::CreateCurrentUserPipeServer();
    } catch (const std::exception& e) {
        m_logger->LogWarning(
            QStringLiteral("OAuth named-pipe server could not be created; URI-scheme callback cannot be received."), {}, &e);
        m_pipeResult->Fail(std::current_exception());
        return;
    }
    std::weak_ptr<CallbackSlot> result = m_pipeResult;
    std::shared_ptr<ILogger> logger = m_logger;
    auto fail = [result, logger](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            logger->LogWarning(QStringLiteral("OAuth named-pipe listener failed while awaiting the callback."), {}, &e);
        }
        if (auto slot = result.lock())
            slot->Fail(failure);
    };
    m_pipe->AcceptOneLine(
        [result, logger, fail](QString line) {
            const QUrl address(line, QUrl::StrictMode);
            if (!address.isValid() || address.isRelative()) {
                fail(std::make_exception_ptr(FormatError(QStringLiteral("The login callback is not an address."))));
                return;
            }
            logger->LogDebug(QStringLiteral("OAuth callback received via named pipe."));
            if (auto slot = result.lock())
                slot->Complete(address);
        },
        fail);
}

void OAuthLoginFlow::CompleteBrowserAnswer(bool succeeded)
{
    if (!m_listener)
        return;
    if (succeeded)
        m_listener->SendSuccessPage();
    else
        m_listener->SendFailurePage();
}

void OAuthLoginFlow::BringAppToForeground()
{
    // Best effort: a compositor may refuse to raise a window the user did not click.
    if (m_options.bringToFront) {
        m_options.bringToFront();
        return;
    }
    if (App* app = App::Current(); app && app->GetMainWindow())
        WindowExtensions::BringToForeground(app->GetMainWindow());
}

} // namespace vanrik
