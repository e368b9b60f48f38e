#pragma once

#include "utility/Errors.h"
#include "utility/Signal.h"

#include <functional>
#include <memory>

namespace vanrik {

// One subscription of a listener object to one event that does not keep the listener alive.
// The source's event holds this object; once the listener is gone, the next event detaches it.
template <typename TInstance, typename TSource, typename TEventArgs>
class WeakEventListener
{
public:
    using EventAction = std::function<void(TInstance& instance, TSource& source, const TEventArgs& args)>;
    using DetachAction = std::function<void(WeakEventListener& listener)>;

    explicit WeakEventListener(const std::shared_ptr<TInstance>& instance)
    {
        if (!instance)
            throw ArgumentNullError(QStringLiteral("instance"));
        m_instance = instance;
    }

    WeakEventListener(const WeakEventListener&) = delete;
    WeakEventListener& operator=(const WeakEventListener&) = delete;

    EventAction OnEventAction;
    DetachAction OnDetachAction;

    // Called by the source event.
    void OnEvent(TSource& source, const TEventArgs& args)
    {
        if (auto instance = m_instance.lock()) {
            if (OnEventAction)
                OnEventAction(*instance, source, args);
        } else {
            Detach();
        }
    }

    // Runs the detach action once; later calls do nothing.
    void Detach()
    {
        DetachAction action = std::move(OnDetachAction);
        OnDetachAction = nullptr;
        if (action)
            action(*this);
    }

    bool isListenerAlive() const { return !m_instance.expired(); }

private:
    std::weak_ptr<TInstance> m_instance;
};

namespace detail {
template <typename TInstance, typename TSource, typename TEventArgs, typename Handler>
std::shared_ptr<WeakEventListener<TInstance, TSource, TEventArgs>> addWeakListener(
    Signal<const TEventArgs&>& event, TSource& source, const std::shared_ptr<TInstance>& instance, Handler&& handler)
{
    using Listener = WeakEventListener<TInstance, TSource, TEventArgs>;
    auto listener = std::make_shared<Listener>(instance);
    listener->OnEventAction = std::forward<Handler>(handler);
    // The event holds the listener; the listener only holds a handle to the subscription, so
    // neither the listener object nor the source is kept alive by this pair.
    TSource* sourcePtr = &source;
    Connection connection = event.connect([listener, sourcePtr](const TEventArgs& args) {
        listener->OnEvent(*sourcePtr, args);
    });
    listener->OnDetachAction = [connection](Listener&) mutable { connection.disconnect(); };
    return listener;
}
} // namespace detail

// Listens to source.PropertyChanged for as long as instance lives. Keep the returned listener and
// Detach() it when done; if instance goes away first, the next change detaches it.
template <typename TSource, typename TInstance, typename Handler>
auto AddWeakPropertyChangedListener(TSource& source, const std::shared_ptr<TInstance>& instance, Handler&& handler)
{
    return vanrik::detail::addWeakListener<TInstance, TSource, QString>(source.PropertyChanged, source, instance,
                                                                std::forward<Handler>(handler));
}

// The same for source.CollectionChanged.
template <typename TSource, typename TInstance, typename Handler>
auto AddWeakCollectionChangedListener(TSource& source, const std::shared_ptr<TInstance>& instance, Handler&& handler)
{
    using Args = typename TSource::CollectionChangeType;
    return vanrik::detail::addWeakListener<TInstance, TSource, Args>(source.CollectionChanged, source, instance,
                                                             std::forward<Handler>(handler));
}

} // namespace vanrik
