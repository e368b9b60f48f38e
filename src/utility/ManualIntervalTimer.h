#pragma once

#include "utility/IIntervalTimer.h"

namespace vanrik {

// A timer that ticks only when told to (tests).
class ManualIntervalTimer final : public IIntervalTimer
{
public:
    void Start(int intervalMs) override
    {
        m_interval = intervalMs;
        m_running = true;
    }
    void Stop() override { m_running = false; }
    bool IsRunning() const override { return m_running; }
    int IntervalMs() const override { return m_interval; }

    // Ticks as the real timer would: only while running.
    void Fire()
    {
        if (m_running)
            Tick.emit();
    }

private:
    bool m_running = false;
    int m_interval = 0;
};

} // namespace vanrik
