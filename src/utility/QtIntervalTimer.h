#pragma once

#include "utility/IIntervalTimer.h"

#include <QTimer>

namespace vanrik {

// The real repeating timer, on the thread that creates it.
class QtIntervalTimer final : public IIntervalTimer
{
public:
    QtIntervalTimer();
    void Start(int intervalMs) override;
    void Stop() override;
    bool IsRunning() const override { return m_timer.isActive(); }
    int IntervalMs() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace vanrik
