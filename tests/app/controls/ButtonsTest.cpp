#include "app/controls/CloseButton.h"
#include "app/controls/IconButton.h"
#include "app/controls/RoundBackButton.h"
#include "KeySink.h"
#include "WidgetEvidence.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace vanrik;

TEST(IconButton, DisabledNeitherClicksNorRaises)
{
    IconButton button;
    button.SetButtonText(QStringLiteral("Bild hinzufügen"));
    button.SetButtonGlyph(QStringLiteral("+"));
    button.show();
    EXPECT_EQ(button.MinWidth(), 200);
    EXPECT_EQ(button.InnerButton()->minimumWidth(), 200);
    int clicks = 0;
    QObject::connect(&button, &IconButton::Click, [&](IconButton* sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    });
    button.SetButtonIsEnabled(false);
    QTest::mouseClick(button.InnerButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    button.SetButtonIsEnabled(true);
    QTest::mouseClick(button.InnerButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    test::saveEvidence(button, QStringLiteral("icon-button"));
}

TEST(CloseButton, MeasuresAndArrangesAsTheSmallerSquare)
{
    const qreal inf = std::numeric_limits<qreal>::infinity();
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    CloseButton button;
    EXPECT_EQ(button.MeasureOverride(QSizeF(40, 30)), QSizeF(30, 30));
    EXPECT_EQ(button.MeasureOverride(QSizeF(24, inf)), QSizeF(24, 24));
    EXPECT_EQ(button.ArrangeOverride(QSizeF(40, 30)), QSizeF(30, 30));
    EXPECT_EQ(button.Area()->size(), QSize(30, 30));
    EXPECT_TRUE(std::isnan(CloseButton::ContainingSquare(QSizeF(10, nan)).width()));
    EXPECT_EQ(CloseButton::ContainingSquare(QSizeF(nan, 12)), QSizeF(12, 12));
}

TEST(CloseButton, CrossIsRebuiltOnEveryResize)
{
    CloseButton button;
    button.SetPadding(QMargins(5, 5, 5, 5));
    button.resize(40, 30);
    button.show();
    ASSERT_EQ(button.Cross().size(), 2);
    EXPECT_EQ(button.Cross()[0], QLineF(1, 1, 19, 19));
    EXPECT_EQ(button.Cross()[1], QLineF(1, 19, 19, 1));
    button.resize(20, 20);
    EXPECT_EQ(button.Cross()[0], QLineF(1, 1, 9, 9));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button.Area(), &enter);
    EXPECT_EQ(button.VisualState(), QStringLiteral("PointerOver"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button.Area(), &leave);
    EXPECT_EQ(button.VisualState(), QStringLiteral("Normal"));
    button.resize(32, 32);
    test::saveEvidence(button, QStringLiteral("close-button"));
}

TEST(RoundBackButton, ClicksOnPressBeforeTheRelease)
{
    RoundBackButton button;
    button.show();
    int clicks = 0;
    QObject::connect(&button, &RoundBackButton::Click, [&] { ++clicks; });
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(RoundBackButton, KeysClickAndTravelOn)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1}, {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},  {Qt::Key_Space, Qt::AltModifier, 0},
        {Qt::Key_A, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        test::KeySink sink;
        auto* button = new RoundBackButton(&sink);
        int clicks = 0;
        QObject::connect(button, &RoundBackButton::Click, [&] { ++clicks; });
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.key;
        // The key is not taken: the enclosing view sees it too.
        EXPECT_EQ(sink.keys.value(sink.keys.size() - 1), int(c.key));
    }
}

TEST(RoundBackButton, FocusedOnlyForKeyboardFocus)
{
    struct Case
    {
        Qt::FocusReason reason;
        const char* state;
    };
    const Case cases[] = {{Qt::TabFocusReason, "Focused"},
                          {Qt::BacktabFocusReason, "Focused"},
                          {Qt::MouseFocusReason, "Unfocused"},
                          {Qt::OtherFocusReason, "Unfocused"}};
    for (const Case& c : cases) {
        RoundBackButton button;
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&button, &in);
        EXPECT_EQ(button.FocusState(), QString::fromLatin1(c.state)) << c.reason;
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(&button, &out);
        EXPECT_EQ(button.FocusState(), QStringLiteral("Unfocused"));
    }
    RoundBackButton shownButton;
    shownButton.show();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&shownButton, &in);
    test::saveEvidence(shownButton, QStringLiteral("round-back-button-focused"));
}
