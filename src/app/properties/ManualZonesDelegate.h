#pragma once

#include <QStyledItemDelegate>

namespace vanrik {

// Paints a row of the manual zone list: the check mark (greyed while it cannot be changed; the zone's name stays
// readable), the zone's swatch, its name, and its floors at the right end.
class ManualZonesDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vanrik
