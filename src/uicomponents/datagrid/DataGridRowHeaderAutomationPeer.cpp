#include "uicomponents/datagrid/DataGridRowHeaderAutomationPeer.h"

#include "datagrid/DataGridRowHeader.h"

namespace vanrik {

QString DataGridRowHeaderAutomationPeer::Name() const
{
    return m_header.Content();
}

} // namespace vanrik
