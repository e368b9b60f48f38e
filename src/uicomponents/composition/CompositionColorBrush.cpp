#include "uicomponents/composition/CompositionColorBrush.h"

namespace vanrik {

AnimatableSlot CompositionColorBrush::FindProperty(const QString& name)
{
    if (name == QLatin1String("Color"))
        return AnimatableSlot::Color(&m_color);
    return CompositionObject::FindProperty(name);
}

} // namespace vanrik
