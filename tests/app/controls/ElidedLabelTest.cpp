#include "app/controls/ElidedLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;

// A long name in a narrow row gives way to its neighbour: cut with "…" and whole in the tool tip; given room
// again it shows whole without a tool tip.
TEST(ElidedLabelTest, ANarrowRowCutsTheNameWithAnEllipsisAndAToolTip)
{
    const QString name = QStringLiteral("OG Obergeschoss Nordflügel mit Technikzentrale");
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* label = new ElidedLabel(name, &row);
    auto* button = new QPushButton(QStringLiteral("4"), &row);
    layout->addWidget(label, 1);
    layout->addWidget(button);
    struct Case { int width; bool cut; };
    for (const Case c : {Case{120, true}, Case{label->sizeHint().width() + button->sizeHint().width() + 40, false}}) {
        row.resize(c.width, 40);
        row.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(label->IsElided(), c.cut) << c.width;
        EXPECT_EQ(label->FullText(), name);
        EXPECT_FALSE(label->geometry().intersects(button->geometry())) << c.width;
        if (c.cut) {
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
            EXPECT_TRUE(name.startsWith(label->text().chopped(1)));
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_EQ(label->toolTip(), name);
        } else {
            EXPECT_EQ(label->text(), name);
            EXPECT_TRUE(label->toolTip().isEmpty());
        }
    }
    label->setText(QStringLiteral("EG"));
    EXPECT_EQ(label->text(), QStringLiteral("EG"));
    EXPECT_TRUE(label->toolTip().isEmpty());
}

// The label's size hint keeps a pixel for glyphs that reach past their advance: at one pixel less the text is
// cut and in the tool tip, never shown whole with its last glyph clipped.
TEST(ElidedLabelTest, OnePixelShortOfItsSizeHintTheNameIsCut)
{
    ElidedLabel label(QStringLiteral("/home/planer/Projekte/Baustelle Nord"));
    label.show();
    for (const int lessThanHint : {0, 1}) {
        label.resize(label.sizeHint().width() - lessThanHint, label.sizeHint().height());
        EXPECT_EQ(label.IsElided(), lessThanHint == 1) << lessThanHint;
        EXPECT_EQ(label.toolTip().isEmpty(), lessThanHint == 0) << lessThanHint;
    }
}
