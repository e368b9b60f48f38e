#pragma once

#include "data/service/IVanrikAnalytics.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace vanrik {

class IBreadcrumbRecorder;
class IPolicySettingsService;
class MatomoStats;

// The one place every part of the program records usage events through. Each event leaves a crash-report
// breadcrumb; unless the administrator forbids statistics (or the build names no statistics server), the started
// facade also queues it for the statistics client, which sends it within 30 s. One per process (the root's
// singleton); Current() reaches it from code that has no services of its own.
class VanrikAnalytics final : public IVanrikAnalytics, public std::enable_shared_from_this<VanrikAnalytics>
{
public:
    // Cancels an event recorded after a delay; disposing twice is harmless.
    class DelayedAnalyticsCancellationHandle
    {
    public:
        DelayedAnalyticsCancellationHandle() = default;
        explicit DelayedAnalyticsCancellationHandle(std::shared_ptr<std::stop_source> source) : m_source(std::move(source)) {}
        void Dispose();

    private:
        std::shared_ptr<std::stop_source> m_source;
    };

    struct Services
    {
        std::shared_ptr<IPolicySettingsService> policies;
        // The statistics client; none when nothing is configured to send to.
        std::function<std::shared_ptr<MatomoStats>()> makeStats;
        std::shared_ptr<IBreadcrumbRecorder> breadcrumbs;
        std::shared_ptr<IClock> clock;
        std::shared_ptr<IDelay> delay;
        // Milliseconds since the process started; the kernel's record when unset.
        std::function<std::optional<double>()> sinceProcessStart;
    };

    static std::shared_ptr<VanrikAnalytics> Create(Services services);
    ~VanrikAnalytics() override;

    // The facade of this process (the newest one alive), or none.
    static std::shared_ptr<VanrikAnalytics> Current();

    // Creates and starts the statistics client unless the policy "TelemetryDisabled" is set. Called once.
    QCoro::Task<void> Start();
    void TrackEvent(const QString& name, const QMap<QString, QString>& data = {}) noexcept override;
    void TrackLaunchTime(const QString& name, const QMap<QString, QString>& data = {}) noexcept override;
    void TrackLoadTime(const QString& name, std::optional<double> time, const QMap<QString, QString>& data) noexcept override;
    // Records the event (without data) once the delay has passed, on the calling thread, unless the handle is
    // disposed first.
    DelayedAnalyticsCancellationHandle TrackEventAfterDelay(const QString& name, std::chrono::milliseconds delay);
    // Stops the statistics timer, sends what is queued with one last cycle (after a cycle still running) and
    // forgets the client: later events only leave breadcrumbs. Logs to the logger when one is given.
    QCoro::Task<void> Flush(std::shared_ptr<ILogger> logger = nullptr);
    // Stops the statistics timer (the container's end).
    void Dispose();

    std::shared_ptr<MatomoStats> Stats() const;

private:
    explicit VanrikAnalytics(Services services);
    void queue(const QString& name, std::optional<double> launchTime, std::optional<double> loadTime) noexcept;
    static QCoro::Task<void> trackAfter(std::weak_ptr<VanrikAnalytics> self, QString name, std::shared_ptr<IDelay> delay,
                                        std::chrono::milliseconds duration, std::shared_ptr<std::stop_source> source);

    Services m_services;
    mutable std::mutex m_mutex;
    std::shared_ptr<MatomoStats> m_stats;
};

} // namespace vanrik
