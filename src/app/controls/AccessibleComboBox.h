#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace vanrik {

// What a reader meets in a combo box: its label as its name (the accessible name, else the label whose buddy it
// is), and its choice as its value. Qt names a combo box on Linux by its current choice, so a reader hears
// "Zentrale" where the planner needs "Anschlussart". Only a box without any label is named by its choice.
class AccessibleComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(QWidget* widget);

    // For QAccessible::installFactory: every combo box of the program.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* comboBox() const;
    QString choice() const;
};

} // namespace vanrik
