#pragma once

#include "data/json/AnalyticsEvent.h"

#include <QCoroTask>
#include <QString>

namespace vanrik {

// Sends a named usage event with its payload to the web API. Registered only with the online services; callers
// check the policy "TelemetryDisabled" first.
class IAnalyticsEventService
{
public:
    virtual ~IAnalyticsEventService() = default;
    virtual QCoro::Task<void> TrackEventAsync(QString eventName, AnalyticsEvent::PayloadValue payload) = 0;
};

} // namespace vanrik
