#include "ExportTestSupport.h"

#include "data/export/DefaultMatrixDesign.h"
#include "data/export/DefaultStyles.h"
#include "data/export/TuevDesign.h"
#include "data/model/ColorSchema.h"
#include "opendocument/OpenDocumentSpreadsheet.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

QStringList names(const std::vector<DefaultStyles::StylePtr>& styles)
{
    QStringList out;
    for (const auto& s : styles)
        out << s->Name.value_or(QString());
    return out;
}

DefaultStyles::StylePtr find(const std::vector<DefaultStyles::StylePtr>& styles, const char* name)
{
    for (const auto& s : styles)
        if (s->Name == QString::fromLatin1(name))
            return s;
    return nullptr;
}

} // namespace

TEST(DefaultStyles, TheSeventyStylesInOrder)
{
    MapSettings settings;
    DefaultMatrixDesign design(settings);
    const auto styles = DefaultStyles::Get(design);
    const QStringList expected = QStringLiteral(
        "ro1 row_title row_title_tall row_32mm row_4cm row_4cm_v2 ro_high ro_extra_high ro_medium "
        "co1 co2 co2_2rows co2_3rows co2_4rows co2_5rows co2_6rows co2_7rows co2_8rows co2_9rows co2_10rows "
        "co2_11rows co2_12rows co_10mm co_slim co_20mm co3 co4 co_90mm "
        "ce1_border ce1_border_middle ce1 ce1_top ce1_top_bold ce1_border_all_center ce1_small ce1_title head_input "
        "head_input_value ce1_bold ce1_index_header ce_index_head ce1_blue ce_umbruch ce_diagonal ce3 ce3_light "
        "ce3_very_light ce_red ce4 ce4_light_highlight ce4_bold ce4_blue ce4_orange ce1_orange ce1_red ce4_red ce_X "
        "ce_X_blue ce_X_green ce_X_gray ce_right ce_right_no_border ce_right_bold link_style link_style_left ce2 "
        "ce_small_centered ce_small_centered_blue ta1 companyLogo").split(u' ');
    EXPECT_EQ(names(styles), expected);
    ASSERT_EQ(styles.size(), 70u);

    const auto row4cm = find(styles, "row_4cm");
    EXPECT_EQ(row4cm->TableRowProperties->RowHeight->ToString(), QStringLiteral("40pt"));
    EXPECT_EQ(find(styles, "row_4cm_v2")->TableRowProperties->RowHeight->ToString(), QStringLiteral("40mm"));
    EXPECT_FALSE(find(styles, "row_32mm")->TableRowProperties->UseOptimalRowHeight);
    const auto co2 = find(styles, "co2");
    EXPECT_EQ(co2->TableColumnProperties->ColumnWidth->ToString(), QStringLiteral("7mm"));
    EXPECT_EQ(co2->TableColumnProperties->UseOptimalColumnWidth, OpenDocBoolean::True);
    EXPECT_EQ(find(styles, "co1")->TableColumnProperties->ColumnWidth->ToString(), QStringLiteral("6.175cm"));

    const auto ce3 = find(styles, "ce3");
    EXPECT_EQ(ce3->TableCellProperties->BackgroundColor->ToString(), QStringLiteral("#FFDD00"));
    EXPECT_EQ(ce3->TextProperties->Color->ToString(), QStringLiteral("#000000"));
    EXPECT_EQ(ce3->TableCellProperties->Border->ToString(), QStringLiteral("0.74pt solid #000000"));
    const auto ce4 = find(styles, "ce4");
    EXPECT_EQ(ce4->TableCellProperties->RotationAngle, QStringLiteral("90"));
    EXPECT_EQ(ce4->ParentStyleName, QStringLiteral("Default"));
    EXPECT_EQ(ce4->DataStyleName, QStringLiteral("N0"));
    EXPECT_EQ(find(styles, "link_style")->ParentStyleName, QStringLiteral("Link"));
    EXPECT_EQ(find(styles, "ce_index_head")->TableCellProperties->BorderBottom->ToString(),
              QStringLiteral("3pt solid #000000"));
    EXPECT_EQ(find(styles, "ta1")->MasterPageName, QStringLiteral("mp1"));
    EXPECT_EQ(find(styles, "companyLogo")->Family, StyleFamily::Graphic);
}

TEST(DefaultStyles, DesignsGiveTheCategoryFills)
{
    MapSettings settings;
    DefaultMatrixDesign standard(settings);
    const auto generated = VanrikColor(255, 221, 0, 255).GenerateColorFamily();
    const auto styles = DefaultStyles::Get(standard);
    EXPECT_EQ(find(styles, "ce3_light")->TableCellProperties->BackgroundColor,
              generated.System.ToOpenDocumentCreatorColor());
    EXPECT_EQ(find(styles, "ce3_very_light")->TableCellProperties->BackgroundColor,
              generated.SubSystem.ToOpenDocumentCreatorColor());

    settings.values.insert(QStringLiteral("ExportColorScheme"), std::optional<VanrikColor>(VanrikColor(0, 0, 128, 255)));
    const auto navy = DefaultStyles::Get(DefaultMatrixDesign(settings));
    EXPECT_EQ(find(navy, "ce3")->TableCellProperties->BackgroundColor->ToString(), QStringLiteral("#000080"));
    EXPECT_EQ(find(navy, "ce3")->TextProperties->Color->ToString(), QStringLiteral("#FFFFFF"));

    TuevDesign tuev;
    const auto tuevStyles = DefaultStyles::Get(tuev);
    EXPECT_EQ(find(tuevStyles, "ce3")->TableCellProperties->BackgroundColor->ToString(), QStringLiteral("#8DB4E2"));
    EXPECT_EQ(find(tuevStyles, "ce3_light")->TableCellProperties->BackgroundColor->ToString(), QStringLiteral("#BACDE3"));
    EXPECT_EQ(find(tuevStyles, "ce3_very_light")->TableCellProperties->BackgroundColor->ToString(),
              QStringLiteral("#B5BEC9"));
    const auto extra = DefaultStyles::GetTuevStyles(tuev);
    EXPECT_EQ(names(extra),
              QStringLiteral("ce1_border_fat_left ce_diagonal_fat_left ce1_border_all_center_big_left ce3_fat_left "
                             "ce3_light_fat_left ce3_very_light_fat_left ce1_border_middle_fat_left big_border_left "
                             "big_border_bottom big_border_top tuevTitle tuevTitleRow tuevHeaderLeft tuevHeaderRight "
                             "tuevCompanyLogo")
                  .split(u' '));
    EXPECT_EQ(find(extra, "ce3_fat_left")->ParentStyleName, QStringLiteral("ce3"));
    EXPECT_EQ(find(extra, "tuevHeaderLeft")->TextProperties->FontFamily, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(find(extra, "tuevTitleRow")->TableRowProperties->RowHeight->ToString(), QStringLiteral("89pt"));
    // Frames filled solid name their colour: without one the header text sits on the spreadsheet program's blue.
    for (const char* frame : {"tuevHeaderLeft", "tuevHeaderRight", "tuevCompanyLogo"})
        EXPECT_EQ(find(extra, frame)->GraphicProperties->FillColor->ToString(), QStringLiteral("#FFFFFF")) << frame;
    EXPECT_EQ(find(DefaultStyles::Get(tuev), "companyLogo")->GraphicProperties->FillColor->ToString(),
              QStringLiteral("#FFFFFF"));
}

TEST(DefaultStyles, EveryCallMakesNewObjectsAndADocumentRefusesTheSecondSet)
{
    TuevDesign design;
    const auto first = DefaultStyles::Get(design);
    const auto second = DefaultStyles::Get(design);
    EXPECT_NE(first.front(), second.front());
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    for (const auto& s : first)
        document.AddStyle(*s->Name, s);
    EXPECT_ANY_THROW(document.AddStyle(*second.front()->Name, second.front()));
}
