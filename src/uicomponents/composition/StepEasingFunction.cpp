#include "uicomponents/composition/StepEasingFunction.h"

#include "utility/Errors.h"

#include <algorithm>
#include <cmath>

namespace vanrik {

void StepEasingFunction::SetStepCount(int count)
{
    if (count < 1)
        throw ArgumentOutOfRangeError(QStringLiteral("A step easing needs at least one step."));
    m_stepCount = count;
}

float StepEasingFunction::Ease(float t) const
{
    if (t >= 1)
        return 1;
    if (t <= 0)
        return 0;
    const float n = float(m_stepCount);
    float step = std::floor(t * n);
    if (m_initialSingleFrame)
        step = std::max(step, 1.0f);
    if (m_finalSingleFrame)
        step = std::min(step, n - 1);
    return step / n;
}

} // namespace vanrik
