#pragma once

#include "utility/IUndoableAction.h"
#include "utility/Signal.h"

#include <memory>
#include <vector>

namespace vanrik {

// Undo and redo stacks without a size limit. Changes that an undo or redo causes are not recorded.
class UndoRedoManager
{
public:
    using ActionPtr = std::shared_ptr<IUndoableAction>;

    // Both carry the manager. StateChanging is where pending debounced edits are flushed; it is never raised
    // re-entrantly.
    Signal<UndoRedoManager&> StateChanging;
    Signal<UndoRedoManager&> StateChanged;

    bool CanUndo() const noexcept { return !m_undo.empty(); }
    bool CanRedo() const noexcept { return !m_redo.empty(); }
    bool IsBusy() const noexcept { return m_busy; }
    std::size_t UndoCount() const noexcept { return m_undo.size(); }
    std::size_t RedoCount() const noexcept { return m_redo.size(); }
    const ActionPtr& PeekUndo() const { return m_undo.back(); }

    void Push(ActionPtr action);
    // A failing action is left on neither stack; the failure propagates after StateChanged.
    void Undo();
    void Redo();
    void Clear();

private:
    void raiseStateChanging();
    void step(std::vector<ActionPtr>& from, std::vector<ActionPtr>& to, bool undo);

    std::vector<ActionPtr> m_undo;
    std::vector<ActionPtr> m_redo;
    bool m_busy = false;
    bool m_raising = false;
};

} // namespace vanrik
