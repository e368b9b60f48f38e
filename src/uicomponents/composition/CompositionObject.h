#pragma once

#include "uicomponents/composition/AnimatableSlot.h"

#include <QHash>
#include <QString>

#include <memory>

namespace vanrik {

class AnimationController;
class AnimationInstance;
class CompositionAnimation;
class CompositionPropertySet;
class Compositor;

// Everything the compositor makes. Its properties can be animated by name; an animation started on a property
// replaces the one running there. A closed object refuses every further call.
class CompositionObject : public std::enable_shared_from_this<CompositionObject>
{
public:
    explicit CompositionObject(std::shared_ptr<Compositor> compositor);
    virtual ~CompositionObject();
    CompositionObject(const CompositionObject&) = delete;
    CompositionObject& operator=(const CompositionObject&) = delete;

    Compositor& GetCompositor() const { return *m_compositor; }
    // The object's own property set, made on first use; expressions read its scalars as "_.Name".
    virtual CompositionPropertySet& Properties();

    // Runs on its own controller, made by the compositor and reachable through TryGetAnimationController.
    void StartAnimation(const QString& propertyName, const std::shared_ptr<CompositionAnimation>& animation);
    // Runs at the given controller's progress.
    void StartAnimation(const QString& propertyName, const std::shared_ptr<CompositionAnimation>& animation,
                        const std::shared_ptr<AnimationController>& controller);
    void StopAnimation(const QString& propertyName);
    // The controller of the key-frame animation running on the property, or null.
    std::shared_ptr<AnimationController> TryGetAnimationController(const QString& propertyName) const;

    void Close();
    bool IsClosed() const { return m_closed; }

    // The storage of an animatable property, or an empty slot when the object has none of that name.
    virtual AnimatableSlot FindProperty(const QString& name);

protected:
    void ThrowIfClosed() const;
    const std::shared_ptr<Compositor>& SharedCompositor() const { return m_compositor; }

private:
    void Attach(const QString& propertyName, std::shared_ptr<AnimationInstance> instance);

    std::shared_ptr<Compositor> m_compositor;
    std::shared_ptr<CompositionPropertySet> m_properties;
    QHash<QString, std::shared_ptr<AnimationInstance>> m_animations;
    bool m_closed = false;
};

} // namespace vanrik
