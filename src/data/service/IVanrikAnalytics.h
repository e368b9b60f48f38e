#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace vanrik {

// Usage statistics: records a named event with optional data (a crash-report breadcrumb, and the event for the
// statistics server unless the administrator forbids it). Returns at once and never fails.
class IVanrikAnalytics
{
public:
    virtual ~IVanrikAnalytics() = default;
    virtual void TrackEvent(const QString& name, const QMap<QString, QString>& data = {}) noexcept = 0;
    // A load that took `time` milliseconds (for example "ProjectLoaded" with its phase durations in the data).
    virtual void TrackLoadTime(const QString& name, std::optional<double> time, const QMap<QString, QString>& data) noexcept
    {
        (void)time;
        TrackEvent(name, data);
    }
    // An event that carries the milliseconds since the process started.
    virtual void TrackLaunchTime(const QString& name, const QMap<QString, QString>& data = {}) noexcept
    {
        TrackEvent(name, data);
    }
};

// Records nothing; used where no usage-statistics client runs.
class NullVanrikAnalytics final : public IVanrikAnalytics
{
public:
    void TrackEvent(const QString&, const QMap<QString, QString>&) noexcept override {}
};

} // namespace vanrik
