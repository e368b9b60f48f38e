#pragma once

#include "data/service/LogEvent.h"
#include "data/service/ParameterEntry.h"
#include "utility/AsyncMutex.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"
#include "utility/Version.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <QString>
#include <QUrl>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vanrik {

class IDeviceDetailsProvider;
class IHttpClient;
class IHttpService;
class IIntervalTimer;
class IStateSaverFactory;

// Sends the usage events to the statistics server: a timer drains the queue every 30 s, one request per event
// with a fixed set of facts about the installation and a pseudonymous visitor id that is renewed every 14 days.
// Failed events are tried again within the same cycle, six attempts in all, then dropped; nothing outlives the
// process. The cycles run on the thread that created the client (their requests do not block it); events may be
// queued from any thread. One cycle at a time: a tick that finds one running is skipped.
class MatomoStats : public std::enable_shared_from_this<MatomoStats>
{
public:
    static constexpr int kSendIntervalMs = 30'000;
    static constexpr int kMaxRetries = 5;
    static constexpr int kIdleCyclesBeforePing = 5;
    static constexpr std::chrono::milliseconds kRequestTimeout{5'000};

    struct Options
    {
        std::shared_ptr<IHttpService> http;
        Version installedVersion;
        std::shared_ptr<IDeviceDetailsProvider> deviceDetails;
        std::shared_ptr<IStateSaverFactory> stateSavers;
        std::shared_ptr<ILogger> logger;
        // The statistics host's base address; requests go to its "/matomo.php".
        QUrl endpoint;
        // The host of the virtual pages the events are counted as; the endpoint's host when empty.
        QString pageHost;
        std::shared_ptr<IClock> clock;
        // The send timer; a real repeating timer when unset.
        std::function<std::unique_ptr<IIntervalTimer>()> makeTimer;
        // The operating system as "<kernel type> <kernel version>" and the user-interface culture ("de-DE");
        // the system's own when unset.
        QString osVersion;
        QString culture;
    };

    explicit MatomoStats(Options options);
    ~MatomoStats();

    QCoro::Task<void> Start();
    // The queue; any thread.
    void Enqueue(LogEvent event);
    std::size_t QueueLength() const;
    // One send cycle; waits for a cycle that is already running first.
    QCoro::Task<void> ProcessQueue();
    QCoro::Task<bool> SendEvent(LogEvent event);
    void SetUserSessionID();
    // Stops and releases the timer; queued events stay for a last cycle.
    void Dispose();

    QString SessionUserID() const { return m_sessionUserID; }
    bool IsStarted() const { return m_timer != nullptr; }
    bool IsCycleRunning() const { return m_cycles > 0; }

    // The request's parameters in their order.
    std::vector<ParameterEntry> BuildParameters(const LogEvent& event);
    // The endpoint's "/matomo.php" followed by the parameters, as text. (Qt's URL type writes the escapes of
    // this text in upper case on the wire, which means the same.)
    QString AssembleAddress(const std::vector<ParameterEntry>& parameters) const;
    // Form encoding of the UTF-8 bytes: space "+", letters, digits and -_.!*() kept, the rest "%xx" (lower case).
    static QString FormEncode(const QString& value);
    // To the nearest integer, halves to even; 2^31 and above give 2147483647, not-a-number 0.
    static QString RoundedMilliseconds(double value);
    // The address of an event's virtual page ("https://<host>/<name>").
    QString PageAddress(const QString& eventName) const;
    static QString SystemOsVersion();
    static QString SystemCulture();

private:
    void onTick();
    QCoro::Task<void> tickCycle(std::shared_ptr<MatomoStats> self);
    std::optional<LogEvent> dequeue();
    void replaceClient();

    Options m_options;
    std::unique_ptr<IHttpClient> m_client;
    QRandomGenerator m_random;
    QString m_versionText;
    QString m_sessionUserID;
    std::unique_ptr<IIntervalTimer> m_timer;
    mutable std::mutex m_queueMutex;
    std::deque<LogEvent> m_queue;
    int m_idleCycles = 0;
    bool m_newVisit = true;
    // Cycles running or waiting to run; only the creating thread changes it.
    int m_cycles = 0;
    AsyncMutex m_cycleMutex;
};

} // namespace vanrik
