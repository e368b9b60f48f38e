#include "utility/PropertyUndoTracker.h"

namespace vanrik {

PropertyUndoTracker::PropertyUndoTracker(UndoRedoManager& manager, std::shared_ptr<IDelay> delay)
    : m_manager(manager), m_delay(std::move(delay))
{
    m_changing = m_manager.StateChanging.connect([this](UndoRedoManager&) {
        // Copy: a flush may not change the list, but a handler elsewhere could untrack.
        const auto tracked = m_tracked;
        for (const auto& p : tracked)
            p->FlushPendingChange();
    });
    m_changed = m_manager.StateChanged.connect([this](UndoRedoManager&) {
        const auto tracked = m_tracked;
        for (const auto& p : tracked)
            p->SyncLastValue();
    });
}

PropertyUndoTracker::~PropertyUndoTracker() { Dispose(); }

void PropertyUndoTracker::UntrackAll()
{
    Untrack();
    m_manager.Clear();
}

void PropertyUndoTracker::Untrack()
{
    const auto tracked = std::move(m_tracked);
    m_tracked.clear();
    for (const auto& p : tracked)
        p->Unsubscribe();
}

void PropertyUndoTracker::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_changing.disconnect();
    m_changed.disconnect();
    UntrackAll();
}

} // namespace vanrik
