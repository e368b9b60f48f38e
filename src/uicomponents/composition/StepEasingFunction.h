#pragma once

#include "uicomponents/composition/CompositionEasingFunction.h"

namespace vanrik {

// Jumps in equal steps. With one step: by default, and with a single-frame final step, the value holds the
// previous key frame's value over the span and takes the new one at its end; with a single-frame initial step it
// takes the new value as soon as the span begins and holds it.
class StepEasingFunction final : public CompositionEasingFunction
{
public:
    using CompositionEasingFunction::CompositionEasingFunction;

    int StepCount() const { return m_stepCount; }
    void SetStepCount(int count);
    bool IsInitialStepSingleFrame() const { return m_initialSingleFrame; }
    void SetIsInitialStepSingleFrame(bool value) { m_initialSingleFrame = value; }
    bool IsFinalStepSingleFrame() const { return m_finalSingleFrame; }
    void SetIsFinalStepSingleFrame(bool value) { m_finalSingleFrame = value; }

    float Ease(float t) const override;

private:
    int m_stepCount = 1;
    bool m_initialSingleFrame = false;
    bool m_finalSingleFrame = false;
};

} // namespace vanrik
