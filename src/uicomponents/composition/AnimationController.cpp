#include "uicomponents/composition/AnimationController.h"

namespace vanrik {

AnimatableSlot AnimationController::FindProperty(const QString& name)
{
    if (name == QLatin1String("Progress"))
        return AnimatableSlot::Scalar(&m_progress);
    return CompositionObject::FindProperty(name);
}

} // namespace vanrik
