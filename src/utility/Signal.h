#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vanrik {

namespace detail {
struct SignalSlotBase
{
    virtual ~SignalSlotBase() = default;
    bool connected = true;
};

struct SignalCore
{
    std::mutex mutex;
    std::vector<std::shared_ptr<SignalSlotBase>> slots;

    void remove(const SignalSlotBase* slot)
    {
        std::lock_guard lock(mutex);
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->get() == slot) {
                (*it)->connected = false;
                slots.erase(it);
                return;
            }
        }
    }
};
} // namespace detail

// Handle of one subscription; disconnecting twice or after the signal is gone is harmless.
class Connection
{
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::weak_ptr<detail::SignalSlotBase> slot)
        : m_core(std::move(core)), m_slot(std::move(slot)) {}

    void disconnect()
    {
        auto slot = m_slot.lock();
        if (!slot)
            return;
        slot->connected = false;
        if (auto core = m_core.lock())
            core->remove(slot.get());
        m_slot.reset();
    }

    bool connected() const
    {
        auto slot = m_slot.lock();
        return slot && slot->connected && !m_core.expired();
    }

private:
    std::weak_ptr<detail::SignalCore> m_core;
    std::weak_ptr<detail::SignalSlotBase> m_slot;
};

// Disconnects when it goes out of scope.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_connection(std::move(c)) {} // NOLINT(google-explicit-constructor)
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : m_connection(std::move(other.m_connection))
    {
        other.m_connection = Connection();
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other) {
            m_connection.disconnect();
            m_connection = std::move(other.m_connection);
            other.m_connection = Connection();
        }
        return *this;
    }
    ScopedConnection& operator=(Connection c)
    {
        m_connection.disconnect();
        m_connection = std::move(c);
        return *this;
    }
    ~ScopedConnection() { m_connection.disconnect(); }

    void disconnect() { m_connection.disconnect(); }
    bool connected() const { return m_connection.connected(); }
    Connection release()
    {
        Connection c = std::move(m_connection);
        m_connection = Connection();
        return c;
    }

private:
    Connection m_connection;
};

// A synchronous event. Emission runs the handlers on the calling thread over a snapshot of the
// handler list; a handler that throws stops the emission and the exception reaches the emitter.
template <typename... Args>
class Signal
{
public:
    using Handler = std::function<void(Args...)>;

    Signal() : m_core(std::make_shared<detail::SignalCore>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal()
    {
        std::lock_guard lock(m_core->mutex);
        for (auto& s : m_core->slots)
            s->connected = false;
        m_core->slots.clear();
    }

    Connection connect(Handler handler)
    {
        auto slot = std::make_shared<Slot>(std::move(handler));
        {
            std::lock_guard lock(m_core->mutex);
            m_core->slots.push_back(slot);
        }
        return Connection(m_core, slot);
    }

    // Weak listener: the handler runs only while the listener lives; once it is gone the
    // subscription removes itself at the next emission.
    template <typename Listener, typename F>
    Connection connectWeak(const std::shared_ptr<Listener>& listener, F handler)
    {
        std::weak_ptr<Listener> weak = listener;
        auto slot = std::make_shared<Slot>(nullptr);
        std::weak_ptr<detail::SignalCore> core = m_core;
        detail::SignalSlotBase* raw = slot.get();
        slot->handler = [weak, core, raw, handler = std::move(handler)](Args... args) {
            if (auto strong = weak.lock()) {
                handler(*strong, args...);
            } else if (auto c = core.lock()) {
                c->remove(raw);
            }
        };
        {
            std::lock_guard lock(m_core->mutex);
            m_core->slots.push_back(slot);
        }
        return Connection(m_core, slot);
    }

    void emit(Args... args) const
    {
        std::vector<std::shared_ptr<detail::SignalSlotBase>> snapshot;
        {
            std::lock_guard lock(m_core->mutex);
            snapshot = m_core->slots;
        }
        for (auto& s : snapshot) {
            if (!s->connected)
                continue;
            static_cast<Slot*>(s.get())->handler(args...);
        }
    }

    void operator()(Args... args) const { emit(args...); }

    std::size_t handlerCount() const
    {
        std::lock_guard lock(m_core->mutex);
        return m_core->slots.size();
    }

    void disconnectAll()
    {
        std::lock_guard lock(m_core->mutex);
        for (auto& s : m_core->slots)
            s->connected = false;
        m_core->slots.clear();
    }

private:
    struct Slot : detail::SignalSlotBase
    {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };

    std::shared_ptr<detail::SignalCore> m_core;
};

} // namespace vanrik
