#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace vanrik::test {

// Finds the places of a widget tree that show an outside text otherwise than typed. The text carries a token of
// its own; every place whose text holds the token must show the whole text: a label or tool tip that Qt reads as
// rich text shows what its markup renders to, a button, check box, tab, group box or menu entry shows its caption
// without the mnemonic marks. Labels are polished first, as they are before they are shown. `places` counts the
// places that hold the token, so that a walk that saw none can tell.
class AsTypedCheck
{
public:
    AsTypedCheck(QString text, QString token) : m_text(std::move(text)), m_token(std::move(token)) {}

    QStringList problems;
    int places = 0;

    void Walk(QWidget& root)
    {
        QList<QWidget*> widgets = root.findChildren<QWidget*>();
        widgets.prepend(&root);
        for (QWidget* w : widgets) {
            checkRich(*w, QStringLiteral("tool tip"), w->toolTip(), Qt::mightBeRichText(w->toolTip()));
            if (auto* label = qobject_cast<QLabel*>(w)) {
                label->ensurePolished();
                const bool rich = label->textFormat() == Qt::RichText ||
                                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                // A plain label shows its text as it is (or cut short with its whole text in the tool tip).
                if (rich)
                    checkRich(*w, QStringLiteral("label"), label->text(), true);
                else if (label->buddy())
                    checkCaption(*w, QStringLiteral("label"), label->text());
                else if (label->text().contains(m_token))
                    ++places;
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                auto* tool = qobject_cast<QToolButton*>(w);
                if (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull())
                    checkCaption(*w, QStringLiteral("button"), button->text());
            }
            if (auto* group = qobject_cast<QGroupBox*>(w))
                checkCaption(*w, QStringLiteral("group"), group->title());
            if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    checkCaption(*w, QStringLiteral("tab"), tabs->tabText(i));
                    checkRich(*w, QStringLiteral("tab tool tip"), tabs->tabToolTip(i), Qt::mightBeRichText(tabs->tabToolTip(i)));
                }
            }
            if (auto* edit = qobject_cast<QTextEdit*>(w))
                checkShown(*w, QStringLiteral("text edit"), edit->document()->toPlainText(), edit->document()->toPlainText());
            for (QAction* action : w->actions())
                checkAction(*w, *action);
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
                walkModel(*w, *view->model(), QModelIndex());
            if (auto* view = qobject_cast<QGraphicsView*>(w); view && view->scene())
                for (QGraphicsItem* item : view->scene()->items()) {
                    checkRich(*w, QStringLiteral("item tool tip"), item->toolTip(), Qt::mightBeRichText(item->toolTip()));
                    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                        checkShown(*w, QStringLiteral("item text"), text->toPlainText(), text->toPlainText());
                }
        }
    }

    // What a planner reads of a text Qt takes as markup.
    static QString Rendered(const QString& text)
    {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    static QString WithoutMnemonics(const QString& caption)
    {
        QString shown;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            shown += caption[i];
        }
        return shown;
    }

private:
    void checkRich(const QWidget& w, const QString& place, const QString& raw, bool rich)
    {
        checkShown(w, place, raw, rich ? Rendered(raw) : raw);
    }

    void checkCaption(const QWidget& w, const QString& place, const QString& raw)
    {
        checkShown(w, place, raw, WithoutMnemonics(raw));
    }

    void checkAction(const QWidget& w, const QAction& action)
    {
        checkCaption(w, QStringLiteral("menu entry"), action.text());
        checkRich(w, QStringLiteral("menu entry tool tip"), action.toolTip(), Qt::mightBeRichText(action.toolTip()));
        if (QMenu* menu = action.menu())
            for (QAction* inner : menu->actions())
                checkAction(w, *inner);
    }

    void walkModel(const QWidget& w, const QAbstractItemModel& model, const QModelIndex& parent)
    {
        for (int row = 0; row < model.rowCount(parent) && row < 200; ++row)
            for (int column = 0; column < model.columnCount(parent); ++column) {
                const QModelIndex index = model.index(row, column, parent);
                const QString tip = index.data(Qt::ToolTipRole).toString();
                checkRich(w, QStringLiteral("row tool tip"), tip, Qt::mightBeRichText(tip));
                if (column == 0 && model.hasChildren(index))
                    walkModel(w, model, index);
            }
    }

    void checkShown(const QWidget& w, const QString& place, const QString& raw, const QString& shown)
    {
        if (!raw.contains(m_token) && !shown.contains(m_token))
            return;
        ++places;
        if (!shown.contains(m_text))
            problems << QStringLiteral("%1 %2 of %3 \"%4\" shows \"%5\"")
                            .arg(place, w.objectName(), QLatin1String(w.metaObject()->className()), raw, shown);
    }

    QString m_text;
    QString m_token;
};

} // namespace vanrik::test
