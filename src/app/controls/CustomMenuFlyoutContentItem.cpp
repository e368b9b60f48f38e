#include "app/controls/CustomMenuFlyoutContentItem.h"

namespace vanrik {

CustomMenuFlyoutContentItem::CustomMenuFlyoutContentItem(QObject* parent) : QWidgetAction(parent) {}

void CustomMenuFlyoutContentItem::SetContent(QWidget* content)
{
    if (m_content == content)
        return;
    m_content = content;
    // The action owns its default widget and deletes the one it replaces.
    setDefaultWidget(content);
}

} // namespace vanrik
