#include "utility/collections/SafeEnumeratorDiagnostics.h"

#include "utility/TypeNames.h"

#include <QStringList>
#include <cstdlib>
#include <execinfo.h>
#include <mutex>
#include <unistd.h>

namespace vanrik {

namespace {
std::mutex g_mutex;
std::shared_ptr<ILogger> g_logger;

QString currentStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    QStringList lines;
    for (int i = 0; symbols && i < count; ++i)
        lines << QStringLiteral("   at ") + QString::fromUtf8(symbols[i]);
    std::free(symbols);
    return lines.join(u'\n');
}
} // namespace

void SafeEnumeratorDiagnostics::setLogger(std::shared_ptr<ILogger> logger)
{
    std::lock_guard lock(g_mutex);
    g_logger = std::move(logger);
}

std::shared_ptr<ILogger> SafeEnumeratorDiagnostics::logger()
{
    std::lock_guard lock(g_mutex);
    return g_logger;
}

void SafeEnumeratorDiagnostics::reportStartFailure(const std::type_info& itemType, const std::exception* error)
{
    auto log = logger();
    if (!log)
        return;
    log->LogError(QStringLiteral("SafeEnumerator<{ItemType}> could not start enumerating on thread {ThreadId}; "
                                 "the lock was released again. Caller:{NewLine}{Stack}"),
                  {simpleTypeName(itemType), qint64(gettid()), QStringLiteral("\n"), currentStack()}, error);
}

} // namespace vanrik
