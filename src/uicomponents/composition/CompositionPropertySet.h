#pragma once

#include "uicomponents/composition/CompositionObject.h"

#include <deque>
#include <optional>

namespace vanrik {

// Named scalars that expressions read and animations drive.
class CompositionPropertySet final : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;

    CompositionPropertySet& Properties() override { return *this; }

    // Inserts the scalar or sets it when it exists.
    void InsertScalar(const QString& name, float value);
    std::optional<float> TryGetScalar(const QString& name) const;
    int Count() const { return int(m_values.size()); }

    AnimatableSlot FindProperty(const QString& name) override;

private:
    std::deque<float> m_values; // a deque keeps every slot where it is while others are added
    QHash<QString, float*> m_index;
};

} // namespace vanrik
