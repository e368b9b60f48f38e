#include "app/services/SentryDiagnosticLogger.h"

namespace vanrik {

namespace {
QString argumentText(const QVariant& v)
{
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// Composite formatting: "{index[,alignment][:format]}" takes the argument's text; "{{" and "}}" are
// braces. A malformed format keeps the message as it came.
QString compositeFormat(const QString& format, const QVariantList& args)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if ((c == u'{' || c == u'}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == u'}')
            return format;
        if (c != u'{') {
            out += c;
            continue;
        }
        const qsizetype end = format.indexOf(u'}', i + 1);
        if (end < 0)
            return format;
        const QString item = format.mid(i + 1, end - i - 1);
        qsizetype digits = 0;
        while (digits < item.size() && item[digits] >= u'0' && item[digits] <= u'9')
            ++digits;
        bool ok = false;
        const int index = item.left(digits).toInt(&ok);
        if (!ok || index >= args.size())
            return format;
        out += argumentText(args[index]);
        i = end;
    }
    return out;
}
} // namespace

SentryDiagnosticLogger::SentryDiagnosticLogger(std::shared_ptr<ILogger> logger)
    : m_logger(logger ? std::move(logger) : nullLogger())
{
}

LogLevel SentryDiagnosticLogger::MapLevel(CrashReportingLevel level)
{
    switch (level) {
    case CrashReportingLevel::Debug: return LogLevel::Debug;
    case CrashReportingLevel::Info: return LogLevel::Information;
    case CrashReportingLevel::Warning: return LogLevel::Warning;
    case CrashReportingLevel::Error: return LogLevel::Error;
    case CrashReportingLevel::Fatal: break;
    }
    return LogLevel::Critical;
}

bool SentryDiagnosticLogger::IsEnabled(CrashReportingLevel level) const
{
    return m_logger->IsEnabled(MapLevel(level));
}

void SentryDiagnosticLogger::Log(CrashReportingLevel level, const QString& message, const std::exception* error,
                                 const QVariantList& args) noexcept
{
    try {
        if (level == CrashReportingLevel::Debug || level == CrashReportingLevel::Info)
            return;
        const LogLevel mapped = MapLevel(level);
        if (!m_logger->IsEnabled(mapped))
            return;
        if (message.startsWith(QStringLiteral("Sentry option 'Debug' is set to true while Environment is production.")))
            return;
        const QString text = (args.isEmpty() ? message : compositeFormat(message, args)).trimmed();
        m_logger->Log(mapped, QStringLiteral("LogSentryDiagnostic"), QStringLiteral("{Message}"), {text}, error);
    } catch (...) {
    }
}

} // namespace vanrik
