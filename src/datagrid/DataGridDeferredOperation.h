#pragma once

#include <QString>
#include <functional>

namespace vanrik {

// A user action that arrived while a cell's editing element held the focus: it keeps the arguments it was
// asked with and runs the same grid operation again once that element has lost the focus.
class DataGridDeferredOperation
{
public:
    enum class Kind { DownKey, EndKey, EnterKey, EnterKeyCtrl, HomeKey, LeftKey, NextKey, PriorKey, RightKey,
                      TabKey, UpKey, CellTap, CollapseGroup, ExpandGroup, GroupHeaderToggled, Sort };

    DataGridDeferredOperation(Kind kind, std::function<void()> operation)
        : m_kind(kind), m_operation(std::move(operation)) {}

    Kind OperationKind() const { return m_kind; }
    void Run() const
    {
        if (m_operation)
            m_operation();
    }

private:
    Kind m_kind;
    std::function<void()> m_operation;
};

} // namespace vanrik
