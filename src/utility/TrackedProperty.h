#pragma once

#include "utility/ITrackedProperty.h"
#include "utility/Signal.h"
#include "utility/UndoRedoManager.h"

#include <QString>
#include <functional>
#include <memory>

namespace vanrik {

// A tracked property without debounce: every real change is one action.
template <typename T>
class TrackedProperty : public ITrackedProperty, public std::enable_shared_from_this<TrackedProperty<T>>
{
public:
    using Factory = std::function<std::shared_ptr<IUndoableAction>(const T& oldValue, const T& newValue)>;

    TrackedProperty(Signal<const QString&>& propertyChanged, QString name, std::function<T()> getter, Factory factory,
                    UndoRedoManager& manager)
        : m_changed(propertyChanged), m_name(std::move(name)), m_getter(std::move(getter)),
          m_factory(std::move(factory)), m_manager(manager), m_last(m_getter()) {}

    std::shared_ptr<TrackedProperty> Subscribe()
    {
        std::weak_ptr<TrackedProperty> weak = this->shared_from_this();
        m_connection = m_changed.connect([weak](const QString& name) {
            if (auto self = weak.lock())
                self->onChanged(name);
        });
        return this->shared_from_this();
    }
    void Unsubscribe() override { m_connection.disconnect(); }
    void SyncLastValue() override { m_last = m_getter(); }
    void FlushPendingChange() override {}

protected:
    void onChanged(const QString& name)
    {
        T value = m_getter();
        if (m_manager.IsBusy() || name != m_name || value == m_last)
            return;
        T old = std::exchange(m_last, value);
        m_manager.Push(m_factory(old, value));
    }

    Signal<const QString&>& m_changed;
    QString m_name;
    std::function<T()> m_getter;
    Factory m_factory;
    UndoRedoManager& m_manager;
    T m_last;
    Connection m_connection;
};

} // namespace vanrik
