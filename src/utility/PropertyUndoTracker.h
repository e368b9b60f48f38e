#pragma once

#include "utility/CoalescedTrackedProperty.h"
#include "utility/IDelay.h"
#include "utility/SimpleUndoAction.h"
#include "utility/TrackedProperty.h"
#include "utility/UndoRedoManager.h"

#include <memory>
#include <vector>

namespace vanrik {

// Turns changes of registered properties into undo actions of a manager.
class PropertyUndoTracker
{
public:
    explicit PropertyUndoTracker(UndoRedoManager& manager, std::shared_ptr<IDelay> delay = realDelay());
    ~PropertyUndoTracker();
    PropertyUndoTracker(const PropertyUndoTracker&) = delete;
    PropertyUndoTracker& operator=(const PropertyUndoTracker&) = delete;

    // `propertyChanged` is the source's change signal; a debounce above 0 ms coalesces bursts of changes.
    template <typename T>
    void Track(Signal<const QString&>& propertyChanged, const QString& propertyName, std::function<T()> getter,
               std::function<void(const T&)> setter, const QString& description, int debounceMs = 0)
    {
        auto factory = [setter = std::move(setter), description](const T& oldValue, const T& newValue) {
            return std::make_shared<SimpleUndoAction<T>>(setter, oldValue, newValue, description);
        };
        if (debounceMs > 0)
            m_tracked.push_back(std::make_shared<CoalescedTrackedProperty<T>>(
                                    propertyChanged, propertyName, std::move(getter), std::move(factory), m_manager,
                                    std::chrono::milliseconds(debounceMs), m_delay)
                                    ->Subscribe());
        else
            m_tracked.push_back(std::make_shared<TrackedProperty<T>>(propertyChanged, propertyName,
                                                                     std::move(getter), std::move(factory), m_manager)
                                    ->Subscribe());
    }

    // Records pending bursts, stops tracking and empties the manager.
    void UntrackAll();
    // Records pending bursts and stops tracking; the recorded steps stay (for a source that is replaced by
    // an equal one, whose changes are tracked next).
    void Untrack();
    void Dispose();

private:
    UndoRedoManager& m_manager;
    std::shared_ptr<IDelay> m_delay;
    std::vector<std::shared_ptr<ITrackedProperty>> m_tracked;
    Connection m_changing;
    Connection m_changed;
    bool m_disposed = false;
};

} // namespace vanrik
