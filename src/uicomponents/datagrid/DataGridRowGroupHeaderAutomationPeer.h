#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QString>

namespace vanrik {

class DataGridGroupItemAutomationPeer;
class DataGridRowGroupHeader;

// A displayed group header. Clients meet it as its group's peer, which stays while headers are reused.
class DataGridRowGroupHeaderAutomationPeer
{
public:
    DataGridRowGroupHeaderAutomationPeer(DataGridAutomationPeer& gridPeer, DataGridRowGroupHeader& header)
        : m_gridPeer(gridPeer), m_header(header)
    {
    }

    DataGridRowGroupHeader& Owner() const { return m_header; }
    static AutomationControlType ControlType() { return AutomationControlType::Group; }
    static QString ClassName() { return QStringLiteral("DataGridRowGroupHeader"); }
    // The group's value and item count as the header shows them.
    QString Name() const;
    DataGridGroupItemAutomationPeer* EventsSource() const;

private:
    DataGridAutomationPeer& m_gridPeer;
    DataGridRowGroupHeader& m_header;
};

} // namespace vanrik
