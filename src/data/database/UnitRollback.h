#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vanrik {

// What a write unit changed in memory, to be put back when the unit is rolled back: SQLite hands the row ids
// of a rolled-back insert out again, so an object that kept one would later overwrite another's row.
class UnitRollback
{
public:
    // Remembers the value get() gives now; a rollback sets it again through set().
    template <typename Get, typename Set>
    void Keep(Get&& get, Set&& set)
    {
        m_restores.push_back([value = get(), set = std::forward<Set>(set)]() mutable { set(std::move(value)); });
    }

    // Runs undo when the unit is rolled back.
    void OnRollback(std::function<void()> undo) { m_restores.push_back(std::move(undo)); }

    // Keep for an entity's row id (Id/SetId).
    template <typename Entity>
    void KeepId(Entity& entity)
    {
        Keep([&entity] { return entity.Id(); }, [&entity](auto id) { entity.SetId(id); });
    }

    // Restores the remembered values, newest first; runs each once.
    void Restore() noexcept
    {
        std::vector<std::function<void()>> restores = std::move(m_restores);
        m_restores.clear();
        for (auto it = restores.rbegin(); it != restores.rend(); ++it) {
            try {
                (*it)();
            } catch (...) {
                // A listener of the restored property failed; the next value is still put back.
            }
        }
    }

private:
    std::vector<std::function<void()>> m_restores;
};

} // namespace vanrik
