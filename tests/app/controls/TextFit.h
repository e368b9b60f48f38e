#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace vanrik::test {

// Finds every text a user cannot read whole in the shown widget tree: a label or button smaller than its text
// asks for (its size hint, or the height its wrapped text needs at its width), a text that lies partly outside
// a parent or outside the visible width of a scroll area, and a text that another widget covers. Each problem
// is one line naming the widget and its text.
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

private:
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
