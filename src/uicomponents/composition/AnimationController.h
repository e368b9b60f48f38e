#pragma once

#include "uicomponents/composition/CompositionObject.h"

namespace vanrik {

// Holds the progress (0 to 1 of their duration) at which the animations started under it stand. This compositor
// has no clock of its own: a controller moves only when its "Progress" is set or driven by an expression.
class AnimationController final : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;

    float Progress() const { return m_progress; }
    void SetProgress(float progress) { m_progress = progress; }
    void Pause() { ThrowIfClosed(); m_paused = true; }
    void Resume() { ThrowIfClosed(); m_paused = false; }
    bool IsPaused() const { return m_paused; }

    AnimatableSlot FindProperty(const QString& name) override;
    const float* ProgressSlot() const { return &m_progress; }

private:
    float m_progress = 0;
    bool m_paused = false;
};

} // namespace vanrik
