#include "app/AppServices.h"
#include "app/floors/DimensionEditor.h"
#include "app/services/ServiceContainer.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/floors/DimensionEditorViewModel.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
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

// Text that is no number, or no text at all, is not taken: when the edit ends by Tab or Enter, the box shows the
// stored size again ("abc,-5e9" leaves "-" in an English box).
TEST(DimensionEditorTest, AnInvalidNumberGivesWayToTheStoredValueWhenTheEditEnds)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        const char* typed;
        Qt::Key end;
    } cases[] = {{"abc,-5e9", Qt::Key_Tab}, {"abc,-5e9", Qt::Key_Return}, {"-", Qt::Key_Tab}, {"", Qt::Key_Tab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.end == Qt::Key_Tab ? " Tab" : " Return"));
        QWidget window;
        auto* editor = new DimensionEditor(&window);
        auto* after = new QLineEdit(&window);
        after->move(0, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        editor->SetParentDimension(QVector2D(210, 297));
        QSignalSpy reported(editor, &DimensionEditor::ParentDimensionChanged);
        QDoubleSpinBox* box = editor->WidthBox();
        box->setFocus();
        box->findChild<QLineEdit*>()->selectAll();
        if (!*c.typed)
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, c.end);
        EXPECT_EQ(box->text(), QStringLiteral("210.0 mm"));
        EXPECT_EQ(editor->HeightBox()->text(), QStringLiteral("297.0 mm"));
        EXPECT_EQ(reported.count(), 0);
        EXPECT_EQ(editor->ParentDimension(), QVector2D(210, 297));
        EXPECT_EQ(editor->ViewModel()->CurrentWidth(), 210.0f);
    }
    QLocale::setDefault(previous);
}
