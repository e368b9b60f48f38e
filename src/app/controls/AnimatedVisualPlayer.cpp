#include "app/controls/AnimatedVisualPlayer.h"

#include "uicomponents/composition/CompositionPropertySet.h"
#include "uicomponents/composition/Compositor.h"
#include "uicomponents/composition/IAnimatedVisualSource.h"
#include "uicomponents/composition/CompositionVisual.h"
#include "uicomponents/composition/VisualPainter.h"
#include "utility/IClock.h"
#include "utility/IIntervalTimer.h"
#include "utility/QtIntervalTimer.h"

#include <QPainter>

#include <algorithm>

namespace vanrik {

AnimatedVisualPlayer::AnimatedVisualPlayer(QWidget* parent)
    : AnimatedVisualPlayer(std::make_unique<QtIntervalTimer>(), systemClock(), parent)
{
}

AnimatedVisualPlayer::AnimatedVisualPlayer(std::unique_ptr<IIntervalTimer> timer, std::shared_ptr<IClock> clock,
                                           QWidget* parent)
    : QWidget(parent), m_timer(std::move(timer)), m_clock(std::move(clock)), m_compositor(Compositor::Create())
{
    m_tick = m_timer->Tick.connect([this] { OnTick(); });
}

AnimatedVisualPlayer::~AnimatedVisualPlayer()
{
    m_tick.disconnect();
    m_timer->Stop();
    if (m_visual)
        m_visual->Dispose();
}

void AnimatedVisualPlayer::SetSource(std::shared_ptr<IAnimatedVisualSource> source)
{
    Stop();
    if (m_visual) {
        m_visual->Dispose();
        m_visual.reset();
    }
    m_source = std::move(source);
    if (m_source) {
        QVariant diagnostics;
        m_visual = m_source->TryCreateAnimatedVisual(m_compositor, diagnostics);
    }
    ApplyProgress(0);
}

void AnimatedVisualPlayer::Play()
{
    if (!m_visual)
        return;
    m_startTicks = m_clock->utcNow().ticks();
    m_playing = true;
    ApplyProgress(0);
    m_timer->Start(kFrameIntervalMs);
}

void AnimatedVisualPlayer::Stop()
{
    m_playing = false;
    m_timer->Stop();
}

void AnimatedVisualPlayer::SetProgress(double progress)
{
    Stop();
    ApplyProgress(progress);
}

void AnimatedVisualPlayer::OnTick()
{
    if (!m_playing || !m_visual)
        return;
    const double elapsed = double(m_clock->utcNow().ticks() - m_startTicks);
    const double progress = std::clamp(elapsed / double(m_visual->Duration()), 0.0, 1.0);
    ApplyProgress(progress);
    if (progress >= 1)
        Stop();
}

void AnimatedVisualPlayer::ApplyProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    if (m_visual)
        m_visual->RootVisual()->Properties().InsertScalar(QStringLiteral("Progress"), float(m_progress));
    update();
}

void AnimatedVisualPlayer::paintEvent(QPaintEvent*)
{
    if (!m_visual || m_visual->RootVisual()->IsClosed())
        return;
    const QVector2D size = m_visual->Size();
    if (size.x() <= 0 || size.y() <= 0 || width() <= 0 || height() <= 0)
        return;
    m_compositor->EvaluateAnimations();
    // Uniform fit: the whole canvas shows, centred, with bars where the aspect ratios differ.
    const double scale = std::min(width() / double(size.x()), height() / double(size.y()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((width() - size.x() * scale) / 2, (height() - size.y() * scale) / 2);
    painter.scale(scale, scale);
    VisualPainter::Paint(painter, *m_visual->RootVisual());
}

} // namespace vanrik
