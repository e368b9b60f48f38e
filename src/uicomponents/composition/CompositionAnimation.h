#pragma once

#include "uicomponents/composition/CompositionExpression.h"
#include "uicomponents/composition/CompositionObject.h"

namespace vanrik {

// The data of an animation. Starting it copies that data onto the target property, so changing or reusing the
// animation afterwards leaves the started one as it was.
class CompositionAnimation : public CompositionObject
{
public:
    using CompositionObject::CompositionObject;

    void SetReferenceParameter(const QString& key, const std::shared_ptr<CompositionObject>& object);
    void ClearAllParameters();
    void ClearParameter(const QString& key);
    int ParameterCount() const { return int(m_references.size()); }

    // Binds a copy to the slot; throws ArgumentError where the animation's type does not fit the slot.
    virtual std::shared_ptr<AnimationInstance> Instantiate(const AnimatableSlot& target,
                                                           std::shared_ptr<AnimationController> controller) const = 0;

protected:
    // Compiles expression text against this animation's reference parameters and records what it reads.
    CompositionExpression CompileFor(AnimationInstance& instance, const QString& text) const;

private:
    QHash<QString, std::shared_ptr<CompositionObject>> m_references;
};

} // namespace vanrik
