#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;

namespace vanrik {

// Makes the grid reachable by screen readers and test tools: the view answers as a table whose children are
// its column headers, its cells (row by row) and its groups, each backed by the grid's automation peers.
// The focus events Qt raises by itself for the grid and the widgets inside it are held back: the grid tells
// what has the focus itself, once per move (announceFocusOf, and the cells through their peer).
void installDataGridAccessibleFactory();

// Tells a reader that a column header, a widget inside the grid or the table itself has the focus.
void announceFocusOf(DataGridView& view, const DataGridView::FocusTarget& target);

// Whether Qt's own focus event for this object is held back (the grid announces its focus itself).
bool isGridFocusEvent(const QAccessibleEvent& event);

// Tells the accessibility clients about an event a peer raised.
void announceAutomationEvent(DataGridView& view, const AutomationEventRecord& record);

// Where the grid's accessibility events go: the platform's accessibility, or the listener a test puts in its place
// (the platform passes events on only while a client is connected). None restores the platform.
using AccessibilityEventSink = std::function<void(QAccessibleEvent& event)>;
void setAccessibilityEventSink(AccessibilityEventSink sink);

} // namespace vanrik
