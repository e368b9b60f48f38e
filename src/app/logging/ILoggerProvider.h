#pragma once

#include "utility/ILogger.h"

#include <QString>
#include <memory>

namespace vanrik {

// A destination of log entries; the logger factory asks each provider for a logger per category.
class ILoggerProvider
{
public:
    virtual ~ILoggerProvider() = default;
    virtual std::shared_ptr<ILogger> CreateLogger(const QString& category) = 0;
    // Entries below this level are dropped (Debug when enhanced logging is on).
    virtual void SetMinimumLevel(LogLevel level) = 0;
};

} // namespace vanrik
