#include "data/service/VanrikAnalytics.h"

#include "data/service/IBreadcrumbRecorder.h"
#include "data/service/MatomoStats.h"
#include "platform/IPolicySettingsService.h"
#include "platform/ProcessStartTime.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

namespace vanrik {

namespace {
std::mutex g_currentMutex;
std::weak_ptr<VanrikAnalytics> g_current;
} // namespace

void VanrikAnalytics::DelayedAnalyticsCancellationHandle::Dispose()
{
    if (!m_source)
        return;
    m_source->request_stop();
    m_source.reset();
}

std::shared_ptr<VanrikAnalytics> VanrikAnalytics::Create(Services services)
{
    std::shared_ptr<VanrikAnalytics> facade(new VanrikAnalytics(std::move(services)));
    std::lock_guard lock(g_currentMutex);
    g_current = facade;
    return facade;
}

VanrikAnalytics::VanrikAnalytics(Services services) : m_services(std::move(services))
{
    if (!m_services.clock)
        m_services.clock = systemClock();
    if (!m_services.delay)
        m_services.delay = realDelay();
    if (!m_services.sinceProcessStart)
        m_services.sinceProcessStart = [] { return ProcessStartTime::ElapsedMilliseconds(); };
}

VanrikAnalytics::~VanrikAnalytics() = default;

std::shared_ptr<VanrikAnalytics> VanrikAnalytics::Current()
{
    std::lock_guard lock(g_currentMutex);
    return g_current.lock();
}

std::shared_ptr<MatomoStats> VanrikAnalytics::Stats() const
{
    std::lock_guard lock(m_mutex);
    return m_stats;
}

QCoro::Task<void> VanrikAnalytics::Start()
{
    if (!m_services.policies || !m_services.policies->IsTelemetryEnabled() || !m_services.makeStats)
        co_return;
    auto stats = m_services.makeStats();
    if (!stats)
        co_return;
    {
        std::lock_guard lock(m_mutex);
        m_stats = stats;
    }
    co_await stats->Start();
}

void VanrikAnalytics::queue(const QString& name, std::optional<double> launchTime, std::optional<double> loadTime) noexcept
{
    try {
        auto stats = Stats();
        if (!stats)
            return;
        LogEvent event;
        event.EventName = name;
        event.Time = m_services.clock->now();
        event.LaunchTime = launchTime;
        event.LoadTime = loadTime;
        stats->Enqueue(std::move(event));
    } catch (...) {
    }
}

void VanrikAnalytics::TrackEvent(const QString& name, const QMap<QString, QString>& data) noexcept
{
    if (m_services.breadcrumbs)
        m_services.breadcrumbs->AddBreadcrumb(name, data);
    queue(name, std::nullopt, std::nullopt);
}

void VanrikAnalytics::TrackLaunchTime(const QString& name, const QMap<QString, QString>& data) noexcept
{
    std::optional<double> elapsed;
    try {
        elapsed = m_services.sinceProcessStart();
    } catch (...) {
    }
    if (m_services.breadcrumbs)
        m_services.breadcrumbs->AddBreadcrumb(name, data);
    queue(name, elapsed, std::nullopt);
}

void VanrikAnalytics::TrackLoadTime(const QString& name, std::optional<double> time, const QMap<QString, QString>& data) noexcept
{
    if (m_services.breadcrumbs)
        m_services.breadcrumbs->AddBreadcrumb(name, data);
    queue(name, std::nullopt, time);
}

VanrikAnalytics::DelayedAnalyticsCancellationHandle VanrikAnalytics::TrackEventAfterDelay(const QString& name,
                                                                                         std::chrono::milliseconds delay)
{
    auto source = std::make_shared<std::stop_source>();
    fireAndForget(trackAfter(weak_from_this(), name, m_services.delay, delay, source));
    return DelayedAnalyticsCancellationHandle(source);
}

QCoro::Task<void> VanrikAnalytics::trackAfter(std::weak_ptr<VanrikAnalytics> self, QString name,
                                              std::shared_ptr<IDelay> delay, std::chrono::milliseconds duration,
                                              std::shared_ptr<std::stop_source> source)
{
    try {
        co_await delay->delay(duration, source->get_token());
    } catch (const OperationCanceledError&) {
        co_return;
    }
    if (source->stop_requested())
        co_return;
    if (auto facade = self.lock())
        facade->TrackEvent(name);
}

QCoro::Task<void> VanrikAnalytics::Flush(std::shared_ptr<ILogger> logger)
{
    auto stats = Stats();
    if (!stats)
        co_return;
    const auto log = [&logger](const QString& text) {
        if (logger)
            logger->LogInformation(text);
    };
    log(QStringLiteral("Will dispose"));
    stats->Dispose();
    log(QStringLiteral("Disposed"));
    log(QStringLiteral("Will flush"));
    co_await stats->ProcessQueue();
    log(QStringLiteral("Flushed"));
    std::lock_guard lock(m_mutex);
    if (m_stats == stats)
        m_stats.reset();
}

void VanrikAnalytics::Dispose()
{
    if (auto stats = Stats())
        stats->Dispose();
}

} // namespace vanrik
