#include "uicomponents/datagrid/DataGridRowGroupHeaderAutomationPeer.h"

#include "datagrid/DataGridRowGroupHeader.h"

#include <QStringList>

namespace vanrik {

QString DataGridRowGroupHeaderAutomationPeer::Name() const
{
    return QStringList{m_header.PropertyValueText(), m_header.ItemCountText()}.join(QLatin1Char(' ')).trimmed();
}

DataGridGroupItemAutomationPeer* DataGridRowGroupHeaderAutomationPeer::EventsSource() const
{
    const auto& info = m_header.RowGroupInfo;
    return info && info->CollectionViewGroup ? m_gridPeer.FindGroupPeer(info->CollectionViewGroup.get()) : nullptr;
}

} // namespace vanrik
