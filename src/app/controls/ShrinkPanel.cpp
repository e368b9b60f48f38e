#include "app/controls/ShrinkPanel.h"

#include "utility/Errors.h"

#include <QEvent>
#include <QScrollArea>
#include <algorithm>

namespace vanrik {

ShrinkPanel::ShrinkPanel(QWidget* parent) : QWidget(parent) {}

QWidget* ShrinkPanel::child() const
{
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.front();
}

void ShrinkPanel::checkOneChild() const
{
    if (findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() > 1)
        throw InvalidOperationError(QStringLiteral("Shrink Panel only accepts one child."));
}

QScrollArea* ShrinkPanel::scrollArea() const
{
    // Inside a scroll area the panel's parent is the area's viewport.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

QSize ShrinkPanel::MeasureOverride(QSize available)
{
    checkOneChild();
    QScrollArea* area = scrollArea();
    QWidget* content = child();
    if (!area || !content)
        return QSize(0, 0);
    m_childHeight = std::max(content->minimumHeight(), area->viewport()->height());
    return QSize(available.width(), m_childHeight);
}

QSize ShrinkPanel::ArrangeOverride(QSize finalSize)
{
    checkOneChild();
    if (QWidget* content = child())
        content->setGeometry(QRect(QPoint(0, 0), finalSize));
    return finalSize;
}

QSize ShrinkPanel::sizeHint() const
{
    QScrollArea* area = scrollArea();
    QWidget* content = child();
    if (!area || !content)
        return QSize(0, 0);
    return QSize(area->viewport()->width(), std::max(content->minimumHeight(), area->viewport()->height()));
}

void ShrinkPanel::relayout()
{
    // Event handlers must not throw: a second child fails only a direct measure.
    QScrollArea* area = scrollArea();
    if (!area || findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() > 1)
        return;
    const QSize desired = MeasureOverride(area->viewport()->size());
    resize(area->viewport()->width(), desired.height());
}

bool ShrinkPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedViewport && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

bool ShrinkPanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        QScrollArea* area = scrollArea();
        QWidget* viewport = area ? area->viewport() : nullptr;
        if (viewport != m_watchedViewport) {
            if (m_watchedViewport)
                m_watchedViewport->removeEventFilter(this);
            m_watchedViewport = viewport;
            if (viewport)
                viewport->installEventFilter(this);
        }
        relayout();
    }
    return handled;
}

void ShrinkPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() <= 1)
        ArrangeOverride(size());
}

} // namespace vanrik
