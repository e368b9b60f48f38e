#include "app/AppServices.h"
#include "app/controls/DimensionEditor.h"
#include "app/services/ServiceContainer.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/DimensionEditorViewModel.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(DimensionEditorTest, EditsReachTheHostAndPresetsFollowTheState)
{
    DimensionEditor editor;
    QVector2D reported;
    QObject::connect(&editor, &DimensionEditor::ParentDimensionChanged, [&](QVector2D v) { reported = v; });
    editor.SetParentDimension(QVector2D(420, 297));
    EXPECT_EQ(editor.WidthBox()->value(), 420.0);
    // Unlocked at 420 × 297 the A3 button is off, the others on.
    EXPECT_FALSE(editor.PresetButton(0)->isEnabled());
    EXPECT_TRUE(editor.PresetButton(3)->isEnabled());

    editor.LockButton()->click();
    EXPECT_TRUE(editor.IsAspectRatioLocked());
    editor.WidthBox()->setValue(594);
    EXPECT_EQ(reported, QVector2D(594, 420));
    EXPECT_EQ(editor.HeightBox()->value(), 420.0);

    editor.PresetButton(3)->click();
    EXPECT_TRUE(editor.UndoButton()->isEnabled());
    editor.UndoButton()->click();
    EXPECT_EQ(reported, QVector2D(594, 420));
    EXPECT_FALSE(editor.UndoButton()->isEnabled());

    // A cleared box keeps the last number.
    editor.WidthBox()->findChild<QLineEdit*>()->clear();
    QTest::keyClick(editor.WidthBox(), Qt::Key_Enter);
    EXPECT_EQ(reported, QVector2D(594, 420));
}
