#pragma once

#include "utility/Signal.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace vanrik {

class Compositor;
class IAnimatedVisual;
class IAnimatedVisualSource;
class IClock;
class IIntervalTimer;

// Shows an animated visual, fitted uniformly into the control and centred. Playing moves the visual's root
// "Progress" from 0 to 1 over its duration, once, on the timer's ticks and the clock's time; the visual is built
// on the player's own compositor when the source is set, and disposed when it is replaced or the player goes.
// No Q_OBJECT: it declares no signals, slots or properties.
class AnimatedVisualPlayer : public QWidget
{
public:
    explicit AnimatedVisualPlayer(QWidget* parent = nullptr);
    AnimatedVisualPlayer(std::unique_ptr<IIntervalTimer> timer, std::shared_ptr<IClock> clock,
                         QWidget* parent = nullptr);
    ~AnimatedVisualPlayer() override;

    void SetSource(std::shared_ptr<IAnimatedVisualSource> source);
    IAnimatedVisual* Visual() const { return m_visual.get(); }

    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Shows the animation at a fraction of its duration (0 to 1); stops playing.
    void SetProgress(double progress);
    double Progress() const { return m_progress; }

    static constexpr int kFrameIntervalMs = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTick();
    void ApplyProgress(double progress);

    std::unique_ptr<IIntervalTimer> m_timer;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<Compositor> m_compositor;
    std::shared_ptr<IAnimatedVisualSource> m_source;
    std::unique_ptr<IAnimatedVisual> m_visual;
    ScopedConnection m_tick;
    std::int64_t m_startTicks = 0;
    double m_progress = 0;
    bool m_playing = false;
};

} // namespace vanrik
