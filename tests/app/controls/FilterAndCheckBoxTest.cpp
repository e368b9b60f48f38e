#include "app/controls/FilterSearchbar.h"
#include "app/controls/NonInteractiveCheckbox.h"
#include "app/controls/VanrikCheckBox.h"
#include "KeySink.h"
#include "WidgetEvidence.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(FilterSearchbar, EveryKeystrokeFiltersAndEscapeClearsWithoutTravelling)
{
    test::KeySink page;
    auto* bar = new FilterSearchbar(&page);
    page.show();
    QStringList seen;
    auto c = bar->PropertyChanged.connect([&](const QString& name) {
        if (name == FilterSearchbar::FilterStringProperty)
            seen << bar->FilterString();
    });
    QTest::keyClicks(bar->TextBox(), QStringLiteral("abc"));
    EXPECT_EQ(seen, (QStringList{"a", "ab", "abc"}));

    QTest::keyClick(bar->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(bar->FilterString(), QString());
    EXPECT_EQ(bar->TextBox()->text(), QString());
    EXPECT_TRUE(page.keys.isEmpty());

    // Other keys pass on as usual.
    QTest::keyClick(bar->TextBox(), Qt::Key_F5);
    EXPECT_EQ(page.keys, QList<int>{Qt::Key_F5});
}

TEST(FilterSearchbar, AFilterSetFromOutsideShowsInTheBox)
{
    FilterSearchbar bar;
    EXPECT_FALSE(bar.TextBox()->placeholderText().isEmpty());
    bar.SetFilterString(QStringLiteral("Melder"));
    EXPECT_EQ(bar.TextBox()->text(), QStringLiteral("Melder"));
    int raised = 0;
    auto c = bar.PropertyChanged.connect([&](const QString&) { ++raised; });
    bar.SetPlaceholderText(bar.PlaceholderText());
    EXPECT_EQ(raised, 0);
    bar.SetPlaceholderText(QStringLiteral("Suchen"));
    EXPECT_EQ(bar.TextBox()->placeholderText(), QStringLiteral("Suchen"));
}

TEST(VanrikCheckBox, RealValueAndTheShownStateMirrorWithoutEcho)
{
    VanrikCheckBox box(QStringLiteral("Aktiv"));
    box.show();
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(box.RealValue(), std::nullopt);
    int raised = 0;
    int stateChanges = 0;
    auto c = box.PropertyChanged.connect([&](const QString&) { ++raised; });
    QObject::connect(&box, &QCheckBox::stateChanged, [&] { ++stateChanges; });

    box.SetRealValue(true);
    EXPECT_EQ(box.checkState(), Qt::Checked);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(stateChanges, 1);
    box.SetRealValue(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(stateChanges, 1);
    box.SetRealValue(std::nullopt);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);

    // Clicks: indeterminate -> unchecked -> checked -> indeterminate, each landing in RealValue once.
    QList<std::optional<bool>> values;
    auto v = box.PropertyChanged.connect([&](const QString&) { values << box.RealValue(); });
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    EXPECT_EQ(values, (QList<std::optional<bool>>{false, true, std::nullopt}));
}

TEST(NonInteractiveCheckbox, ShowsTheValueAndIgnoresInput)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* box = new NonInteractiveCheckbox(&host);
    box->SetText(QStringLiteral("Brandfallsteuerung"));
    auto* on = new NonInteractiveCheckbox(&host);
    on->SetText(QStringLiteral("Überwacht"));
    on->SetIsChecked(true);
    layout->addWidget(box);
    layout->addWidget(on);
    host.show();
    auto shown = [](NonInteractiveCheckbox* b, const char* name) {
        return b->findChild<QWidget*>(QString::fromLatin1(name))->isVisible();
    };
    EXPECT_TRUE(shown(box, "EmptyBox"));
    EXPECT_FALSE(shown(box, "CheckedMark"));
    EXPECT_TRUE(shown(on, "CheckedMark"));
    EXPECT_FALSE(shown(on, "EmptyBox"));

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    test::saveEvidence(host, QStringLiteral("non-interactive-checkboxes"));
}
