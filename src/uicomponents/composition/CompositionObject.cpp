#include "uicomponents/composition/CompositionObject.h"

#include "uicomponents/composition/AnimationController.h"
#include "uicomponents/composition/AnimationInstance.h"
#include "uicomponents/composition/CompositionAnimation.h"
#include "uicomponents/composition/CompositionPropertySet.h"
#include "uicomponents/composition/Compositor.h"
#include "utility/Errors.h"

namespace vanrik {

CompositionObject::CompositionObject(std::shared_ptr<Compositor> compositor) : m_compositor(std::move(compositor)) {}

CompositionObject::~CompositionObject() = default;

CompositionPropertySet& CompositionObject::Properties()
{
    ThrowIfClosed();
    if (!m_properties)
        m_properties = std::make_shared<CompositionPropertySet>(m_compositor);
    return *m_properties;
}

void CompositionObject::ThrowIfClosed() const
{
    if (m_closed)
        throw ObjectDisposedError(QStringLiteral("The object has been closed."));
}

AnimatableSlot CompositionObject::FindProperty(const QString& name)
{
    if (m_properties)
        return m_properties->FindProperty(name);
    return {};
}

void CompositionObject::StartAnimation(const QString& propertyName,
                                       const std::shared_ptr<CompositionAnimation>& animation)
{
    StartAnimation(propertyName, animation, nullptr);
}

void CompositionObject::StartAnimation(const QString& propertyName,
                                       const std::shared_ptr<CompositionAnimation>& animation,
                                       const std::shared_ptr<AnimationController>& controller)
{
    ThrowIfClosed();
    if (!animation)
        throw ArgumentNullError(QStringLiteral("animation"));
    const AnimatableSlot slot = FindProperty(propertyName);
    if (!slot)
        throw ArgumentError(QStringLiteral("The property '%1' cannot be animated.").arg(propertyName));
    Attach(propertyName, animation->Instantiate(slot, controller));
}

void CompositionObject::Attach(const QString& propertyName, std::shared_ptr<AnimationInstance> instance)
{
    m_compositor->Register(instance);
    m_animations.insert(propertyName, std::move(instance));
}

void CompositionObject::StopAnimation(const QString& propertyName)
{
    ThrowIfClosed();
    m_animations.remove(propertyName);
}

std::shared_ptr<AnimationController> CompositionObject::TryGetAnimationController(const QString& propertyName) const
{
    ThrowIfClosed();
    const auto it = m_animations.constFind(propertyName);
    return it == m_animations.cend() ? nullptr : (*it)->Controller();
}

void CompositionObject::Close()
{
    // The running animations go with the object; what they read of others is held weakly, so nothing else changes.
    m_animations.clear();
    m_closed = true;
}

} // namespace vanrik
