#pragma once

#include "app/services/BreadcrumbRing.h"
#include "app/services/ICrashReportingClient.h"
#include "utility/IClock.h"
#include "utility/Version.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace vanrik {

class FileLock;
class IHttpService;
class IPolicySettingsService;
class SentryDiagnosticLogger;

// The active crash-reporting client: every captured failure becomes one event (with the newest breadcrumbs)
// in an envelope that is written to the cache folder first and then posted to the endpoint; an envelope is
// deleted once the endpoint took it, so what a crash, a closed program or a missing network kept back is sent
// at the next start. Used on the thread that created it; CaptureException and AddBreadcrumb from any thread.
//
// The run is one session: its start, every failure (the session's update goes in the failure's envelope) and its
// end travel as session items. Each session's last state is kept in the cache folder beside a lock its process holds,
// so a later run tells a session of a run that is over from one of an instance still running: a session that never
// ended, or ended in an unhandled failure, means that run crashed, and the later run closes one that never ended as
// abnormal.
class CrashReportingClient final : public ICrashReportingClient,
                                   public std::enable_shared_from_this<CrashReportingClient>
{
public:
    // The parts of an endpoint "https://<key>@<host>[:port][/<prefix>]/<project>".
    struct Endpoint
    {
        QUrl Ingestion; // https://<host>[:port][/<prefix>]/api/<project>/envelope/
        QString PublicKey;
        // None unless https with a key, a host and a project.
        static std::optional<Endpoint> Parse(const QString& endpoint);
    };

    struct Options
    {
        Endpoint endpoint;
        std::shared_ptr<IHttpService> http;
        QString cacheFolder;
        std::shared_ptr<SentryDiagnosticLogger> diagnostics;
        std::shared_ptr<IClock> clock;
        Version release;
    };

    // Starts sending the envelopes a previous run left in the cache folder.
    static std::shared_ptr<CrashReportingClient> Create(Options options);
    // The client of the installation: active with a valid endpoint unless crash reporting is switched off by
    // policy, else the inactive one (which writes and sends nothing). The endpoint in options is set here.
    static std::shared_ptr<ICrashReportingClient> ForInstallation(const QString& endpoint, bool allowedByPolicy,
                                                                  Options options);
    ~CrashReportingClient() override;

    bool IsEnabled() const override { return true; }
    Guid CaptureException(const std::exception_ptr& failure, bool handled = true) override;
    QString CrashedLastRun() const override { return m_crashedLastRun; }
    void StartSession() override;
    // Status 0 ends the session as exited, any other as abnormal; a session that crashed stays crashed.
    void EndSession(int exitStatus) override;
    void Flush(std::chrono::milliseconds bound) override;
    void AddBreadcrumb(const QString& message, const QMap<QString, QString>& data = {}) noexcept override;

    // Posts every envelope of the cache folder, oldest first; completes when none is left to try. Never fails.
    QCoro::Task<void> SendPending();
    QString CacheFolder() const { return m_options.cacheFolder; }
    // The envelope of one event as it is written and sent.
    QByteArray BuildEnvelope(const Guid& id, const std::exception_ptr& failure, bool handled,
                             const std::string& session = {}) const;

private:
    struct Session
    {
        Guid Id;
        DateTime Started;
        DateTime Updated;
        int Errors = 0;
        QString Status = QStringLiteral("ok");
        bool Init = true;
    };

    explicit CrashReportingClient(Options options);
    // The sessions of runs that are over: whether one crashed, and the closing update of those that never ended.
    void readPreviousSessions();
    // The session item of the state; marks the first one as the start. The current session's state is kept on disk.
    std::string sessionItem(Session& session);
    void saveSession(const Session& session) const;
    QString sessionPath(const Guid& id, const char* suffix) const;
    bool writeEnvelope(const Guid& id, const QByteArray& envelope);
    void scheduleSend();
    QCoro::Task<void> sendPendingLoop(std::shared_ptr<CrashReportingClient> self);
    QCoro::Task<bool> sendFile(QString path);

    Options m_options;
    BreadcrumbRing m_breadcrumbs;
    // Lives on the creating thread: sends started from other threads are queued to it.
    QObject m_anchor;
    bool m_sending = false;
    bool m_sendAgain = false;
    std::mutex m_sessionMutex;
    std::optional<Session> m_session;
    // Held while this process runs: others see that its session is not over.
    std::unique_ptr<FileLock> m_sessionLock;
    QString m_crashedLastRun = QStringLiteral("no");
};

} // namespace vanrik
