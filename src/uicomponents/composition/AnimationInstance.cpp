#include "uicomponents/composition/AnimationInstance.h"

#include "uicomponents/composition/AnimationController.h"

namespace vanrik {

AnimationInstance::AnimationInstance(AnimatableSlot target, std::shared_ptr<AnimationController> controller)
    : m_target(target), m_controller(std::move(controller))
{
    if (m_controller)
        m_reads.push_back(m_controller->ProgressSlot());
}

AnimationInstance::~AnimationInstance() = default;

void AnimationInstance::AddSource(const std::shared_ptr<CompositionObject>& owner, const void* slot)
{
    m_sources.push_back(owner);
    m_reads.push_back(slot);
}

void AnimationInstance::Evaluate()
{
    for (const auto& source : m_sources)
        if (source.expired())
            return; // what it reads is gone: the property keeps its last value
    m_target.Write(Compute());
}

} // namespace vanrik
