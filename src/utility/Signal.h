#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vanrik {

namespace detail {
struct SignalSlotBase
{
    virtual ~SignalSlotBase() = default;
    // Written by whoever disconnects, read by emissions on any thread.
    std::atomic<bool> connected{true};
    // Where the slot stands in its signal's list; guarded by the list's mutex.
    std::size_t index = 0;
};

// The handler list of one signal. It exists from the first subscription on (most signals of a
// model are never subscribed to) and owns itself through `self` until its signal is destroyed;
// connections refer to it weakly.
struct SignalCore : std::enable_shared_from_this<SignalCore>
{
    std::mutex mutex;
    // In connection order. A removed handler leaves an empty entry: erasing at once made a model whose
    // thousands of listeners leave one after another quadratic. Its handler is still released at once
    // (unless an emission holds it); the empty entries are compacted away once they outnumber the living.
    std::vector<std::shared_ptr<SignalSlotBase>> slots;
    std::size_t dead = 0;
    // The living handlers, also readable without the mutex: most emissions of a model find nobody listening, and
    // asking under the lock was a large part of loading thousands of elements.
    std::atomic<std::size_t> livingCount{0};
    std::shared_ptr<SignalCore> self;

    void add(std::shared_ptr<SignalSlotBase> slot)
    {
        slot->index = slots.size();
        slots.push_back(std::move(slot));
        livingCount.store(living(), std::memory_order_release);
    }

    void remove(SignalSlotBase* slot)
    {
        // Released after the lock: a handler's captures may disconnect from this signal as they go.
        std::shared_ptr<SignalSlotBase> released;
        std::lock_guard lock(mutex);
        // A slot is removed once, whoever marks it; one cleared by the signal is no longer listed.
        if (!slot->connected.exchange(false))
            return;
        if (slot->index >= slots.size() || slots[slot->index].get() != slot)
            return;
        released = std::move(slots[slot->index]);
        ++dead;
        livingCount.store(living(), std::memory_order_release);
        if (dead >= 16 && dead * 2 > slots.size()) {
            std::erase_if(slots, [](const std::shared_ptr<SignalSlotBase>& s) { return !s; });
            for (std::size_t i = 0; i < slots.size(); ++i)
                slots[i]->index = i;
            dead = 0;
        }
    }

    std::size_t living() const { return slots.size() - dead; }

    // Empties the list; the caller lets go of what it returns after unlocking.
    [[nodiscard]] std::vector<std::shared_ptr<SignalSlotBase>> clear()
    {
        for (auto& s : slots) {
            if (s)
                s->connected = false;
        }
        dead = 0;
        livingCount.store(0, std::memory_order_release);
        return std::exchange(slots, {});
    }
};
} // namespace detail

// Handle of one subscription; disconnecting twice or after the signal is gone is harmless. Disconnecting
// while another thread emits: that emission may already hold the handler in its snapshot and may still run it
// once, also after disconnect() returned; later emissions never do.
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
        if (auto core = m_core.lock())
            core->remove(slot.get());
        else
            slot->connected = false;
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
// Connecting, disconnecting and emitting may happen on different threads; a handler disconnected during
// another thread's emission may still run once in that emission (see Connection).
template <typename... Args>
class Signal
{
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal()
    {
        detail::SignalCore* core = m_core.load(std::memory_order_acquire);
        if (!core)
            return;
        // Connections may still hold the core for a moment; it goes with the last of them.
        const std::shared_ptr<detail::SignalCore> keep = std::move(core->self);
        std::vector<std::shared_ptr<detail::SignalSlotBase>> gone;
        std::lock_guard lock(core->mutex);
        gone = core->clear();
    }

    Connection connect(Handler handler)
    {
        auto slot = std::make_shared<Slot>(std::move(handler));
        detail::SignalCore& core = ensureCore();
        {
            std::lock_guard lock(core.mutex);
            core.add(slot);
        }
        return Connection(core.weak_from_this(), slot);
    }

    // Weak listener: the handler runs only while the listener lives; once it is gone the
    // subscription removes itself at the next emission.
    template <typename Listener, typename F>
    Connection connectWeak(const std::shared_ptr<Listener>& listener, F handler)
    {
        std::weak_ptr<Listener> weak = listener;
        auto slot = std::make_shared<Slot>(nullptr);
        detail::SignalCore& c = ensureCore();
        std::weak_ptr<detail::SignalCore> core = c.weak_from_this();
        detail::SignalSlotBase* raw = slot.get();
        slot->handler = [weak, core, raw, handler = std::move(handler)](Args... args) {
            if (auto strong = weak.lock()) {
                handler(*strong, args...);
            } else if (auto c = core.lock()) {
                c->remove(raw);
            }
        };
        {
            std::lock_guard lock(c.mutex);
            c.add(slot);
        }
        return Connection(std::move(core), slot);
    }

    void emit(Args... args) const
    {
        detail::SignalCore* core = m_core.load(std::memory_order_acquire);
        if (!core || core->livingCount.load(std::memory_order_acquire) == 0)
            return;
        // The snapshot of the usual handful of handlers stays off the heap.
        constexpr std::size_t kInline = 4;
        std::array<std::shared_ptr<detail::SignalSlotBase>, kInline> few;
        std::vector<std::shared_ptr<detail::SignalSlotBase>> many;
        std::size_t count = 0;
        {
            std::lock_guard lock(core->mutex);
            count = core->slots.size();
            if (core->living() == 0)
                return;
            if (count <= kInline)
                std::copy(core->slots.begin(), core->slots.end(), few.begin());
            else
                many = core->slots;
        }
        const std::shared_ptr<detail::SignalSlotBase>* snapshot = count <= kInline ? few.data() : many.data();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& s = snapshot[i];
            if (!s || !s->connected)
                continue;
            static_cast<Slot*>(s.get())->handler(args...);
        }
    }

    void operator()(Args... args) const { emit(args...); }

    std::size_t handlerCount() const
    {
        detail::SignalCore* core = m_core.load(std::memory_order_acquire);
        return core ? core->livingCount.load(std::memory_order_acquire) : 0;
    }

    void disconnectAll()
    {
        detail::SignalCore* core = m_core.load(std::memory_order_acquire);
        if (!core)
            return;
        std::vector<std::shared_ptr<detail::SignalSlotBase>> gone;
        std::lock_guard lock(core->mutex);
        gone = core->clear();
    }

private:
    struct Slot : detail::SignalSlotBase
    {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };

    detail::SignalCore& ensureCore()
    {
        if (detail::SignalCore* core = m_core.load(std::memory_order_acquire))
            return *core;
        auto fresh = std::make_shared<detail::SignalCore>();
        fresh->self = fresh;
        detail::SignalCore* expected = nullptr;
        if (m_core.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel))
            return *fresh;
        // Another thread subscribed first.
        fresh->self.reset();
        return *expected;
    }

    std::atomic<detail::SignalCore*> m_core{nullptr};
};

} // namespace vanrik
