#include "app/services/CrashReportingClient.h"

#include "app/services/IServiceProvider.h"
#include "app/services/InactiveCrashReportingClient.h"
#include "app/services/SentryDiagnosticLogger.h"
#include "data/service/IHttpService.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QDir>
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

QByteArray CrashReportingClient::BuildEnvelope(const Guid& id, const std::exception_ptr& failure, bool handled) const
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
    return QByteArray::fromStdString(header.dump() + "\n" + item.dump() + "\n" + payload + "\n");
}

Guid CrashReportingClient::CaptureException(const std::exception_ptr& failure, bool handled)
{
    if (!failure)
        return Guid::empty();
    const Guid id = Guid::newGuid();
    try {
        const QByteArray envelope = BuildEnvelope(id, failure, handled);
        // On disk before anything goes out: a process that ends now still reports at the next start.
        QDir().mkpath(m_options.cacheFolder);
        QSaveFile file(QDir(m_options.cacheFolder).filePath(id.toStringN() + kEnvelopeSuffix));
        if (!file.open(QIODevice::WriteOnly) || file.write(envelope) != envelope.size() || !file.commit()) {
            if (m_options.diagnostics)
                m_options.diagnostics->Log(CrashReportingLevel::Error, QStringLiteral("Envelope {0} could not be cached: {1}"),
                                           nullptr, {id.toStringN(), file.errorString()});
            return Guid::empty();
        }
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
