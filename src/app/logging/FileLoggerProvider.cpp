#include "app/logging/FileLoggerProvider.h"

#include "platform/PrivateFiles.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <atomic>
#include <mutex>

namespace vanrik {

struct FileLoggerProvider::Core
{
    QString path;
    std::shared_ptr<IClock> clock;
    std::atomic<int> minimum;
    std::mutex mutex;
    std::shared_ptr<spdlog::details::thread_pool> pool;
    std::shared_ptr<spdlog::async_logger> writer;

    std::shared_ptr<spdlog::async_logger> currentWriter()
    {
        std::lock_guard lock(mutex);
        return writer;
    }
};

class FileLoggerProvider::Logger final : public ILogger
{
public:
    Logger(std::shared_ptr<Core> core, QString category) : m_core(std::move(core)), m_category(std::move(category)) {}

    bool IsEnabled(LogLevel level) const override
    {
        return level != LogLevel::None && int(level) >= m_core->minimum.load(std::memory_order_relaxed);
    }

    void Log(LogLevel level, const QString& eventName, const QString& messageTemplate, const QVariantList& args,
             const std::exception* error) override
    {
        if (!IsEnabled(level))
            return;
        auto writer = m_core->currentWriter();
        if (!writer)
            return;
        QString errorText;
        if (error) {
            const auto* vanrikError = dynamic_cast<const VanrikError*>(error);
            errorText = vanrikError ? vanrikError->message() : QString::fromUtf8(error->what());
        }
        const QByteArray line = FormatLine(m_core->clock->offsetNow(), level, m_category, eventName,
                                           formatLogTemplate(messageTemplate, args), errorText)
                                    .toUtf8();
        try {
            writer->log(spdlog::level::info, spdlog::string_view_t(line.constData(), std::size_t(line.size())));
        } catch (...) {
            // Logging never fails the caller; an entry racing the provider's disposal is dropped.
        }
    }

private:
    std::shared_ptr<Core> m_core;
    QString m_category;
};

namespace {
QString levelText(LogLevel level)
{
    switch (level) {
    case LogLevel::Trace: return QStringLiteral("TRCE");
    case LogLevel::Debug: return QStringLiteral("DBUG");
    case LogLevel::Information: return QStringLiteral("INFO");
    case LogLevel::Warning: return QStringLiteral("WARN");
    case LogLevel::Error: return QStringLiteral("FAIL");
    case LogLevel::Critical: return QStringLiteral("CRIT");
    case LogLevel::None: break;
    }
    return QStringLiteral("NONE");
}

} // namespace

QString FileLoggerProvider::FormatLine(const DateTimeOffset& time, LogLevel level, const QString& category,
                                       const QString& eventName, const QString& message, const QString& error)
{
    QString line = DotNetFormat::formatRoundtripDateTimeOffset(time) + u'\t' + levelText(level) + QStringLiteral("\t[") + category + QStringLiteral("]\t[")
        + (eventName.isEmpty() ? QStringLiteral("0") : eventName) + QStringLiteral("]\t") + message;
    if (!error.isEmpty())
        line += u'\n' + error;
    return line;
}

FileLoggerProvider::FileLoggerProvider(const QString& filePath, std::shared_ptr<IClock> clock, LogLevel minimum)
    : m_core(std::make_shared<Core>())
{
    m_core->path = filePath;
    m_core->clock = clock ? std::move(clock) : systemClock();
    m_core->minimum = int(minimum);
    // Log lines name projects and paths: the file is the user's alone.
    PrivateFiles::CreateEmpty(filePath);
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath.toStdString(), false);
        m_core->pool = std::make_shared<spdlog::details::thread_pool>(QueueCapacity, 1);
        m_core->writer = std::make_shared<spdlog::async_logger>("vanrik", std::move(sink), m_core->pool,
                                                                spdlog::async_overflow_policy::block);
    } catch (const spdlog::spdlog_ex& e) {
        throw IOError(QStringLiteral("Could not open the log file %1: %2").arg(filePath, QString::fromUtf8(e.what())));
    }
    m_core->writer->set_pattern("%v");
    m_core->writer->set_level(spdlog::level::trace);
    // Each entry reaches the disk as soon as the writer takes it, so a crash loses nothing queued before.
    m_core->writer->flush_on(spdlog::level::trace);
}

FileLoggerProvider::~FileLoggerProvider()
{
    Dispose();
}

std::shared_ptr<ILogger> FileLoggerProvider::CreateLogger(const QString& category)
{
    return std::make_shared<Logger>(m_core, category);
}

void FileLoggerProvider::SetMinimumLevel(LogLevel level)
{
    m_core->minimum = int(level);
}

LogLevel FileLoggerProvider::MinimumLevel() const
{
    return LogLevel(m_core->minimum.load());
}

QString FileLoggerProvider::FilePath() const
{
    return m_core->path;
}

void FileLoggerProvider::Dispose()
{
    std::shared_ptr<spdlog::async_logger> writer;
    std::shared_ptr<spdlog::details::thread_pool> pool;
    {
        std::lock_guard lock(m_core->mutex);
        writer = std::move(m_core->writer);
        pool = std::move(m_core->pool);
    }
    if (!writer)
        return;
    writer->flush();
    writer.reset();
    // The pool's destructor lets its thread write everything still queued, then joins it.
    pool.reset();
}

} // namespace vanrik
