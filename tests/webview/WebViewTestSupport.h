#pragma once

// What the tests of the real preview share: quick waits, scripts run in a page, the programs that read its files.
#include "utility/Errors.h"
#include "utility/IDelay.h"

#include <QCoroTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>

namespace vanrik::test {

// The video file the engine's fake camera plays (set for the whole run before the engine starts; the file may be
// written, replaced or removed between scans).
QString fakeCameraVideo();

// Waits of the preview that last seconds pass at the next turn of the event loop.
class QuickDelay final : public IDelay
{
public:
    QCoro::Task<void> delay(std::chrono::milliseconds, std::stop_token stop = {}) override
    {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(0);
        co_await qCoro(timer).waitForTimeout();
        if (stop.stop_requested())
            throw OperationCanceledError(QStringLiteral("canceled"));
    }
};

// Short waits end at once; time limits (ten seconds and more) run their course unless they are called off, so
// that the preview's own report, not the limit, ends the host's wait for it.
class PatientDelay final : public IDelay
{
public:
    QCoro::Task<void> delay(std::chrono::milliseconds duration, std::stop_token stop = {}) override
    {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(duration >= std::chrono::seconds(10) ? int(duration.count()) : 0);
        QTimer poll;
        // A limit that is called off ends soon after.
        QObject::connect(&poll, &QTimer::timeout, &timer, [&] {
            if (stop.stop_requested())
                timer.start(0);
        });
        poll.start(20);
        co_await qCoro(timer).waitForTimeout();
        if (stop.stop_requested())
            throw OperationCanceledError(QStringLiteral("canceled"));
    }
};

// The program's output and errors, once it has ended.
inline QString runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(180000);
    return QString::fromUtf8(process.readAll());
}

inline QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 10000);
    return result;
}

} // namespace vanrik::test
