#pragma once

#include "app/logging/ILoggerProvider.h"
#include "utility/IClock.h"

#include <QString>
#include <memory>

namespace vanrik {

// Writes one log file per run. Entries are formatted on the caller's thread and queued (1024
// entries; a full queue makes the caller wait); one background thread appends them to the file.
// Line: local time with seven fraction digits and offset, tab, TRCE/DBUG/INFO/WARN/FAIL/CRIT, tab,
// [category], tab, [event name, or 0 without one], tab, message; an exception's text follows on
// the next line.
class FileLoggerProvider final : public ILoggerProvider
{
public:
    static constexpr std::size_t QueueCapacity = 1024;

    // Opens the file for appending (creating it) and starts the writer.
    explicit FileLoggerProvider(const QString& filePath, std::shared_ptr<IClock> clock = systemClock(),
                                LogLevel minimum = LogLevel::Information);
    ~FileLoggerProvider() override;

    std::shared_ptr<ILogger> CreateLogger(const QString& category) override;
    void SetMinimumLevel(LogLevel level) override;
    LogLevel MinimumLevel() const;
    QString FilePath() const;

    // Writes what is queued and closes the file; later entries are dropped.
    void Dispose();

    // The line as the file shows it, without the line end.
    static QString FormatLine(const DateTimeOffset& time, LogLevel level, const QString& category,
                              const QString& eventName, const QString& message, const QString& error);

private:
    struct Core;
    class Logger;
    std::shared_ptr<Core> m_core;
};

} // namespace vanrik
