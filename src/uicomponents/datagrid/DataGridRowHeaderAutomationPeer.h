#pragma once

#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QString>

namespace vanrik {

class DataGridRowHeader;

// The header at the left end of a row: a header item named by its content.
class DataGridRowHeaderAutomationPeer
{
public:
    explicit DataGridRowHeaderAutomationPeer(DataGridRowHeader& header) : m_header(header) {}

    DataGridRowHeader& Owner() const { return m_header; }
    static AutomationControlType ControlType() { return AutomationControlType::HeaderItem; }
    static QString ClassName() { return QStringLiteral("DataGridRowHeader"); }
    static bool IsContentElement() { return false; }
    QString Name() const;

private:
    DataGridRowHeader& m_header;
};

} // namespace vanrik
