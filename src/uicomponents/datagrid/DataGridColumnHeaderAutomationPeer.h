#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QString>

namespace vanrik {

class DataGridColumnHeader;

// A column header: its name and sort direction, sorting when invoked, and resizing its column.
class DataGridColumnHeaderAutomationPeer
{
public:
    explicit DataGridColumnHeaderAutomationPeer(DataGridColumnHeader& header) : m_header(header) {}

    QString Name() const;
    // "Ascending" or "Descending" after a sort, else empty.
    QString HelpText() const;
    // The same in the interface language, as a reader says it; empty while the column is not sorted.
    QString SortDescription() const;
    static AutomationControlType ControlType() { return AutomationControlType::HeaderItem; }
    static QString ClassName() { return QStringLiteral("DataGridColumnHeader"); }
    bool CanInvoke() const;
    void Invoke();
    void ScrollIntoView();
    bool CanMove() const { return false; }
    bool CanRotate() const { return false; }
    bool CanResize() const;
    void Resize(double width, double height);
    [[noreturn]] void Move(double x, double y);
    [[noreturn]] void Rotate(double degrees);

private:
    DataGridColumnHeader& m_header;
};

} // namespace vanrik
