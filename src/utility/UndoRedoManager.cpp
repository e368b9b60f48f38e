#include "utility/UndoRedoManager.h"

namespace vanrik {

void UndoRedoManager::raiseStateChanging()
{
    if (m_raising)
        return;
    m_raising = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_raising};
    StateChanging.emit(*this);
}

void UndoRedoManager::Push(ActionPtr action)
{
    if (m_busy)
        return;
    raiseStateChanging();
    m_undo.push_back(std::move(action));
    m_redo.clear();
    StateChanged.emit(*this);
}

void UndoRedoManager::step(std::vector<ActionPtr>& from, std::vector<ActionPtr>& to, bool undo)
{
    if (from.empty())
        return;
    // May push a flushed edit onto the undo stack, which then is the action undone.
    raiseStateChanging();
    if (from.empty())
        return;
    m_busy = true;
    try {
        ActionPtr action = std::move(from.back());
        from.pop_back();
        if (undo)
            action->Undo();
        else
            action->Redo();
        to.push_back(std::move(action));
    } catch (...) {
        m_busy = false;
        StateChanged.emit(*this);
        throw;
    }
    m_busy = false;
    StateChanged.emit(*this);
}

void UndoRedoManager::Undo() { step(m_undo, m_redo, true); }

void UndoRedoManager::Redo() { step(m_redo, m_undo, false); }

void UndoRedoManager::Clear()
{
    if (m_undo.empty() && m_redo.empty())
        return;
    raiseStateChanging();
    m_undo.clear();
    m_redo.clear();
    StateChanged.emit(*this);
}

} // namespace vanrik
