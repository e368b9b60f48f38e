#pragma once

#include <QString>
#include <QVariantList>
#include <exception>
#include <memory>

namespace vanrik {

enum class LogLevel { Trace = 0, Debug = 1, Information = 2, Warning = 3, Error = 4, Critical = 5, None = 6 };

// A category logger. Messages are templates with named placeholders ("Path: {Path}") filled in
// order from the arguments; recurring entries pass a fixed event name.
class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual bool IsEnabled(LogLevel level) const = 0;
    virtual void Log(LogLevel level, const QString& eventName, const QString& messageTemplate, const QVariantList& args,
                     const std::exception* error) = 0;

    void LogTrace(const QString& t, const QVariantList& a = {}) { logIf(LogLevel::Trace, t, a, nullptr); }
    void LogDebug(const QString& t, const QVariantList& a = {}) { logIf(LogLevel::Debug, t, a, nullptr); }
    void LogInformation(const QString& t, const QVariantList& a = {}) { logIf(LogLevel::Information, t, a, nullptr); }
    void LogWarning(const QString& t, const QVariantList& a = {}, const std::exception* e = nullptr) { logIf(LogLevel::Warning, t, a, e); }
    void LogError(const QString& t, const QVariantList& a = {}, const std::exception* e = nullptr) { logIf(LogLevel::Error, t, a, e); }
    void LogCritical(const QString& t, const QVariantList& a = {}, const std::exception* e = nullptr) { logIf(LogLevel::Critical, t, a, e); }

private:
    void logIf(LogLevel level, const QString& t, const QVariantList& a, const std::exception* e)
    {
        if (IsEnabled(level))
            Log(level, QString(), t, a, e);
    }
};

// Creates one logger per category (the class name).
class ILoggerFactory
{
public:
    virtual ~ILoggerFactory() = default;
    virtual std::shared_ptr<ILogger> CreateLogger(const QString& category) = 0;
};

// Fills "{Name}" placeholders in order; "{{" and "}}" stand for braces; missing arguments leave
// the placeholder as written.
QString formatLogTemplate(const QString& messageTemplate, const QVariantList& args);

// A logger that drops everything; the default wherever none is injected.
std::shared_ptr<ILogger> nullLogger();

} // namespace vanrik
