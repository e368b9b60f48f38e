#include "uicomponents/composition/CompositionPropertySet.h"

namespace vanrik {

void CompositionPropertySet::InsertScalar(const QString& name, float value)
{
    ThrowIfClosed();
    if (float* existing = m_index.value(name)) {
        *existing = value;
        return;
    }
    m_values.push_back(value);
    m_index.insert(name, &m_values.back());
}

std::optional<float> CompositionPropertySet::TryGetScalar(const QString& name) const
{
    if (const float* value = m_index.value(name))
        return *value;
    return std::nullopt;
}

AnimatableSlot CompositionPropertySet::FindProperty(const QString& name)
{
    if (float* value = m_index.value(name))
        return AnimatableSlot::Scalar(value);
    return {};
}

} // namespace vanrik
