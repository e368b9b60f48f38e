#pragma once

#include <QMap>
#include <QString>

namespace vanrik {

// Usage statistics: queues a named event with optional data for the next transmission. Returns at
// once and never fails.
class IVanrikAnalytics
{
public:
    virtual ~IVanrikAnalytics() = default;
    virtual void TrackEvent(const QString& name, const QMap<QString, QString>& data = {}) noexcept = 0;
    // A load-time measurement (for example "ProjectLoaded" with its phase durations); recorded like any event
    // unless the client keeps load times apart.
    virtual void TrackLoadTime(const QString& name, const QMap<QString, QString>& data) noexcept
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
