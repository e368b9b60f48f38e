#pragma once

#include "uicomponents/composition/AnimatableSlot.h"

#include <memory>
#include <vector>

namespace vanrik {

class AnimationController;
class CompositionObject;

// An animation once started on a property: a copy of the animation's data bound to the slot it writes and the
// slots it reads. Its target owns it; the compositor evaluates it. What it reads of other objects it holds weakly,
// so that animations reading each other never keep a tree alive.
class AnimationInstance
{
public:
    AnimationInstance(AnimatableSlot target, std::shared_ptr<AnimationController> controller);
    virtual ~AnimationInstance();

    void Evaluate();
    const void* Writes() const { return m_target.data; }
    const std::vector<const void*>& Reads() const { return m_reads; }
    const std::shared_ptr<AnimationController>& Controller() const { return m_controller; }

    // Records a slot of another object that the value depends on.
    void AddSource(const std::shared_ptr<CompositionObject>& owner, const void* slot);

protected:
    virtual AnimatableSlot::Value Compute() const = 0;

    AnimatableSlot m_target;
    std::shared_ptr<AnimationController> m_controller;

private:
    std::vector<const void*> m_reads;
    std::vector<std::weak_ptr<CompositionObject>> m_sources;
};

} // namespace vanrik
