#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace vanrik::test {

// Finds every text a user cannot read whole in the shown widget tree: a label or button smaller than its text
// asks for (its size hint, or the height its wrapped text needs at its width), a text that lies partly outside
// a parent or outside the visible width of a scroll area, and a text that another widget covers. The rows of
// item views and the texts on graphics views count too: a row narrower than its text must show a tool tip with
// the whole text (the view elides it), and texts on a graphics view neither overlap nor leave the item they
// belong to. A text cut with "…" whose tool tip holds the whole text is read whole. Each problem is one line
// naming the widget and its text.
class TextFit
{
public:
    static QStringList Problems(const QWidget& root)
    {
        QStringList problems;
        const QList<QWidget*> all = root.findChildren<QWidget*>();
        QList<const QWidget*> shown;
        for (const QWidget* w : all)
            if (w->isVisibleTo(&root) && !w->isWindow())
                shown.append(w);
        for (const QWidget* w : shown) {
            if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
                itemProblems(*view, problems);
            if (const auto* view = qobject_cast<const QGraphicsView*>(w))
                sceneProblems(*view, problems);
            const QString text = shownText(*w);
            if (text.isEmpty())
                continue;
            const QString name = describe(*w, text);
            if (const QString cut = cutOff(*w); !cut.isEmpty())
                problems << name + QStringLiteral(": ") + cut;
            if (const QString clip = clippedBy(*w, root); !clip.isEmpty())
                problems << name + QStringLiteral(": ") + clip;
            for (const QWidget* other : shown)
                if (covers(*other, *w, root))
                    problems << name + QStringLiteral(": covered by ") + describe(*other, shownText(*other));
        }
        return problems;
    }

    // A text shortened with "…" whose tool tip gives the whole of it.
    static bool ElidedWithToolTip(const QString& shown, const QString& toolTip)
    {
        if (!shown.endsWith(QChar(0x2026)) || toolTip.isEmpty())
            return false;
        // A tool tip Qt reads as rich text holds its text escaped.
        QString tip = toolTip;
        if (Qt::mightBeRichText(toolTip)) {
            QTextDocument document;
            document.setHtml(toolTip);
            tip = document.toPlainText();
        }
        return tip.contains(shown.left(shown.size() - 1));
    }

private:
    // Rows of item views: each text in sight is whole, or elided by the view with a tool tip that holds it.
    static void itemProblems(const QAbstractItemView& view, QStringList& problems)
    {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        const QRect sight = view.viewport()->rect();
        const QString name = describe(view, QString());
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    if (column == 0 && tree && tree->isExpanded(index))
                        walk(index);
                    const QRect rect = view.visualRect(index);
                    if (!rect.isValid() || !rect.intersects(sight) || view.indexWidget(index))
                        continue;
                    const QString text = index.data(Qt::DisplayRole).toString();
                    if (text.isEmpty())
                        continue;
                    const QSize needs = view.sizeHintForIndex(index);
                    // Scrolled out of sight sideways counts as cut, as for the texts of a scroll area.
                    const int has = rect.intersected(sight).width();
                    const QString item = QStringLiteral("%1 row %2 \"%3\"").arg(name).arg(row).arg(text);
                    if (needs.width() > has && view.textElideMode() != Qt::ElideNone
                        && !index.data(Qt::ToolTipRole).toString().contains(text))
                        problems << item + QStringLiteral(": needs width %1, has %2, and no tool tip with the text")
                                               .arg(needs.width())
                                               .arg(has);
                    if (needs.height() > rect.height())
                        problems << item + QStringLiteral(": needs height %1, has %2").arg(needs.height()).arg(rect.height());
                }
            }
        };
        walk(view.rootIndex());
    }

    static QString itemText(const QGraphicsItem& item)
    {
        if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(&item))
            return simple->text();
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(&item))
            return rich->toPlainText();
        return QString();
    }

    static QString itemToolTip(const QGraphicsItem& item)
    {
        for (const QGraphicsItem* i = &item; i; i = i->parentItem())
            if (!i->toolTip().isEmpty())
                return i->toolTip();
        return QString();
    }

    // Texts on a graphics view: in sight, none overlaps another, and none reaches out of the item it lies on.
    static void sceneProblems(const QGraphicsView& view, QStringList& problems)
    {
        if (!view.scene())
            return;
        const QRect sight = view.viewport()->rect();
        struct Shown
        {
            const QGraphicsItem* item;
            QString text;
            QRect rect;
        };
        std::vector<Shown> texts;
        for (const QGraphicsItem* item : view.scene()->items()) {
            const QString text = itemText(*item);
            if (text.isEmpty() || !item->isVisible() || item->effectiveOpacity() <= 0)
                continue;
            const QRect rect = view.mapFromScene(item->sceneBoundingRect()).boundingRect();
            if (!rect.intersects(sight))
                continue;
            texts.push_back({item, text, rect});
        }
        const QString name = describe(view, QString());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Shown& a = texts[i];
            const QString item = QStringLiteral("%1 text \"%2\"").arg(name, a.text);
            if (const QGraphicsItem* owner = a.item->parentItem()) {
                const QRectF room = owner->sceneBoundingRect();
                const QRectF used = a.item->sceneBoundingRect();
                if (!room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(used) && !ElidedWithToolTip(a.text, itemToolTip(*a.item)))
                    problems << item + QStringLiteral(": reaches out of the item it lies on");
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (a.rect.intersects(texts[j].rect) && !a.item->isAncestorOf(texts[j].item)
                    && !texts[j].item->isAncestorOf(a.item))
                    problems << item + QStringLiteral(": overlaps text \"%1\"").arg(texts[j].text);
        }
    }

    // The text a widget shows in full, or empty for a widget that shows none (or shows it elided by design).
    static QString shownText(const QWidget& w)
    {
        if (const auto* label = qobject_cast<const QLabel*>(&w))
            return label->pixmap().isNull() ? label->text() : QString();
        if (const auto* tool = qobject_cast<const QToolButton*>(&w))
            return tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
            return button->text();
        return QString();
    }

    static QString describe(const QWidget& w, const QString& text)
    {
        const QString name = w.objectName().isEmpty() ? QString() : QStringLiteral("#") + w.objectName();
        return QStringLiteral("%1%2 \"%3\"").arg(QString::fromLatin1(w.metaObject()->className()), name, text);
    }

    static QString size(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

    static QString cutOff(const QWidget& w)
    {
        const QSize has = w.size();
        if (const auto* label = qobject_cast<const QLabel*>(&w); label && label->wordWrap()) {
            const int needed = label->heightForWidth(has.width());
            if (needed > has.height())
                return QStringLiteral("wrapped text needs %1 px height at width %2, has %3")
                    .arg(needed)
                    .arg(has.width())
                    .arg(has.height());
            // A single word longer than the width is cut even when wrapped.
            if (label->minimumSizeHint().width() > has.width())
                return QStringLiteral("needs at least width %1, has %2").arg(label->minimumSizeHint().width()).arg(has.width());
            return QString();
        }
        const QSize wants = w.sizeHint();
        if (wants.height() <= has.height() && ElidedWithToolTip(shownText(w), w.toolTip()))
            return QString();
        if (wants.width() > has.width() || wants.height() > has.height())
            return QStringLiteral("needs %1, has %2").arg(size(wants), size(has));
        return QString();
    }

    static bool isViewport(const QWidget& w)
    {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w.parentWidget());
        return area && area->viewport() == &w;
    }

    // The part of the widget in the root's pixels that is not scrolled out of sight; empty when none is.
    static QRect shownArea(const QWidget& w, const QWidget& root)
    {
        QRect area(w.mapTo(&root, QPoint(0, 0)), w.size());
        for (const QWidget* p = w.parentWidget(); p && p != &root; p = p->parentWidget())
            if (isViewport(*p)) {
                const QRect view(p->mapTo(&root, QPoint(0, 0)), p->size());
                area.setTop(std::max(area.top(), view.top()));
                area.setBottom(std::min(area.bottom(), view.bottom()));
            }
        return area.isValid() ? area : QRect();
    }

    // A part of the widget outside one of its parents (or outside the visible width of a scroll area) is not seen.
    static QString clippedBy(const QWidget& w, const QWidget& root)
    {
        QRect area(QPoint(0, 0), w.size());
        for (const QWidget* child = &w; child != &root && child->parentWidget(); child = child->parentWidget()) {
            const QWidget* parent = child->parentWidget();
            area.translate(child->pos());
            const QRect bounds = parent->rect();
            // A scroll area shows its rows in turn; only its width must hold them. Beyond it, what is in sight counts.
            const bool viewport = isViewport(*parent);
            const bool outside = viewport ? (area.left() < bounds.left() || area.right() > bounds.right())
                                          : !bounds.contains(area);
            if (outside)
                return QStringLiteral("lies at %1,%2 %3 outside %4 of size %5")
                    .arg(area.x())
                    .arg(area.y())
                    .arg(size(area.size()), describe(*parent, QString()), size(bounds.size()));
            if (viewport) {
                area.setTop(std::max(area.top(), bounds.top()));
                area.setBottom(std::min(area.bottom(), bounds.bottom()));
                if (!area.isValid())
                    return QString();
            }
        }
        return QString();
    }

    // True when `top` is painted over a part of `text`: neither holds the other, they share pixels, and `top`
    // comes later among the children of their nearest common parent.
    static bool covers(const QWidget& top, const QWidget& text, const QWidget& root)
    {
        if (&top == &text || top.isAncestorOf(&text) || text.isAncestorOf(&top))
            return false;
        if (!shownArea(top, root).intersects(shownArea(text, root)))
            return false;
        const QWidget* a = &top;
        while (a->parentWidget() && !a->parentWidget()->isAncestorOf(&text))
            a = a->parentWidget();
        const QWidget* b = &text;
        while (b->parentWidget() != a->parentWidget())
            b = b->parentWidget();
        const QObjectList& order = a->parentWidget()->children();
        return order.indexOf(const_cast<QWidget*>(a)) > order.indexOf(const_cast<QWidget*>(b));
    }
};

} // namespace vanrik::test
