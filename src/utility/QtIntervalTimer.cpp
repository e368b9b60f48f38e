#include "utility/QtIntervalTimer.h"

namespace vanrik {

QtIntervalTimer::QtIntervalTimer()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick.emit(); });
}

void QtIntervalTimer::Start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void QtIntervalTimer::Stop()
{
    m_timer.stop();
}

} // namespace vanrik
