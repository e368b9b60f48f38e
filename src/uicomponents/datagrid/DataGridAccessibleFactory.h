#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

class QAccessibleInterface;

namespace vanrik {

class DataGridView;

// Makes the grid reachable by screen readers and test tools: the view answers as a table whose children are
// its column headers, its cells (row by row) and its groups, each backed by the grid's automation peers.
void installDataGridAccessibleFactory();

// Tells the accessibility clients about an event a peer raised.
void announceAutomationEvent(DataGridView& view, const AutomationEventRecord& record);

} // namespace vanrik
