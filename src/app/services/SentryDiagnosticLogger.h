#pragma once

#include "app/services/CrashReportingLevel.h"
#include "utility/ILogger.h"

#include <QVariantList>
#include <memory>

namespace vanrik {

// Routes the crash-reporting client's own warnings and errors into the application log under the
// event "LogSentryDiagnostic". Never raises.
class SentryDiagnosticLogger
{
public:
    explicit SentryDiagnosticLogger(std::shared_ptr<ILogger> logger);

    static LogLevel MapLevel(CrashReportingLevel level);

    bool IsEnabled(CrashReportingLevel level) const;
    // The message is a composite format ("{0}", "{1}") filled with the arguments.
    void Log(CrashReportingLevel level, const QString& message, const std::exception* error = nullptr,
             const QVariantList& args = {}) noexcept;

private:
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
