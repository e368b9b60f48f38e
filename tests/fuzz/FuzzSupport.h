#pragma once

// What every harness shares: outside input may fail with one of the system's own errors (a clear message for the
// user), never with anything else. Anything else is a fault and ends the run, so that libFuzzer keeps the input.

#include "utility/Errors.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vanrik::fuzz {

[[noreturn]] inline void fault(const char* what)
{
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

template <typename F>
void expectOwnErrorsOnly(F&& work)
{
    try {
        work();
    } catch (const VanrikError&) {
        // The one clear error of its kind.
    } catch (const std::exception& e) {
        fault(e.what());
    } catch (...) {
        fault("an exception of no known kind");
    }
}

// Work that answers every failure of its input itself (the project open tells the user and returns a result): any
// failure that escapes is a fault.
template <typename F>
void expectNoEscape(F&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        fault(e.what());
    } catch (...) {
        fault("an exception of no known kind");
    }
}

// A closed project's background work (the first floor's preload, the search warm-up) stops on the next turns of the
// event loop, in slices of a few milliseconds; the last input's is still waiting when libFuzzer ends the process.
// Turning the loop a while at exit, before the leak check (registered earlier, so run later), lets it end; a real
// leak is still reported.
inline void drainEventsAtExit()
{
    std::atexit([] {
        if (!QCoreApplication::instance())
            return;
        const QDeadlineTimer deadline(1000);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            int(std::max<qint64>(1, deadline.remainingTime())));
    });
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fault("cannot write the temporary file");
}

} // namespace vanrik::fuzz
