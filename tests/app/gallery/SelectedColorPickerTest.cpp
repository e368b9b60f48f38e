#include "app/controls/ColorPickerButton.h"
#include "app/gallery/SelectedColorPicker.h"
#include "app/controls/ZoneColorPalette.h"
#include "app/controls/ZoneColorPaletteGrid.h"
#include "app/controls/WidgetEvidence.h"
#include "data/model/DefaultColorPalette.h"

#include <QColorDialog>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

QString checkedTag(const SelectedColorPicker& picker)
{
    for (QRadioButton* b : picker.ColorButtons()) {
        if (b->isChecked())
            return b->objectName();
    }
    return QString();
}

struct PresetCase
{
    const char* name;
    std::optional<VanrikColor> preset;
    bool showDarkRed;
    bool whiteDefault;
    QString checked;
    VanrikColor published;
    bool showsColorButton;
};

class SelectedColorPickerPresets : public ::testing::TestWithParam<PresetCase>
{
};

} // namespace

TEST_P(SelectedColorPickerPresets, LoadChecksTheRightButtonAndPublishesTheColour)
{
    const PresetCase& c = GetParam();
    SelectedColorPicker picker;
    picker.SetShowDarkRed(c.showDarkRed);
    picker.SetWhiteDefaultColor(c.whiteDefault);
    if (c.preset)
        picker.SetSelectedColor(*c.preset);
    picker.show();

    EXPECT_EQ(checkedTag(picker), c.checked);
    EXPECT_EQ(picker.SelectedColor(), c.published);
    EXPECT_EQ(picker.ShowColorSelection(), c.showsColorButton);
    EXPECT_EQ(picker.CustomColorButton()->isVisible(), c.showsColorButton);
    // Only one of the two reds is offered.
    EXPECT_EQ(picker.ButtonByTag(u"Red") != nullptr, !c.showDarkRed);
    EXPECT_EQ(picker.ButtonByTag(u"DarkRed") != nullptr, c.showDarkRed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectedColorPickerPresets,
    ::testing::Values(
        PresetCase{"FreshBlack", std::nullopt, false, false, "Black", SelectedColorPicker::Black, false},
        PresetCase{"FreshWhite", std::nullopt, false, true, "White", SelectedColorPicker::White, false},
        PresetCase{"NamedBlue", SelectedColorPicker::Blue, false, false, "Blue", SelectedColorPicker::Blue, false},
        PresetCase{"DarkRedOffered", VanrikColor(0xA9, 0x21, 0x21, 0xFF), true, false, "DarkRed",
                   SelectedColorPicker::DarkRed, false},
        // The preset names the button that left: nothing is checked, the colour stays published.
        PresetCase{"DarkRedNotOffered", VanrikColor(0xA9, 0x21, 0x21, 0xFF), false, false, QString(),
                   SelectedColorPicker::DarkRed, false},
        PresetCase{"AnyColour", VanrikColor(0x12, 0x34, 0x56, 0xFF), false, false, "Other",
                   VanrikColor(0x12, 0x34, 0x56, 0xFF), true},
        PresetCase{"AlphaCounts", VanrikColor(0xFF, 0x00, 0x00, 0x80), false, false, "Other",
                   VanrikColor(0xFF, 0x00, 0x00, 0x80), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectedColorPicker, NamedThenOtherPublishesTheCustomColourAndFollowsTheColourButton)
{
    SelectedColorPicker picker;
    picker.show();
    QTest::mouseClick(picker.ButtonByTag(u"Blue"), Qt::LeftButton);
    EXPECT_EQ(picker.SelectedColor(), SelectedColorPicker::Blue);
    EXPECT_FALSE(picker.CustomColorButton()->isVisible());

    QTest::mouseClick(picker.ButtonByTag(u"Other"), Qt::LeftButton);
    EXPECT_EQ(picker.SelectedColor(), SelectedColorPicker::DefaultCustomColor);
    ASSERT_TRUE(picker.CustomColorButton()->isVisible());

    // The colour dialog opens without blocking; every colour moved to is published at once.
    QTest::mouseClick(picker.CustomColorButton(), Qt::LeftButton);
    QColorDialog* dialog = picker.CustomColorButton()->Dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(QColor(0x20, 0x40, 0x60, 0xC0));
    EXPECT_EQ(picker.CustomSelectedColor(), VanrikColor(0x20, 0x40, 0x60, 0xC0));
    EXPECT_EQ(picker.SelectedColor(), VanrikColor(0x20, 0x40, 0x60, 0xC0));
    dialog->reject();

    // A named colour hides the button but keeps the custom colour for the next "Other".
    QTest::mouseClick(picker.ButtonByTag(u"Green"), Qt::LeftButton);
    QTest::mouseClick(picker.ButtonByTag(u"Other"), Qt::LeftButton);
    EXPECT_EQ(picker.SelectedColor(), VanrikColor(0x20, 0x40, 0x60, 0xC0));

    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* shown = new SelectedColorPicker(&page);
    shown->SetHeader(QStringLiteral("Symbolfarbe"));
    shown->SetSelectedColor(VanrikColor(0x20, 0x40, 0x60, 0xC0));
    layout->addWidget(shown);
    layout->addStretch(1);
    page.resize(380, 150);
    page.show();
    EXPECT_GT(shown->ButtonByTag(u"Other")->y(), shown->ButtonByTag(u"Red")->y());  // wrapped to a second row
    test::saveEvidence(page, QStringLiteral("selected-color-picker"));
}

TEST(SelectedColorPicker, EqualValuesRaiseNoNotification)
{
    SelectedColorPicker picker;
    QStringList names;
    auto c = picker.PropertyChanged.connect([&](const QString& n) { names << n; });
    picker.SetShowColorSelection(false);
    picker.SetCustomSelectedColor(SelectedColorPicker::DefaultCustomColor);
    EXPECT_TRUE(names.isEmpty());
    picker.SetShowColorSelection(true);
    EXPECT_EQ(names, QStringList{QStringLiteral("ShowColorSelection")});
}

TEST(SelectedColorPicker, ShowDarkRedIsReadAtEachLoadAndARemovedRedStaysRemoved)
{
    QWidget host;
    auto* picker = new SelectedColorPicker(&host);
    host.show();
    EXPECT_NE(picker->ButtonByTag(u"Red"), nullptr);
    EXPECT_EQ(picker->ButtonByTag(u"DarkRed"), nullptr);

    picker->SetShowDarkRed(true);
    EXPECT_NE(picker->ButtonByTag(u"Red"), nullptr);  // not until the next load

    picker->hide();
    picker->show();
    EXPECT_EQ(picker->ButtonByTag(u"Red"), nullptr);
    EXPECT_EQ(picker->ButtonByTag(u"DarkRed"), nullptr);
    EXPECT_EQ(picker->ColorButtons().size(), 7);
}

TEST(ZoneColorPalette, ColumnsOfSixShadesOverTheDefaultPalette)
{
    const QList<VanrikColor> colors = DefaultColorPalette().Colors();
    ZoneColorPalette palette;
    EXPECT_EQ(palette.ColorCount(), 6);
    EXPECT_EQ(palette.ShadeCount(), 6);
    EXPECT_EQ(palette.GetColor(1, 0), colors.at(6));
    EXPECT_EQ(palette.GetColor(0, 5), colors.at(5));
    EXPECT_EQ(palette.GetColor(5, 5), colors.at(35));
}

TEST(ZoneColorPalette, EntriesBeyondTheLastFullColumnAreNotOffered)
{
    QList<VanrikColor> forty;
    for (int i = 0; i < 40; ++i)
        forty.append(VanrikColor(std::uint8_t(i), 0, 0, 255));
    ZoneColorPalette palette(forty);
    EXPECT_EQ(palette.ColorCount(), 6);
    EXPECT_THROW(palette.GetColor(6, 0), ArgumentOutOfRangeError);

    ZoneColorPaletteGrid grid(palette);
    grid.show();
    const QRect last = grid.CellRect(5, 5);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, last.center());
    EXPECT_EQ(grid.SelectedColor(), forty.at(35));
    EXPECT_FALSE(grid.CellAt(grid.CellRect(5, 5).bottomRight() + QPoint(20, 20)).has_value());
}

TEST(ZoneColorPalette, GridEvidence)
{
    ZoneColorPaletteGrid grid;
    grid.resize(grid.sizeHint());
    grid.SetSelectedColor(grid.Palette().GetColor(2, 3));
    EXPECT_TRUE(test::saveEvidence(grid, QStringLiteral("zone-color-palette")));
}
