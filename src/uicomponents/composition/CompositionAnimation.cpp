#include "uicomponents/composition/CompositionAnimation.h"

#include "uicomponents/composition/AnimationInstance.h"
#include "utility/Errors.h"

namespace vanrik {

void CompositionAnimation::SetReferenceParameter(const QString& key, const std::shared_ptr<CompositionObject>& object)
{
    ThrowIfClosed();
    if (!object)
        throw ArgumentNullError(QStringLiteral("compositionObject"));
    m_references.insert(key, object);
}

void CompositionAnimation::ClearAllParameters()
{
    ThrowIfClosed();
    m_references.clear();
}

void CompositionAnimation::ClearParameter(const QString& key)
{
    ThrowIfClosed();
    m_references.remove(key);
}

CompositionExpression CompositionAnimation::CompileFor(AnimationInstance& instance, const QString& text) const
{
    return CompositionExpression::Compile(text, [&](const QString& reference, const QString& member) -> const float* {
        const std::shared_ptr<CompositionObject> object = m_references.value(reference);
        if (!object)
            return nullptr;
        const AnimatableSlot slot = object->FindProperty(member);
        if (slot.kind != AnimatableSlot::Kind::Scalar)
            return nullptr;
        instance.AddSource(object, slot.data);
        return static_cast<const float*>(slot.data);
    });
}

} // namespace vanrik
