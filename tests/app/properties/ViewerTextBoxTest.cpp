#include "app/properties/ViewerTextBox.h"
#include "app/controls/WidgetEvidence.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(ViewerTextBox, ReadOnlyShowsLabelsOnly)
{
    ViewerTextBox box;
    box.SetHeader(QStringLiteral("Bezeichnung"));
    box.SetText(QStringLiteral("Treppenhaus Nord"));
    box.SetReadOnly(true);
    box.show();
    EXPECT_FALSE(box.EditBox()->isVisible());
    EXPECT_TRUE(box.ReadOnlyPanel()->isVisible());
    EXPECT_EQ(box.ValueLabel()->text(), QStringLiteral("Treppenhaus Nord"));
    EXPECT_EQ(box.HeaderLabel()->text(), QStringLiteral("Bezeichnung"));

    // The text survives switching back and forth.
    box.SetReadOnly(false);
    EXPECT_TRUE(box.EditBox()->isVisible());
    EXPECT_EQ(box.Edit()->toPlainText(), QStringLiteral("Treppenhaus Nord"));
    box.SetReadOnly(true);
    EXPECT_EQ(box.ValueLabel()->text(), QStringLiteral("Treppenhaus Nord"));
}

TEST(ViewerTextBox, BlankHeaderHidesTheHeaderLabel)
{
    for (const NText& header : {NText(), NText(QString()), NText(QStringLiteral("   "))}) {
        ViewerTextBox box;
        box.SetHeader(header);
        box.SetReadOnly(true);
        box.show();
        EXPECT_FALSE(box.HeaderLabel()->isVisible());
        EXPECT_TRUE(box.ValueLabel()->isVisible());
        EXPECT_EQ(box.ValueLabel()->text(), QString());
    }
}

TEST(ViewerTextBox, TypingChangesTextAtOnceAndMaxLengthHolds)
{
    ViewerTextBox box;
    box.SetMaxLength(5);
    box.show();
    QList<NText> changes;
    QObject::connect(&box, &ViewerTextBox::TextChanged, [&](const NText& t) { changes << t; });
    QTest::keyClicks(box.Edit(), QStringLiteral("A"));
    EXPECT_EQ(box.Text(), NText(QStringLiteral("A")));
    EXPECT_EQ(changes.size(), 1);
    QTest::keyClicks(box.Edit(), QStringLiteral("BCDEFG"));
    EXPECT_EQ(box.Text(), NText(QStringLiteral("ABCDE")));
    // One line: Enter adds no line break.
    QTest::keyClick(box.Edit(), Qt::Key_Return);
    EXPECT_EQ(box.Text(), NText(QStringLiteral("ABCDE")));
}

TEST(ViewerTextBox, HeaderAndMaxLengthAreTakenOnce)
{
    ViewerTextBox box;
    box.SetHeader(QStringLiteral("Alt"));
    box.show();
    box.SetHeader(QStringLiteral("Neu"));
    box.SetMaxLength(2);
    EXPECT_EQ(box.EditHeader()->text(), QStringLiteral("Alt"));
    EXPECT_EQ(box.HeaderLabel()->text(), QStringLiteral("Alt"));
    QTest::keyClicks(box.Edit(), QStringLiteral("Lang"));
    EXPECT_EQ(box.Text(), NText(QStringLiteral("Lang")));
}

TEST(ViewerTextBox, MultiLineAcceptsLineBreaks)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* box = new ViewerTextBox(&host);
    box->SetHeader(QStringLiteral("Bemerkung"));
    box->SetTextWrapping(TextWrapping::Wrap);
    box->SetAcceptsReturn(true);
    box->SetTextMinHeight(60);
    auto* readOnly = new ViewerTextBox(&host);
    readOnly->SetHeader(QStringLiteral("Bemerkung (nur lesen)"));
    readOnly->SetReadOnly(true);
    layout->addWidget(box);
    layout->addWidget(readOnly);
    layout->addStretch(1);
    host.resize(300, 260);
    host.show();
    QTest::keyClicks(box->Edit(), QStringLiteral("Zeile 1"));
    QTest::keyClick(box->Edit(), Qt::Key_Return);
    QTest::keyClicks(box->Edit(), QStringLiteral("Zeile 2"));
    EXPECT_EQ(box->Text(), NText(QStringLiteral("Zeile 1\nZeile 2")));
    EXPECT_EQ(box->Edit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_GE(box->Edit()->minimumHeight(), 60);
    readOnly->SetText(box->Text());
    EXPECT_EQ(readOnly->ValueLabel()->text(), QStringLiteral("Zeile 1\nZeile 2"));
    test::saveEvidence(host, QStringLiteral("viewer-text-box"));
}
