#include "app/controls/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

QString said(QWidget* widget, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

} // namespace

// The program's combo boxes are named by their label (Qt on Linux names them by their choice).
TEST(AccessibleComboBoxTest, NamedByTheLabelValuedByTheChoice)
{
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* labelled = new QComboBox;
    labelled->addItems({QStringLiteral("Zentrale"), QStringLiteral("Koppler")});
    form->addRow(QStringLiteral("Angeschlossen über"), labelled);
    auto* named = new QComboBox;
    named->addItem(QStringLiteral("ÜW1"));
    named->setAccessibleName(QStringLiteral("Übertragungsweg"));
    form->addRow(named);
    auto* bare = new QComboBox;
    bare->addItem(QStringLiteral("Lüftung"));
    form->addRow(bare);
    window.show();

    EXPECT_NE(dynamic_cast<AccessibleComboBox*>(QAccessible::queryAccessibleInterface(labelled)), nullptr);
    EXPECT_EQ(said(labelled, QAccessible::Name), QStringLiteral("Angeschlossen über"));
    EXPECT_EQ(said(labelled, QAccessible::Value), QStringLiteral("Zentrale"));
    labelled->setCurrentIndex(1);
    EXPECT_EQ(said(labelled, QAccessible::Value), QStringLiteral("Koppler"));
    EXPECT_EQ(said(named, QAccessible::Name), QStringLiteral("Übertragungsweg"));
    // Without any label the choice is all there is to say.
    EXPECT_EQ(said(bare, QAccessible::Name), QStringLiteral("Lüftung"));

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(labelled);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    ASSERT_EQ(box->childCount(), 1);
    EXPECT_EQ(box->child(0)->object(), static_cast<QObject*>(labelled->view()));
    EXPECT_EQ(box->indexOfChild(box->child(0)), 0);
    labelled->setEditable(true);
    EXPECT_EQ(box->childCount(), 2);
    EXPECT_EQ(box->focusChild()->object(), static_cast<QObject*>(labelled->lineEdit()));
    labelled->setEditable(false);
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(labelled->view()->isVisible());
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(labelled->view()->isVisible());
}
