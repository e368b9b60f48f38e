#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;

namespace vanrik {

class DataGridView;

// Makes the grid reachable by screen readers and test tools: the view answers as a table whose children are
// its column headers, its cells (row by row) and its groups, each backed by the grid's automation peers.
void installDataGridAccessibleFactory();

// Tells the accessibility clients about an event a peer raised.
void announceAutomationEvent(DataGridView& view, const AutomationEventRecord& record);

// Where the grid's accessibility events go: the platform's accessibility, or the listener a test puts in its place
// (the platform passes events on only while a client is connected). None restores the platform.
using AccessibilityEventSink = std::function<void(QAccessibleEvent& event)>;
void setAccessibilityEventSink(AccessibilityEventSink sink);

} // namespace vanrik
