#pragma once

#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace vanrik {

// A set that any number of threads may use at once; enumeration works on a snapshot
// taken at the call.
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
class ConcurrentHashSet
{
public:
    bool Add(const T& item)
    {
        std::lock_guard lock(m_mutex);
        return m_items.insert(item).second;
    }
    bool Remove(const T& item)
    {
        std::lock_guard lock(m_mutex);
        return m_items.erase(item) > 0;
    }
    bool Contains(const T& item) const
    {
        std::lock_guard lock(m_mutex);
        return m_items.contains(item);
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_items.clear();
    }
    int Count() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_items.size());
    }
    // Calls f(item) for each item while holding the set's lock, until f returns true; whether one did.
    // For lookups that must not copy the set; f must not use the set.
    template <typename F>
    bool AnyOf(F&& f) const
    {
        std::lock_guard lock(m_mutex);
        for (const T& item : m_items)
            if (f(item))
                return true;
        return false;
    }
    std::vector<T> snapshot() const
    {
        std::lock_guard lock(m_mutex);
        return std::vector<T>(m_items.begin(), m_items.end());
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_set<T, Hash, Equal> m_items;
};

} // namespace vanrik
