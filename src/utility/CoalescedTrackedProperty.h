#pragma once

#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/ITrackedProperty.h"
#include "utility/Signal.h"
#include "utility/UndoRedoManager.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vanrik {

// A debounced tracked property: a burst of changes, each within the debounce time of the one before, becomes one
// action from the value before the burst to its last value.
template <typename T>
class CoalescedTrackedProperty : public ITrackedProperty,
                                 public std::enable_shared_from_this<CoalescedTrackedProperty<T>>
{
public:
    using Factory = std::function<std::shared_ptr<IUndoableAction>(const T& oldValue, const T& newValue)>;

    CoalescedTrackedProperty(Signal<const QString&>& propertyChanged, QString name, std::function<T()> getter,
                             Factory factory, UndoRedoManager& manager, std::chrono::milliseconds debounce,
                             std::shared_ptr<IDelay> delay)
        : m_changed(propertyChanged), m_name(std::move(name)), m_getter(std::move(getter)),
          m_factory(std::move(factory)), m_manager(manager), m_debounce(debounce), m_delay(std::move(delay)),
          m_last(m_getter()) {}

    ~CoalescedTrackedProperty() override { cancelWait(); }

    std::shared_ptr<CoalescedTrackedProperty> Subscribe()
    {
        std::weak_ptr<CoalescedTrackedProperty> weak = this->shared_from_this();
        m_connection = m_changed.connect([weak](const QString& name) {
            if (auto self = weak.lock())
                self->onChanged(name);
        });
        return this->shared_from_this();
    }
    void Unsubscribe() override
    {
        m_connection.disconnect();
        FlushPendingChange();
    }
    void SyncLastValue() override
    {
        cancelWait();
        m_pending = false;
        m_last = m_getter();
    }
    void FlushPendingChange() override
    {
        if (!m_pending)
            return;
        m_pending = false;
        cancelWait();
        m_manager.Push(m_factory(*m_burstStart, *m_burstLatest));
    }
    bool IsPending() const noexcept { return m_pending; }

private:
    void onChanged(const QString& name)
    {
        T value = m_getter();
        if (m_manager.IsBusy() || name != m_name || value == m_last)
            return;
        if (!m_pending) {
            m_burstStart = m_last;
            m_pending = true;
        }
        m_burstLatest = value;
        m_last = std::move(value);
        cancelWait();
        m_stop.emplace();
        fireAndForget(wait(this->weak_from_this(), m_delay, m_debounce, m_stop->get_token()));
    }

    static QCoro::Task<void> wait(std::weak_ptr<CoalescedTrackedProperty> weak, std::shared_ptr<IDelay> delay,
                                  std::chrono::milliseconds duration, std::stop_token stop)
    {
        try {
            auto d = delay->delay(duration, stop);
            co_await std::move(d);
        } catch (const OperationCanceledError&) {
            co_return;
        }
        if (stop.stop_requested())
            co_return;
        if (auto self = weak.lock())
            self->FlushPendingChange();
    }

    void cancelWait()
    {
        if (m_stop) {
            m_stop->request_stop();
            m_stop.reset();
        }
    }

    Signal<const QString&>& m_changed;
    QString m_name;
    std::function<T()> m_getter;
    Factory m_factory;
    UndoRedoManager& m_manager;
    std::chrono::milliseconds m_debounce;
    std::shared_ptr<IDelay> m_delay;
    T m_last;
    bool m_pending = false;
    std::optional<T> m_burstStart;
    std::optional<T> m_burstLatest;
    std::optional<std::stop_source> m_stop;
    Connection m_connection;
};

} // namespace vanrik
