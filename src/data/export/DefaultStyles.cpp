#include "data/export/DefaultStyles.h"

#include "data/export/IMatrixDesign.h"

namespace vanrik {

using namespace opendocument;

namespace {

using StylePtr = DefaultStyles::StylePtr;

CompoundLine thinBorder()
{
    return CompoundLine(Measurement::Parse(u"0.74", Unit::PT), LineStyle::Solid, Color(0, 0, 0));
}

CompoundLine thickBorder()
{
    return CompoundLine(Measurement::Parse(u"3", Unit::PT), LineStyle::Solid, Color(0, 0, 0));
}

StylePtr rowStyle(const char* name, Measurement height, std::optional<OpenDocBoolean> optimal)
{
    auto s = std::make_shared<OpenDocumentStyle>(QString::fromLatin1(name), StyleFamily::TableRow);
    auto& p = s->TableRowProperties.emplace();
    p.RowHeight = height;
    p.UseOptimalRowHeight = optimal;
    p.BreakBefore = BreakValue::Auto;
    return s;
}

StylePtr columnStyle(const char* name, Measurement width, std::optional<OpenDocBoolean> optimal)
{
    auto s = std::make_shared<OpenDocumentStyle>(QString::fromLatin1(name), StyleFamily::TableColumn);
    auto& p = s->TableColumnProperties.emplace();
    p.ColumnWidth = width;
    p.UseOptimalColumnWidth = optimal;
    p.BreakBefore = BreakValue::Auto;
    return s;
}

StylePtr cellStyle(const char* name, const char* parent = "Default")
{
    auto s = std::make_shared<OpenDocumentStyle>(QString::fromLatin1(name), StyleFamily::TableCell);
    s->ParentStyleName = QString::fromLatin1(parent);
    s->DataStyleName = QStringLiteral("N0");
    return s;
}

TableCellProperties& cell(const StylePtr& s)
{
    return s->TableCellProperties ? *s->TableCellProperties : s->TableCellProperties.emplace();
}

TextProperties& text(const StylePtr& s)
{
    return s->TextProperties ? *s->TextProperties : s->TextProperties.emplace();
}

void align(const StylePtr& s, TextAlign a)
{
    s->ParagraphProperties.emplace().TextAlign = a;
}

// Bordered, wrapping; the common base of most cells.
StylePtr bordered(const char* name)
{
    auto s = cellStyle(name);
    cell(s).Border = thinBorder();
    return s;
}

// The vertical caption above a sensor column.
StylePtr ce4Look(const char* name)
{
    auto s = cellStyle(name);
    auto& c = cell(s);
    c.RotationAngle = QStringLiteral("90");
    c.TextAlignSource = TextAlignSource::Fix;
    c.Border = thinBorder();
    c.WrapOption = WrapOption::Wrap;
    auto& p = s->ParagraphProperties.emplace();
    p.TextAlign = TextAlign::Center;
    p.MarginLeft = Measurement::Parse(u"0", Unit::MM);
    return s;
}

StylePtr fill(StylePtr s, Color color)
{
    cell(s).BackgroundColor = color;
    return s;
}

StylePtr bold(StylePtr s)
{
    text(s).FontWeight = FontWeight::Bold;
    return s;
}

StylePtr fontSize(StylePtr s, const char16_t* points)
{
    text(s).FontSize = Measurement::Parse(points, Unit::PT);
    return s;
}

StylePtr categoryFill(const char* name, const VanrikColor& color)
{
    auto s = bordered(name);
    cell(s).BackgroundColor = color.ToOpenDocumentCreatorColor();
    text(s).Color = color.IdealTextColor().ToOpenDocumentCreatorColor();
    return s;
}

StylePtr xCell(const char* name)
{
    auto s = cellStyle(name);
    cell(s).VerticalAlign = VerticalAlign::Middle;
    cell(s).Border = thinBorder();
    align(s, TextAlign::Center);
    return s;
}

StylePtr framedGraphic(const char* name)
{
    auto s = std::make_shared<OpenDocumentStyle>(QString::fromLatin1(name), StyleFamily::Graphic);
    auto& g = s->GraphicProperties.emplace();
    // Solid without a colour is filled in the spreadsheet program's own default (a blue) over the header cells.
    g.Fill = FillValue::Solid;
    g.FillColor = Color(0xFF, 0xFF, 0xFF);
    g.PaddingLeft = Measurement::Parse(u"0.1", Unit::Inch);
    g.PaddingRight = Measurement::Parse(u"0.1", Unit::Inch);
    g.PaddingTop = Measurement::Parse(u"0.05", Unit::Inch);
    g.PaddingBottom = Measurement::Parse(u"0.05", Unit::Inch);
    return s;
}

StylePtr thickLeft(const char* name, const char* parent)
{
    auto s = cellStyle(name, parent);
    cell(s).BorderLeft = thickBorder();
    return s;
}

const Color kBlue(0xA3, 0xE8, 0xFF);
const Color kOrange(0xFC, 0x98, 0x03);
const Color kRed(0xFF, 0x37, 0x00);

} // namespace

std::vector<StylePtr> DefaultStyles::Get(const IMatrixDesign& design)
{
    const auto T = OpenDocBoolean::True;
    const auto F = OpenDocBoolean::False;
    const std::optional<OpenDocBoolean> unset;
    std::vector<StylePtr> out;
    out.reserve(70);

    out.push_back(rowStyle("ro1", Measurement::Parse(u"14.5", Unit::PT), T));
    out.push_back(rowStyle("row_title", Measurement::Parse(u"20", Unit::PT), F));
    out.push_back(rowStyle("row_title_tall", Measurement::Parse(u"30", Unit::PT), F));
    out.push_back(rowStyle("row_32mm", Measurement::Parse(u"32", Unit::MM), unset));
    out.push_back(rowStyle("row_4cm", Measurement::Parse(u"40", Unit::PT), F));
    out.push_back(rowStyle("row_4cm_v2", Measurement::Parse(u"40", Unit::MM), F));
    out.push_back(rowStyle("ro_high", Measurement::Parse(u"50", Unit::MM), F));
    out.push_back(rowStyle("ro_extra_high", Measurement::Parse(u"230", Unit::PT), F));
    out.push_back(rowStyle("ro_medium", Measurement::Parse(u"50", Unit::MM), F));

    out.push_back(columnStyle("co1", Measurement::Parse(u"6.175", Unit::CM), unset));
    out.push_back(columnStyle("co2", Measurement::Parse(u"7", Unit::MM), T));
    out.push_back(columnStyle("co2_2rows", Measurement::Parse(u"12", Unit::MM), T));
    out.push_back(columnStyle("co2_3rows", Measurement::Parse(u"18", Unit::MM), T));
    out.push_back(columnStyle("co2_4rows", Measurement::Parse(u"24", Unit::MM), T));
    out.push_back(columnStyle("co2_5rows", Measurement::Parse(u"31", Unit::MM), T));
    out.push_back(columnStyle("co2_6rows", Measurement::Parse(u"38", Unit::MM), T));
    out.push_back(columnStyle("co2_7rows", Measurement::Parse(u"45", Unit::MM), T));
    out.push_back(columnStyle("co2_8rows", Measurement::Parse(u"52", Unit::MM), T));
    out.push_back(columnStyle("co2_9rows", Measurement::Parse(u"59", Unit::MM), T));
    out.push_back(columnStyle("co2_10rows", Measurement::Parse(u"66", Unit::MM), T));
    out.push_back(columnStyle("co2_11rows", Measurement::Parse(u"73", Unit::MM), T));
    out.push_back(columnStyle("co2_12rows", Measurement::Parse(u"80", Unit::MM), T));
    out.push_back(columnStyle("co_10mm", Measurement::Parse(u"10", Unit::MM), unset));
    out.push_back(columnStyle("co_slim", Measurement::Parse(u"2", Unit::MM), unset));
    out.push_back(columnStyle("co_20mm", Measurement::Parse(u"20", Unit::MM), unset));
    out.push_back(columnStyle("co3", Measurement::Parse(u"30", Unit::MM), F));
    out.push_back(columnStyle("co4", Measurement::Parse(u"40", Unit::MM), T));
    out.push_back(columnStyle("co_90mm", Measurement::Parse(u"90", Unit::MM), F));

    {
        auto s = bordered("ce1_border");
        cell(s).WrapOption = WrapOption::Wrap;
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce1_border_middle");
        cell(s).VerticalAlign = VerticalAlign::Middle;
        cell(s).Border = thinBorder();
        cell(s).WrapOption = WrapOption::Wrap;
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce1");
        cell(s).WrapOption = WrapOption::Wrap;
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce1_top");
        cell(s).VerticalAlign = VerticalAlign::Top;
        cell(s).WrapOption = WrapOption::Wrap;
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce1_top_bold");
        cell(s).VerticalAlign = VerticalAlign::Top;
        cell(s).WrapOption = WrapOption::Wrap;
        out.push_back(bold(s));
    }
    {
        auto s = bordered("ce1_border_all_center");
        cell(s).VerticalAlign = VerticalAlign::Middle;
        cell(s).WrapOption = WrapOption::Wrap;
        align(s, TextAlign::Center);
        out.push_back(s);
    }
    {
        auto s = bordered("ce1_small");
        cell(s).WrapOption = WrapOption::Wrap;
        out.push_back(fontSize(s, u"9"));
    }
    {
        auto s = bold(fontSize(cellStyle("ce1_title"), u"16"));
        text(s).Color = Color(0, 0, 0);
        out.push_back(s);
    }
    {
        auto s = bold(cellStyle("head_input"));
        align(s, TextAlign::Right);
        out.push_back(s);
    }
    {
        auto s = bold(cellStyle("head_input_value"));
        align(s, TextAlign::Left);
        out.push_back(s);
    }
    out.push_back(bold(bordered("ce1_bold")));
    out.push_back(fontSize(cellStyle("ce1_index_header"), u"20"));
    {
        auto s = cellStyle("ce_index_head");
        cell(s).BorderBottom = thickBorder();
        out.push_back(bold(s));
    }
    out.push_back(fill(bordered("ce1_blue"), kBlue));
    {
        auto s = cellStyle("ce_umbruch");
        cell(s).WrapOption = WrapOption::Wrap;
        cell(s).VerticalAlign = VerticalAlign::Automatic;
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce_diagonal");
        cell(s).DiagonalTopLeftBottomRight = thinBorder();
        cell(s).VerticalAlign = VerticalAlign::Middle;
        cell(s).Border = thinBorder();
        align(s, TextAlign::Center);
        out.push_back(s);
    }
    out.push_back(categoryFill("ce3", design.BaseColor()));
    out.push_back(categoryFill("ce3_light", design.SystemColor()));
    out.push_back(categoryFill("ce3_very_light", design.SubSystemColor()));
    {
        auto s = cellStyle("ce_red");
        cell(s).BackgroundColor = Color(0xC3, 0x32, 0x32);
        cell(s).Border = thinBorder();
        out.push_back(s);
    }
    out.push_back(ce4Look("ce4"));
    out.push_back(bold(fill(ce4Look("ce4_light_highlight"), Color(0xE3, 0xE3, 0xE3))));
    out.push_back(bold(ce4Look("ce4_bold")));
    out.push_back(fill(ce4Look("ce4_blue"), kBlue));
    out.push_back(fill(ce4Look("ce4_orange"), kOrange));
    out.push_back(fill(bordered("ce1_orange"), kOrange));
    out.push_back(fill(bordered("ce1_red"), kRed));
    out.push_back(fill(ce4Look("ce4_red"), kRed));
    out.push_back(xCell("ce_X"));
    out.push_back(fill(xCell("ce_X_blue"), kBlue));
    out.push_back(fill(xCell("ce_X_green"), Color(0xAC, 0xE6, 0xB5)));
    out.push_back(fill(xCell("ce_X_gray"), Color(0xC2, 0xC2, 0xC2)));
    {
        auto s = cellStyle("ce_right");
        cell(s).VerticalAlign = VerticalAlign::Top;
        cell(s).Border = thinBorder();
        align(s, TextAlign::Right);
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce_right_no_border");
        cell(s).VerticalAlign = VerticalAlign::Top;
        align(s, TextAlign::Right);
        out.push_back(s);
    }
    {
        auto s = cellStyle("ce_right_bold");
        cell(s).VerticalAlign = VerticalAlign::Top;
        align(s, TextAlign::Right);
        out.push_back(bold(s));
    }
    {
        auto s = cellStyle("link_style", "Link");
        align(s, TextAlign::Right);
        out.push_back(s);
    }
    {
        auto s = cellStyle("link_style_left", "Link");
        align(s, TextAlign::Left);
        out.push_back(s);
    }
    out.push_back(bordered("ce2"));
    {
        auto s = bordered("ce_small_centered");
        cell(s).VerticalAlign = VerticalAlign::Middle;
        align(s, TextAlign::Center);
        out.push_back(fontSize(s, u"9"));
    }
    {
        auto s = cellStyle("ce_small_centered_blue");
        cell(s).VerticalAlign = VerticalAlign::Middle;
        cell(s).BackgroundColor = kBlue;
        cell(s).Border = thinBorder();
        align(s, TextAlign::Center);
        out.push_back(fontSize(s, u"9"));
    }

    {
        auto s = std::make_shared<OpenDocumentStyle>(QStringLiteral("ta1"), StyleFamily::Table);
        s->MasterPageName = QStringLiteral("mp1");
        auto& t = s->TableProperties.emplace();
        t.Display = OpenDocBoolean::True;
        t.WritingMode = WritingMode::Lrtb;
        out.push_back(s);
    }
    out.push_back(framedGraphic("companyLogo"));
    return out;
}

std::vector<StylePtr> DefaultStyles::GetTuevStyles(const IMatrixDesign& design)
{
    std::vector<StylePtr> out;
    out.reserve(15);
    out.push_back(thickLeft("ce1_border_fat_left", "ce1_border"));
    {
        auto s = cellStyle("ce_diagonal_fat_left");
        cell(s).DiagonalTopLeftBottomRight = thinBorder();
        cell(s).VerticalAlign = VerticalAlign::Middle;
        cell(s).Border = thinBorder();
        cell(s).BorderLeft = thickBorder();
        align(s, TextAlign::Center);
        out.push_back(s);
    }
    out.push_back(thickLeft("ce1_border_all_center_big_left", "ce1_border_all_center"));
    out.push_back(thickLeft("ce3_fat_left", "ce3"));
    out.push_back(thickLeft("ce3_light_fat_left", "ce3_light"));
    out.push_back(thickLeft("ce3_very_light_fat_left", "ce3_very_light"));
    out.push_back(thickLeft("ce1_border_middle_fat_left", "ce1_border_middle"));
    out.push_back(thickLeft("big_border_left", "Default"));
    {
        auto s = cellStyle("big_border_bottom");
        cell(s).BorderBottom = thickBorder();
        out.push_back(s);
    }
    {
        auto s = cellStyle("big_border_top");
        cell(s).BorderTop = thickBorder();
        out.push_back(s);
    }
    {
        auto s = bold(fontSize(cellStyle("tuevTitle"), u"72"));
        s->DataStyleName.reset();
        text(s).FontStyle = FontStyle::Italic;
        align(s, TextAlign::Center);
        out.push_back(s);
    }
    out.push_back(rowStyle("tuevTitleRow", Measurement::Parse(u"89", Unit::PT), OpenDocBoolean::True));
    for (const char* name : {"tuevHeaderLeft", "tuevHeaderRight"}) {
        auto s = framedGraphic(name);
        auto& t = text(s);
        t.FontWeight = FontWeight::Bold;
        t.FontSize = Measurement::Parse(u"14", Unit::PT);
        t.FontFamily = design.FontName();
        if (std::string_view(name) == "tuevHeaderRight")
            align(s, TextAlign::Right);
        out.push_back(s);
    }
    out.push_back(framedGraphic("tuevCompanyLogo"));
    return out;
}

} // namespace vanrik
