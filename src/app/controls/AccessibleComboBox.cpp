#include "app/controls/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace vanrik {

AccessibleComboBox::AccessibleComboBox(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

QAccessibleInterface* AccessibleComboBox::Factory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QComboBox") || !object || !object->isWidgetType())
        return nullptr;
    return new AccessibleComboBox(static_cast<QWidget*>(object));
}

QComboBox* AccessibleComboBox::comboBox() const
{
    return qobject_cast<QComboBox*>(object());
}

QString AccessibleComboBox::choice() const
{
    QComboBox* box = comboBox();
    return box->isEditable() && box->lineEdit() ? box->lineEdit()->text() : box->currentText();
}

// The list, and the text field of an editable box.
int AccessibleComboBox::childCount() const
{
    return comboBox()->isEditable() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    if (index == 1 && comboBox()->isEditable())
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == comboBox()->view())
        return 0;
    if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* AccessibleComboBox::childAt(int x, int y) const
{
    QComboBox* box = comboBox();
    if (box->isEditable() && box->lineEdit()) {
        const QRect field(box->lineEdit()->mapToGlobal(QPoint(0, 0)), box->lineEdit()->size());
        if (field.contains(x, y))
            return child(1);
    }
    return nullptr;
}

QAccessibleInterface* AccessibleComboBox::focusChild() const
{
    // An editable box is the focus proxy of its text field, which itself never takes the focus.
    return comboBox()->isEditable() ? child(1) : nullptr;
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return choice();
    const QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        return choice();
    return text;
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString AccessibleComboBox::localizedActionDescription(const QString& actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return QString();
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString&) const
{
    return {};
}

} // namespace vanrik
