#include "data/service/MatomoStats.h"

#include "data/service/HttpRequestError.h"
#include "data/service/IDeviceDetailsProvider.h"
#include "data/service/IHttpClient.h"
#include "data/service/IHttpService.h"
#include "platform/IStateSaverFactory.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IIntervalTimer.h"
#include "utility/QtIntervalTimer.h"
#include "utility/RandomString.h"
#include "utility/VersionExtensions.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <cfenv>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

quint64 threadId()
{
    return quint64(quintptr(QThread::currentThreadId()));
}

// The failure as the log shows it: a request address in it loses its query, which carries the visitor id.
VanrikError withoutQuery(const std::exception& e)
{
    static const QRegularExpression query(QStringLiteral("\\?\\S*"));
    return VanrikError(QString::fromUtf8(e.what()).replace(query, QString()));
}

} // namespace

MatomoStats::MatomoStats(Options options) : m_options(std::move(options)), m_random(QRandomGenerator::securelySeeded())
{
    if (!m_options.logger)
        m_options.logger = nullLogger();
    if (!m_options.clock)
        m_options.clock = systemClock();
    if (!m_options.makeTimer)
        m_options.makeTimer = [] { return std::make_unique<QtIntervalTimer>(); };
    if (m_options.osVersion.isEmpty())
        m_options.osVersion = SystemOsVersion();
    if (m_options.culture.isEmpty())
        m_options.culture = SystemCulture();
    if (m_options.pageHost.isEmpty())
        m_options.pageHost = m_options.endpoint.host();
    m_versionText = VersionExtensions::ToBeautifulString(m_options.installedVersion);
    m_client = m_options.http->CreateHttpClient(QString(), QString(), std::nullopt);
}

MatomoStats::~MatomoStats() = default;

QString MatomoStats::SystemOsVersion()
{
    return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString MatomoStats::SystemCulture()
{
    return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QCoro::Task<void> MatomoStats::Start()
{
    if (m_sessionUserID.isEmpty())
        SetUserSessionID();
    m_client->SetTimeout(kRequestTimeout);
    m_timer = m_options.makeTimer();
    m_timer->Tick.connect([this] { onTick(); });
    m_timer->Start(kSendIntervalMs);
    co_return;
}

void MatomoStats::SetUserSessionID()
{
    auto saver = m_options.stateSavers->Create(QStringLiteral("Stats"));
    QString stored;
    std::optional<qint64> created;
    try {
        saver->LoadProperty<QString>([&stored](QString v) { stored = std::move(v); }, QStringLiteral("sessionUserID"));
    } catch (const FormatError&) {
    }
    try {
        saver->LoadProperty<qint64>([&created](qint64 v) { created = v; }, QStringLiteral("created"));
    } catch (const FormatError&) {
    }
    const DateTime now = m_options.clock->now();
    if (!stored.isEmpty() && created && *created >= 0 && *created <= DateTime::MaxTicks - 14 * DateTime::TicksPerDay &&
        *created + 14 * DateTime::TicksPerDay >= now.ticks()) {
        m_sessionUserID = stored;
        return;
    }
    m_sessionUserID = RandomString::GetHex(16);
    saver->SaveProperty(m_sessionUserID, QStringLiteral("sessionUserID"));
    saver->SaveProperty(qint64(now.ticks()), QStringLiteral("created"));
}

void MatomoStats::Enqueue(LogEvent event)
{
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(std::move(event));
}

std::size_t MatomoStats::QueueLength() const
{
    std::lock_guard lock(m_queueMutex);
    return m_queue.size();
}

std::optional<LogEvent> MatomoStats::dequeue()
{
    std::lock_guard lock(m_queueMutex);
    if (m_queue.empty())
        return std::nullopt;
    LogEvent event = std::move(m_queue.front());
    m_queue.pop_front();
    return event;
}

void MatomoStats::onTick()
{
    if (m_cycles > 0) {
        m_options.logger->LogInformation(QStringLiteral("ProcessQueue: the previous cycle is still running; tick skipped"));
        return;
    }
    fireAndForget(tickCycle(shared_from_this()));
}

QCoro::Task<void> MatomoStats::tickCycle(std::shared_ptr<MatomoStats> self)
{
    co_await self->ProcessQueue();
}

QCoro::Task<void> MatomoStats::ProcessQueue()
{
    ++m_cycles;
    struct Leave
    {
        int& cycles;
        ~Leave() { --cycles; }
    } leave{m_cycles};
    AsyncMutex::Lock held = co_await m_cycleMutex.LockAsync();

    const std::size_t length = QueueLength();
    m_options.logger->LogInformation(QStringLiteral("ProcessQueue: Queue Length: {Count}"), {qulonglong(length)});
    if (length == 0)
        ++m_idleCycles;
    else
        m_idleCycles = 0;
    if (m_idleCycles > kIdleCyclesBeforePing) {
        m_options.logger->LogInformation(QStringLiteral("Adding ping"));
        m_idleCycles = 0;
        LogEvent ping;
        ping.Time = m_options.clock->now();
        ping.Ping = true;
        Enqueue(std::move(ping));
    }
    while (auto event = dequeue()) {
        m_options.logger->LogInformation(QStringLiteral("Dequeued"));
        const bool sent = co_await SendEvent(*event);
        if (!sent && event->Retries < kMaxRetries) {
            m_options.logger->LogInformation(QStringLiteral("Retry"));
            LogEvent again = *event;
            ++again.Retries;
            Enqueue(std::move(again));
        }
    }
    m_options.logger->LogInformation(QStringLiteral("Queue empty"));
}

QString MatomoStats::PageAddress(const QString& eventName) const
{
    return QStringLiteral("https://") + m_options.pageHost + QLatin1Char('/') + eventName;
}

std::vector<ParameterEntry> MatomoStats::BuildParameters(const LogEvent& event)
{
    const QString resolution = m_options.deviceDetails->GetDeviceResolution();
    std::vector<ParameterEntry> p = {
        {QStringLiteral("action_name"), event.EventName, true},
        {QStringLiteral("url"), PageAddress(event.EventName), true},
        {QStringLiteral("idsite"), QStringLiteral("12"), false},
        {QStringLiteral("rec"), QStringLiteral("1"), false},
        {QStringLiteral("_id"), m_sessionUserID, false},
        {QStringLiteral("apiv"), QStringLiteral("1"), false},
        {QStringLiteral("ua"), QStringLiteral("vanrik / ") + m_versionText + QStringLiteral(" (") + m_options.osVersion + QLatin1Char(')'), true},
        {QStringLiteral("h"), twoDigits(event.Time.hour()), false},
        {QStringLiteral("m"), twoDigits(event.Time.minute()), false},
        {QStringLiteral("s"), twoDigits(event.Time.second()), false},
        {QStringLiteral("send_image"), QStringLiteral("0"), false},
        {QStringLiteral("cookie"), QStringLiteral("0"), false},
        {QStringLiteral("res"), resolution, true},
        {QStringLiteral("dimension1"),
         resolution + QStringLiteral("dpi (") + QString::number(m_options.deviceDetails->DisplayScalingPercentage()) + QStringLiteral("%)"),
         true},
        {QStringLiteral("dimension2"), m_versionText, true},
        {QStringLiteral("dimension3"), m_options.culture, true},
        {QStringLiteral("dimension5"), m_options.osVersion + QLatin1Char(' ') + m_options.deviceDetails->GetWindowsEdition(), true},
        {QStringLiteral("rand"), RandomString::Get(10, &m_random), false},
    };
    if (event.Ping)
        p.push_back({QStringLiteral("ping"), QStringLiteral("1"), false});
    if (event.LoadTime)
        p.push_back({QStringLiteral("pf_tfr"), RoundedMilliseconds(*event.LoadTime), false});
    if (event.LaunchTime)
        p.push_back({QStringLiteral("pf_onl"), RoundedMilliseconds(*event.LaunchTime), false});
    if (m_newVisit) {
        p.push_back({QStringLiteral("new_visit"), QStringLiteral("1"), false});
        m_newVisit = false;
    }
    return p;
}

QString MatomoStats::FormEncode(const QString& value)
{
    static const char* const hex = "0123456789abcdef";
    QString out;
    for (const char c : value.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ' ')
            out += QLatin1Char('+');
        else if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
                 b == '.' || b == '!' || b == '*' || b == '(' || b == ')')
            out += QLatin1Char(char(b));
        else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

QString MatomoStats::RoundedMilliseconds(double value)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (rounded >= 2147483648.0)
        return QStringLiteral("2147483647");
    if (rounded < -2147483648.0)
        return QStringLiteral("-2147483648");
    return QString::number(qint64(rounded));
}

QString MatomoStats::AssembleAddress(const std::vector<ParameterEntry>& parameters) const
{
    QString address = m_options.endpoint.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    address += QStringLiteral("/matomo.php");
    bool first = true;
    for (const ParameterEntry& p : parameters) {
        address += first ? QLatin1Char('?') : QLatin1Char('&');
        first = false;
        address += p.Name + QLatin1Char('=');
        if (p.Value)
            address += p.Encode ? FormEncode(*p.Value) : *p.Value;
    }
    return address;
}

void MatomoStats::replaceClient()
{
    // With the same bound as the first client: a later cycle, the last one at close among them, must not wait the
    // factory's default time-out on every attempt.
    m_client = m_options.http->CreateHttpClient(QString(), QString(), std::nullopt);
    m_client->SetTimeout(kRequestTimeout);
}

QCoro::Task<bool> MatomoStats::SendEvent(LogEvent event)
{
    m_options.logger->LogInformation(QStringLiteral("SendEvent"));
    m_options.logger->LogInformation(QStringLiteral("HasSessionID"));
    if (!m_options.deviceDetails->HasContext())
        co_return false;
    bool transportFailed = false;
    try {
        const QUrl address(AssembleAddress(BuildParameters(event)), QUrl::StrictMode);
        if (!address.isValid())
            throw InvalidOperationError(QStringLiteral("The statistics address is not valid."));
        m_options.logger->LogInformation(QStringLiteral("Sending. Thread: {Thread}"), {threadId()});
        HttpRequest request;
        request.Method = QByteArrayLiteral("POST");
        request.Url = address;
        const HttpResponse response = co_await m_client->Send(std::move(request));
        const bool success = response.IsSuccessStatusCode();
        m_options.logger->LogInformation(QStringLiteral("Received: {Success} (Status: {StatusCode}) Thread: {Thread}"),
                                         {DotNetFormat::formatBoolean(success), response.StatusCode, threadId()});
        co_return success;
    } catch (const HttpRequestTimeoutError& e) {
        m_options.logger->LogWarning(QStringLiteral("The task was canceled"), {}, &e);
    } catch (const OperationCanceledError& e) {
        m_options.logger->LogWarning(QStringLiteral("The task was canceled"), {}, &e);
    } catch (const HttpRequestError& e) {
        const VanrikError shown = withoutQuery(e);
        m_options.logger->LogWarning(QStringLiteral("There was an http exception"), {}, &shown);
        transportFailed = true;
    } catch (const std::exception& e) {
        const VanrikError shown = withoutQuery(e);
        m_options.logger->LogCritical(QStringLiteral("There was an exception sending request"), {}, &shown);
    }
    // The failed client may hold a broken connection or proxy state; the new one keeps the default time-out.
    if (transportFailed)
        replaceClient();
    co_return false;
}

void MatomoStats::Dispose()
{
    m_options.logger->LogInformation(QStringLiteral("Dispose"));
    if (m_timer) {
        m_timer->Stop();
        m_timer.reset();
    }
}

} // namespace vanrik
