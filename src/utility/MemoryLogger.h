#pragma once

#include "utility/ILogger.h"

#include <mutex>
#include <vector>

namespace vanrik {

// Keeps every entry in memory; used where a caller wants to show or check what was logged.
class MemoryLogger final : public ILogger
{
public:
    struct Entry
    {
        LogLevel level;
        QString eventName;
        QString messageTemplate;
        QString message;
        QString error;
    };

    explicit MemoryLogger(LogLevel minimum = LogLevel::Trace) : m_minimum(minimum) {}

    bool IsEnabled(LogLevel level) const override { return level >= m_minimum && level != LogLevel::None; }
    void Log(LogLevel level, const QString& eventName, const QString& messageTemplate, const QVariantList& args,
             const std::exception* error) override
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back({level, eventName, messageTemplate, formatLogTemplate(messageTemplate, args),
                             error ? QString::fromUtf8(error->what()) : QString()});
    }

    std::vector<Entry> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    bool contains(const QString& messagePart) const
    {
        std::lock_guard lock(m_mutex);
        for (const auto& e : m_entries)
            if (e.message.contains(messagePart))
                return true;
        return false;
    }

private:
    LogLevel m_minimum;
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace vanrik
