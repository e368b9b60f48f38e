#include "app/properties/ManualZonesDelegate.h"

#include "app/properties/ManualZonesModel.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace vanrik {

namespace {

constexpr int kGap = 8;

} // namespace

void ManualZonesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool changeable = opt.state & QStyle::State_Enabled;
    opt.state |= QStyle::State_Enabled;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    painter->save();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QStyleOptionViewItem check = opt;
    check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    check.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    if (!changeable)
        check.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);

    const QRect decoration = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
    opt.icon.paint(painter, decoration, opt.decorationAlignment, QIcon::Normal, QIcon::On);

    const QPalette::ColorRole textRole =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->setPen(opt.palette.color(QPalette::Normal, textRole));
    painter->setFont(opt.font);
    // The style's own margin on either side of a row's text, as its item views keep it: the floors do not touch
    // the list's edge (or its scroll bar), nor the name the swatch.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
    const QString floors = index.data(ManualZonesModel::FloorsRole).toString();
    if (!floors.isEmpty()) {
        const int width = std::min(opt.fontMetrics.horizontalAdvance(floors), text.width() / 2);
        const QRect floorsRect(text.right() - width + 1, text.top(), width, text.height());
        painter->drawText(floorsRect, int(Qt::AlignRight | Qt::AlignVCenter),
                          opt.fontMetrics.elidedText(floors, Qt::ElideRight, width));
        text.setRight(floorsRect.left() - kGap);
    }
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter),
                      opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, text.width()));

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = opt.palette.color(QPalette::Normal, QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize ManualZonesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), ManualZonesModel::kSwatchSide + 6));
    return size;
}

} // namespace vanrik
