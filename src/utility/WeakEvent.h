#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vanrik {

// An event that holds its handlers weakly: a subscriber keeps the shared handler alive for as long
// as it wants to hear the event, and a handler nobody holds any more is skipped and pruned.
template <typename TArgs>
class WeakEvent
{
public:
    using Handler = std::function<void(void* sender, const TArgs& args)>;
    using HandlerPtr = std::shared_ptr<Handler>;

    // Convenience for subscribers: wraps a callable in the shared handler they must keep.
    template <typename F>
    static HandlerPtr makeHandler(F&& f)
    {
        return std::make_shared<Handler>(std::forward<F>(f));
    }

    void add(const HandlerPtr& handler)
    {
        if (!handler)
            return;
        std::lock_guard lock(m_mutex);
        m_handlers.push_back(handler);
    }

    void remove(const HandlerPtr& handler)
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if (!it->owner_before(handler) && !handler.owner_before(*it)) {
                m_handlers.erase(it);
                return;
            }
        }
    }

    // Calls the living handlers in order over a snapshot, so handlers added or removed meanwhile
    // count from the next raise; dead entries are pruned afterwards.
    void Raise(void* sender, const TArgs& args)
    {
        std::vector<std::weak_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_handlers;
        }
        if (snapshot.empty())
            return;
        bool deadSeen = false;
        for (const auto& weak : snapshot) {
            if (auto handler = weak.lock())
                (*handler)(sender, args);
            else
                deadSeen = true;
        }
        if (!deadSeen)
            return;
        std::lock_guard lock(m_mutex);
        std::erase_if(m_handlers, [](const std::weak_ptr<Handler>& w) { return w.expired(); });
    }

    std::size_t entryCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_handlers.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::weak_ptr<Handler>> m_handlers;
};

} // namespace vanrik
