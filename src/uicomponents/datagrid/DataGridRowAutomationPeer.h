#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QString>
#include <vector>

namespace vanrik {

class DataGridCellAutomationPeer;
class DataGridItemAutomationPeer;
class DataGridRow;

// A realised row. Clients meet it as its item's peer, which stays while rows are reused for other items; the
// row's own peer names it and lists its cells.
class DataGridRowAutomationPeer
{
public:
    DataGridRowAutomationPeer(DataGridAutomationPeer& gridPeer, DataGridRow& row);

    DataGridRow& Owner() const { return m_row; }
    static AutomationControlType ControlType() { return AutomationControlType::DataItem; }
    static QString ClassName() { return QStringLiteral("DataGridRow"); }
    // The text of the first visible column for the row's item; empty when it has none.
    QString Name() const;
    static QString ItemType();
    // The item's peer when one was made: the events of the row are raised there.
    DataGridItemAutomationPeer* EventsSource() const;
    std::vector<DataGridCellAutomationPeer> GetChildren() const;

    // The name a row of the item has, realised or not.
    static QString NameOf(const DataGrid& grid, const DataItem& item);

private:
    DataGridAutomationPeer& m_gridPeer;
    DataGridRow& m_row;
};

} // namespace vanrik
