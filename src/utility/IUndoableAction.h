#pragma once

#include <QString>

namespace vanrik {

// One undoable step.
class IUndoableAction
{
public:
    virtual ~IUndoableAction() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual QString Description() const = 0;
};

} // namespace vanrik
