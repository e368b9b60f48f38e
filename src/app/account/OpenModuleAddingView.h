#pragma once

#include "utility/Signal.h"

#include <QCoroTask>
#include <QFrame>
#include <memory>

class QLabel;
class QProgressBar;

namespace vanrik {

class IDelay;
class IIntervalTimer;

// A timed progress overlay: the bar fills in 100 steps over the duration (7 s, 10 s while removing), then the
// control removes itself from its parent. The wait of AwaitClosing does not depend on the steps.
class OpenModuleAddingView : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kSteps = 100;

    // The timer and the delay of the application (real ones when it has none).
    explicit OpenModuleAddingView(QWidget* parent = nullptr);
    OpenModuleAddingView(std::shared_ptr<IIntervalTimer> timer, std::shared_ptr<IDelay> delay, QWidget* parent = nullptr);
    ~OpenModuleAddingView() override;

    bool RemovingModule() const { return m_removing; }
    // True switches text, duration (10 s) and step interval (100 ms); false changes nothing else.
    void SetRemovingModule(bool value);
    int DurationSeconds() const { return m_durationSeconds; }
    int Progress() const;
    QString Text() const;

    // Completes after the duration.
    QCoro::Task<void> AwaitClosing();
    // Stops the timer.
    void Dispose();

    Signal<> Finished;

private:
    void step();

    std::shared_ptr<IIntervalTimer> m_timer;
    std::shared_ptr<IDelay> m_delay;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    int m_durationSeconds = 7;
    bool m_removing = false;
    ScopedConnection m_tick;
};

} // namespace vanrik
