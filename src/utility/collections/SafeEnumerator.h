#pragma once

#include "utility/collections/SafeEnumeratorDiagnostics.h"

#include <exception>
#include <mutex>

namespace vanrik {

// Enumerates a collection while holding its lock for the enumerator's whole life, so writers on
// other threads wait until the enumeration ends. The lock is re-entrant and belongs to the thread
// that took it: finish (or Dispose) the enumeration on that thread, never across a co_await.
//   for (const auto& item : set.GetEnumerator()) ...
template <typename Container>
class SafeEnumerator
{
public:
    using Iterator = typename Container::const_iterator;
    using value_type = typename Container::value_type;

    SafeEnumerator(const Container& collection, std::recursive_mutex& mutex) : m_lock(mutex)
    {
        try {
            m_begin = collection.begin();
            m_end = collection.end();
        } catch (const std::exception& e) {
            m_lock.unlock();
            SafeEnumeratorDiagnostics::reportStartFailure(typeid(value_type), &e);
            throw;
        } catch (...) {
            m_lock.unlock();
            SafeEnumeratorDiagnostics::reportStartFailure(typeid(value_type), nullptr);
            throw;
        }
        m_current = m_end;
    }

    SafeEnumerator(SafeEnumerator&&) noexcept = default;
    SafeEnumerator& operator=(SafeEnumerator&&) noexcept = default;

    bool MoveNext()
    {
        if (!m_started) {
            m_started = true;
            m_current = m_begin;
        } else if (m_current != m_end) {
            ++m_current;
        }
        return m_current != m_end;
    }
    const value_type& Current() const { return *m_current; }

    // Releases the lock; the enumerator must not be used afterwards.
    void Dispose()
    {
        if (m_lock.owns_lock())
            m_lock.unlock();
    }

    Iterator begin() const { return m_begin; }
    Iterator end() const { return m_end; }

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    Iterator m_begin{};
    Iterator m_end{};
    Iterator m_current{};
    bool m_started = false;
};

} // namespace vanrik
