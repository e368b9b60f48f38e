#include "app/services/CrashReportingClient.h"

#include "app/services/IServiceProvider.h"
#include "app/services/InactiveCrashReportingClient.h"
#include "app/services/SentryDiagnosticLogger.h"
#include "data/service/IHttpService.h"
#include "platform/FileLock.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QTimeZone>
#include <QTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <algorithm>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace vanrik {

namespace {

const QString kEnvelopeSuffix = QStringLiteral(".envelope");

double unixSeconds(const DateTime& utc)
{
    return double(utc.ticks() - DateTime::UnixEpochTicks) / double(DateTime::TicksPerSecond);
}

// RFC 3339 in UTC, as session times are given.
std::string isoTime(const DateTime& utc)
{
    return QDateTime::fromMSecsSinceEpoch((utc.ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond,
                                          QTimeZone::utc())
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

std::optional<DateTime> fromIsoTime(const std::string& text)
{
    const QDateTime parsed = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return DateTime::fromUnixMilliseconds(parsed.toMSecsSinceEpoch());
}

// One item of an envelope: its header line and its payload line.
std::string envelopeItem(const char* type, const std::string& payload)
{
    const nlohmann::json item = {{"type", type}, {"length", payload.size()}};
    return item.dump() + "\n" + payload + "\n";
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The failure's run-time type and message.
std::pair<QString, QString> describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VanrikError& e) {
        return {serviceTypeName(typeid(e)), e.message()};
    } catch (const std::exception& e) {
        return {serviceTypeName(typeid(e)), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("unknown"), QString()};
    }
}

} // namespace

std::optional<CrashReportingClient::Endpoint> CrashReportingClient::Endpoint::Parse(const QString& endpoint)
{
    const QUrl url(endpoint.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QStringLiteral("https") || url.host().isEmpty() ||
        url.userName().isEmpty())
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString project = path.mid(slash + 1);
    if (project.isEmpty())
        return std::nullopt;
    QUrl ingestion;
    ingestion.setScheme(QStringLiteral("https"));
    ingestion.setHost(url.host());
    ingestion.setPort(url.port());
    ingestion.setPath(path.left(slash) + QStringLiteral("/api/") + project + QStringLiteral("/envelope/"));
    return Endpoint{ingestion, url.userName()};
}

std::shared_ptr<CrashReportingClient> CrashReportingClient::Create(Options options)
{
    std::shared_ptr<CrashReportingClient> client(new CrashReportingClient(std::move(options)));
    client->readPreviousSessions();
    client->scheduleSend();
    return client;
}

std::shared_ptr<ICrashReportingClient> CrashReportingClient::ForInstallation(const QString& endpoint,
                                                                          bool allowedByPolicy, Options options)
{
    const auto parsed = Endpoint::Parse(endpoint);
    if (!parsed || !allowedByPolicy)
        return std::make_shared<InactiveCrashReportingClient>();
    options.endpoint = *parsed;
    return Create(std::move(options));
}

CrashReportingClient::CrashReportingClient(Options options)
    : m_options(std::move(options)), m_breadcrumbs(m_options.clock)
{
    if (!m_options.clock)
        m_options.clock = systemClock();
}

CrashReportingClient::~CrashReportingClient() = default;

void CrashReportingClient::AddBreadcrumb(const QString& message, const QMap<QString, QString>& data) noexcept
{
    m_breadcrumbs.Add(message, data);
}

QByteArray CrashReportingClient::BuildEnvelope(const Guid& id, const std::exception_ptr& failure, bool handled,
                                               const std::string& session) const
{
    const auto [type, message] = describe(failure);
    nlohmann::json crumbs = nlohmann::json::array();
    for (const Breadcrumb& b : m_breadcrumbs.Snapshot()) {
        nlohmann::json crumb = {{"timestamp", unixSeconds(b.Timestamp)}, {"message", utf8(b.Message)}};
        if (!b.Data.isEmpty()) {
            nlohmann::json data = nlohmann::json::object();
            for (auto it = b.Data.begin(); it != b.Data.end(); ++it)
                data[utf8(it.key())] = utf8(it.value());
            crumb["data"] = std::move(data);
        }
        crumbs.push_back(std::move(crumb));
    }
    const nlohmann::json event = {
        {"event_id", utf8(id.toStringN())},
        {"timestamp", unixSeconds(m_options.clock->utcNow())},
        {"platform", "native"},
        {"level", handled ? "error" : "fatal"},
        {"release", utf8(m_options.release.toString(4))},
        {"dist", "unpackaged"},
        {"environment", "production"},
        {"contexts", {{"os", {{"name", utf8(QSysInfo::kernelType())}, {"version", utf8(QSysInfo::kernelVersion())}}}}},
        {"exception",
         {{"values",
           nlohmann::json::array({{{"type", utf8(type)},
                                   {"value", utf8(message)},
                                   {"mechanism",
                                    {{"type", handled ? "generic" : "Application.UnhandledException"},
                                     {"handled", handled}}}}})}}},
        {"breadcrumbs", {{"values", std::move(crumbs)}}},
    };
    const std::string payload = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const nlohmann::json header = {{"event_id", utf8(id.toStringN())}};
    const nlohmann::json item = {{"type", "event"}, {"length", payload.size()}, {"content_type", "application/json"}};
    std::string envelope = header.dump() + "\n" + item.dump() + "\n" + payload + "\n";
    if (!session.empty())
        envelope += envelopeItem("session", session);
    return QByteArray::fromStdString(envelope);
}

QString CrashReportingClient::sessionPath(const Guid& id, const char* suffix) const
{
    return QDir(m_options.cacheFolder).filePath(QStringLiteral("session-") + id.toStringN() + QLatin1String(suffix));
}

void CrashReportingClient::readPreviousSessions()
{
    const QDir folder(m_options.cacheFolder);
    for (const QString& name : folder.entryList({QStringLiteral("session-*.json")}, QDir::Files)) {
        const std::optional<Guid> id = Guid::tryParse(name.mid(8, 32));
        if (!id || name.size() != 8 + 32 + 5)
            continue;
        // A lock another process holds is the session of an instance that still runs.
        std::unique_ptr<FileLock> lock;
        try {
            lock = FileLock::TryLock(sessionPath(*id, ".lock"));
        } catch (const std::exception&) {
        }
        if (!lock)
            continue;
        QFile file(sessionPath(*id, ".json"));
        // The cache folder is the user's own; what it holds is still read with care.
        const nlohmann::json record =
            file.open(QIODevice::ReadOnly) ? nlohmann::json::parse(file.read(64 * 1024).toStdString(), nullptr, false)
                                           : nlohmann::json();
        file.close();
        const auto text = [&record](const char* key) {
            return record.is_object() && record.contains(key) && record[key].is_string() ? record[key].get<std::string>()
                                                                                          : std::string();
        };
        const std::string status = text("status");
        if (status != "exited" && status != "abnormal")
            m_crashedLastRun = QStringLiteral("yes");
        const std::optional<DateTime> started = fromIsoTime(text("started"));
        const std::optional<DateTime> updated = fromIsoTime(text("timestamp"));
        if (status == "ok" && started && updated) {
            // The run ended without ending its session: it is closed as abnormal, at the time it was last heard of.
            Session previous{*id, *started, *updated, 0, QStringLiteral("abnormal"), false};
            if (record.contains("errors") && record["errors"].is_number_integer())
                previous.Errors = record["errors"].get<int>();
            const std::string item = sessionItem(previous);
            writeEnvelope(Guid::newGuid(), QByteArray::fromStdString("{}\n" + envelopeItem("session", item)));
        }
        QFile::remove(sessionPath(*id, ".json"));
        QFile::remove(sessionPath(*id, ".lock"));
    }
}

std::string CrashReportingClient::sessionItem(Session& session)
{
    const double duration = double(session.Updated.ticks() - session.Started.ticks()) / double(DateTime::TicksPerSecond);
    const nlohmann::json item = {
        {"sid", utf8(session.Id.toString())},
        {"init", session.Init},
        {"started", isoTime(session.Started)},
        {"timestamp", isoTime(session.Updated)},
        {"status", utf8(session.Status)},
        {"errors", session.Errors},
        {"duration", duration},
        {"attrs", {{"release", utf8(m_options.release.toString(4))}, {"environment", "production"}}},
    };
    session.Init = false;
    if (m_session && session.Id == m_session->Id)
        saveSession(session);
    return item.dump();
}

void CrashReportingClient::saveSession(const Session& session) const
{
    const nlohmann::json record = {{"sid", utf8(session.Id.toString())},
                                   {"started", isoTime(session.Started)},
                                   {"timestamp", isoTime(session.Updated)},
                                   {"status", utf8(session.Status)},
                                   {"errors", session.Errors}};
    QDir().mkpath(m_options.cacheFolder);
    QSaveFile file(sessionPath(session.Id, ".json"));
    const QByteArray bytes = QByteArray::fromStdString(record.dump());
    if ((!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) && m_options.diagnostics)
        m_options.diagnostics->Log(CrashReportingLevel::Warning, QStringLiteral("The session could not be kept: {0}"), nullptr,
                                   {file.errorString()});
}

bool CrashReportingClient::writeEnvelope(const Guid& id, const QByteArray& envelope)
{
    QDir().mkpath(m_options.cacheFolder);
    QSaveFile file(QDir(m_options.cacheFolder).filePath(id.toStringN() + kEnvelopeSuffix));
    if (!file.open(QIODevice::WriteOnly) || file.write(envelope) != envelope.size() || !file.commit()) {
        if (m_options.diagnostics)
            m_options.diagnostics->Log(CrashReportingLevel::Error, QStringLiteral("Envelope {0} could not be cached: {1}"),
                                       nullptr, {id.toStringN(), file.errorString()});
        return false;
    }
    return true;
}

void CrashReportingClient::StartSession()
{
    std::string item;
    {
        std::lock_guard lock(m_sessionMutex);
        if (m_session)
            return;
        const DateTime now = m_options.clock->utcNow();
        m_session = Session{Guid::newGuid(), now, now};
        QDir().mkpath(m_options.cacheFolder);
        try {
            m_sessionLock = FileLock::TryLock(sessionPath(m_session->Id, ".lock"));
        } catch (const std::exception& e) {
            if (m_options.diagnostics)
                m_options.diagnostics->Log(CrashReportingLevel::Warning, QStringLiteral("The session cannot be locked."), &e);
        }
        item = sessionItem(*m_session);
    }
    if (writeEnvelope(Guid::newGuid(), QByteArray::fromStdString("{}\n" + envelopeItem("session", item))))
        scheduleSend();
}

void CrashReportingClient::EndSession(int exitStatus)
{
    std::string item;
    {
        std::lock_guard lock(m_sessionMutex);
        if (!m_session || m_session->Status != u"ok")
            return;
        m_session->Status = exitStatus == 0 ? QStringLiteral("exited") : QStringLiteral("abnormal");
        m_session->Updated = m_options.clock->utcNow();
        item = sessionItem(*m_session);
    }
    if (writeEnvelope(Guid::newGuid(), QByteArray::fromStdString("{}\n" + envelopeItem("session", item))))
        scheduleSend();
}

void CrashReportingClient::Flush(std::chrono::milliseconds bound)
{
    // The process is ending and its event loop is over: a loop of its own sends, for a bounded time. What does not
    // go out stays in the cache folder for the next start.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_sending && QDir(m_options.cacheFolder).entryList({QStringLiteral("*") + kEnvelopeSuffix}, QDir::Files).isEmpty())
            loop.quit();
    });
    deadline.start(bound);
    poll.start(20);
    fireAndForget(SendPending());
    loop.exec();
}

Guid CrashReportingClient::CaptureException(const std::exception_ptr& failure, bool handled)
{
    if (!failure)
        return Guid::empty();
    const Guid id = Guid::newGuid();
    try {
        // The session learns of the failure in the same envelope; an unhandled one ends the run.
        std::string session;
        {
            std::lock_guard lock(m_sessionMutex);
            if (m_session && m_session->Status == u"ok") {
                ++m_session->Errors;
                if (!handled)
                    m_session->Status = QStringLiteral("crashed");
                m_session->Updated = m_options.clock->utcNow();
                session = sessionItem(*m_session);
            }
        }
        const QByteArray envelope = BuildEnvelope(id, failure, handled, session);
        // On disk before anything goes out: a process that ends now still reports at the next start.
        if (!writeEnvelope(id, envelope))
            return Guid::empty();
    } catch (const std::exception& e) {
        if (m_options.diagnostics)
            m_options.diagnostics->Log(CrashReportingLevel::Error, QStringLiteral("Capturing a failure failed."), &e);
        return Guid::empty();
    }
    scheduleSend();
    return id;
}

void CrashReportingClient::scheduleSend()
{
    std::weak_ptr<CrashReportingClient> weak = weak_from_this();
    QMetaObject::invokeMethod(
        &m_anchor,
        [weak] {
            if (auto self = weak.lock())
                fireAndForget(self->SendPending());
        },
        Qt::QueuedConnection);
}

QCoro::Task<void> CrashReportingClient::SendPending()
{
    return sendPendingLoop(shared_from_this());
}

QCoro::Task<void> CrashReportingClient::sendPendingLoop(std::shared_ptr<CrashReportingClient> self)
{
    (void)self; // keeps the client alive while its requests run
    // One pass at a time; a capture during a pass asks for one more.
    if (m_sending) {
        m_sendAgain = true;
        co_return;
    }
    m_sending = true;
    do {
        m_sendAgain = false;
        QFileInfoList files = QDir(m_options.cacheFolder)
                                  .entryInfoList({QStringLiteral("*") + kEnvelopeSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo& file : files) {
            if (!co_await sendFile(file.absoluteFilePath()))
                break; // the endpoint is unreachable now: the rest waits for the next pass
        }
    } while (m_sendAgain);
    m_sending = false;
}

QCoro::Task<bool> CrashReportingClient::sendFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return true;
    const QByteArray envelope = file.readAll();
    file.close();
    try {
        auto client = m_options.http->CreateHttpClient(QString(), QString(), std::nullopt);
        client->SetTimeout(std::chrono::seconds(15));
        HttpRequest request = HttpRequest::Post(
            m_options.endpoint.Ingestion, HttpContent::FromBytes(envelope, QByteArrayLiteral("application/x-sentry-envelope")));
        request.Headers.Set(QByteArrayLiteral("X-Sentry-Auth"),
                            QByteArrayLiteral("Sentry sentry_version=7, sentry_client=vanrik/") +
                                m_options.release.toString(4).toUtf8() + QByteArrayLiteral(", sentry_key=") +
                                m_options.endpoint.PublicKey.toUtf8());
        const HttpResponse response = co_await client->Send(std::move(request));
        if (response.IsSuccessStatusCode()) {
            QFile::remove(path);
            co_return true;
        }
        // A malformed or oversized envelope is refused for good; anything else is tried again later.
        const bool never = response.StatusCode == 400 || response.StatusCode == 413;
        if (never)
            QFile::remove(path);
        if (m_options.diagnostics)
            m_options.diagnostics->Log(CrashReportingLevel::Warning,
                                       never ? QStringLiteral("Envelope {0} was refused with status {1}; it is dropped.")
                                             : QStringLiteral("Envelope {0} was refused with status {1}; it is kept."),
                                       nullptr, {QFileInfo(path).completeBaseName(), response.StatusCode});
        // A refusal of this envelope does not stop the others.
        co_return true;
    } catch (const std::exception& e) {
        if (m_options.diagnostics)
            m_options.diagnostics->Log(CrashReportingLevel::Warning,
                                       QStringLiteral("Envelope {0} could not be sent; it is kept."), &e,
                                       {QFileInfo(path).completeBaseName()});
    } catch (...) {
    }
    co_return false;
}

} // namespace vanrik
