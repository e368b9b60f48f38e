#pragma once

#include "webview/WebHostVariant.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <functional>
#include <memory>

class QWebEngineUrlRequestJob;

namespace vanrik {

class ILogger;
struct WebResourceResponse;

namespace api {
class VanrikApi;
}

// Answers every request of the web client's own scheme in the process: the client's files from the program
// folder, page names with the start page, "/api/" with the local web API (only for the client's own pages),
// anything else with a refusal.
class WebClientSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static constexpr char kScheme[] = "vanrik-webclient";

    // How one request is answered.
    struct Route
    {
        enum class Kind { File, Api, PassThrough, Refuse };
        Kind kind = Kind::Refuse;
        QString filePath;    // File: the file inside the client folder
        QString requestPath; // File: the path that chose the content type
    };

    explicit WebClientSchemeHandler(QString root, QObject* parent = nullptr);

    // "vanrik-webclient://app": scheme and host, no trailing "/".
    static QString ClientOrigin();
    // The answer that carries a failed API request's reason to the page: {"vanrikApiError": reason}.
    static QByteArray FailureBody(const QString& reason);
    // The loopback address where a developer runs the web client from its sources.
    static QString DevelopmentServer();
    // The five files always served from the client folder.
    static const QStringList& FixedClientFiles();
    static bool IsPageName(WebHostVariant variant, const QString& path);
    // The addresses a host lets through to the network (the development server only with developer tools on).
    static QStringList LetThrough(WebHostVariant variant, bool developerTools, const QString& helpSite);
    static Route RouteRequest(WebHostVariant variant, const QUrl& url, const QString& root,
                              const QStringList& letThrough);
    // Only the client's own pages (and, with developer tools on, the development server) may call the API.
    static bool IsAllowedInitiator(const QUrl& initiator, bool developerTools);

    // The API of the open project; the handler keeps no project alive.
    void SetApi(std::weak_ptr<api::VanrikApi> api) { m_api = std::move(api); }
    void SetLogger(std::shared_ptr<ILogger> logger);
    void SetDeveloperTools(std::function<bool()> enabled) { m_developerTools = std::move(enabled); }
    const QString& Root() const noexcept { return m_root; }

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QString m_root;
    std::weak_ptr<api::VanrikApi> m_api;
    std::shared_ptr<ILogger> m_logger;
    std::function<bool()> m_developerTools;
};

} // namespace vanrik
