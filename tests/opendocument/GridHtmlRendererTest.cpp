#include "opendocument/AutoGrid.h"
#include "opendocument/GridHtmlRenderer.h"
#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentParagraph.h"
#include "opendocument/OpenDocumentStyle.h"

#include <QRegularExpression>
#include <numeric>
#include <set>
#include <gtest/gtest.h>

using namespace vanrik::opendocument;

namespace {

const QByteArray kPixel = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

// The CSS rule of the class the cell with this text carries.
QString ruleOf(const QString& html, const QString& text)
{
    const QRegularExpression cell(QStringLiteral("<td class=\"([^\"]+)\"[^>]*>") + QRegularExpression::escape(text));
    const auto match = cell.match(html);
    if (!match.hasMatch())
        return {};
    QString rules;
    for (const QString& name : match.captured(1).split(QLatin1Char(' '))) {
        const QRegularExpression rule(QStringLiteral("\\.vk-sheet \\.") + name + QStringLiteral("\\{([^}]*)\\}"));
        rules += rule.match(html).captured(1);
    }
    return rules;
}

} // namespace

TEST(GridHtmlRenderer, SheetsWithSpansStylesAndPictures)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto base = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"), StyleFamily::TableCell);
    base->TableCellProperties.emplace().BackgroundColor = Color(0xFF, 0xDD, 0x00);
    base->TableCellProperties->Border =
        CompoundLine(Measurement(Decimal::Parse(u"0.5"), Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    document.AddStyle(QStringLiteral("ce1"), base);
    auto turned = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce2"), StyleFamily::TableCell);
    turned->ParentStyleName = QStringLiteral("ce1");
    turned->TableCellProperties.emplace().RotationAngle = QStringLiteral("90");
    turned->TextProperties.emplace().FontWeight = FontWeight::Bold;
    turned->TextProperties->Color = Color(0x33, 0x66, 0x99);
    turned->ParagraphProperties.emplace().TextAlign = TextAlign::Center;
    document.AddStyle(QStringLiteral("ce2"), turned);
    auto tall = std::make_shared<OpenDocumentStyle>(QStringLiteral("ro1"), StyleFamily::TableRow);
    tall->TableRowProperties.emplace().RowHeight = Measurement(Decimal::Parse(u"1.5"), Unit::CM);

    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 3, 3, QStringLiteral("20mm"));
    document.Tables.push_back(grid);
    grid->SetColumnsWidth(0, {QStringLiteral("30mm"), QStringLiteral("2.5cm"), QStringLiteral("1in")});
    grid->WriteCell(0, 0, QStringLiteral("Brandfallsteuermatrix <A&B>"), base);
    grid->SetCellSpan(0, 0, 1, 3);
    grid->WriteCell(0, 1, QStringLiteral("Rauchmelder 1"), turned);
    grid->WriteCell(1, 1, QStringLiteral("Zeile 1\nZeile 2"));
    grid->WriteCell(2, 1, 1.5);
    grid->WriteRowStyle(1, tall);
    auto frame = std::make_shared<OpenDocumentFrame>();
    frame->Width = Measurement(Decimal(10), Unit::MM);
    frame->Height = Measurement(Decimal(5), Unit::MM);
    frame->Image.emplace().Href = document.AddImageResource(kPixel, QStringLiteral("logo.png"));
    grid->WriteCell(2, 2, frame);
    auto second = std::make_shared<AutoGrid>(QStringLiteral("Zonen"), document, 1, 1, QStringLiteral("20mm"));
    document.Tables.push_back(second);
    second->WriteCell(0, 0, QStringLiteral("Foyer"));

    const QString html = GridHtmlRenderer::Render(document, QStringLiteral("Arial"));

    EXPECT_EQ(html.count(u"<section class=\"vk-sheet\""_qs), 2);
    EXPECT_TRUE(html.contains(u"data-name=\"Matrix\""_qs));
    // Widths in millimetres, the table as wide as its columns (30 + 25 + 25.4).
    EXPECT_TRUE(html.contains(u"<col style=\"width:30mm\"><col style=\"width:25mm\"><col style=\"width:25.4mm\">"_qs))
        << html.toStdString();
    EXPECT_TRUE(html.contains(u"style=\"width:80.4mm\""_qs)) << html.toStdString();
    // A span covers its cells; texts are escaped; lines break.
    EXPECT_TRUE(html.contains(u"colspan=\"3\">Brandfallsteuermatrix &lt;A&amp;B&gt;</td></tr>"_qs))
        << html.toStdString();
    EXPECT_TRUE(html.contains(u">Zeile 1<br>Zeile 2</td>"_qs));
    EXPECT_TRUE(html.contains(u">1.5</td>"_qs));
    EXPECT_TRUE(html.contains(u"font-family:'Arial',sans-serif"_qs));

    const QString header = ruleOf(html, QStringLiteral("Brandfallsteuermatrix"));
    EXPECT_TRUE(header.contains(u"background-color:#FFDD00;"_qs)) << header.toStdString();
    EXPECT_TRUE(header.contains(u"border:0.5pt solid #000000;"_qs)) << header.toStdString();
    // The child style carries its parent's fill and its own turn, weight, colour and alignment.
    const QString sensor = ruleOf(html, QStringLiteral("<span class=\"vk-turn90\">Rauchmelder 1</span>"));
    for (const char* part : {"background-color:#FFDD00;", "font-weight:bold;", "color:#336699;", "text-align:center;"})
        EXPECT_TRUE(sensor.contains(QLatin1String(part))) << part << " in " << sensor.toStdString();

    const QRegularExpression row(u"<tr class=\"([^\"]+)\"><td class=\"[^\"]+\"><span class=\"vk-turn90\">Rauchmelder 1"_qs);
    const QString rowClass = row.match(html).captured(1);
    ASSERT_FALSE(rowClass.isEmpty()) << html.toStdString();
    EXPECT_TRUE(html.contains(u".vk-sheet ."_qs + rowClass + u"{height:15mm;}"_qs)) << html.toStdString();

    EXPECT_TRUE(html.contains(u"<img class=\"vk-picture\" alt=\"\" style=\"width:10mm;height:5mm;\" src=\"data:image/png;base64,"_qs +
                              QString::fromLatin1(kPixel.toBase64()) + u"\">"_qs))
        << html.toStdString();
}

// Text frames show where the spreadsheet puts them, with their text and styles: one anchored to a cell reaches
// out of it to the left (the signature block), one anchored to the sheet lies at its offset.
TEST(GridHtmlRenderer, TextFramesAtTheirAnchorsWithTheirStyles)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto box = std::make_shared<OpenDocumentStyle>(QStringLiteral("signatureBlock"), StyleFamily::Graphic);
    auto& graphic = box->GraphicProperties.emplace();
    graphic.Fill = FillValue::Solid;
    graphic.FillColor = Color(255, 255, 255);
    graphic.PaddingLeft = Measurement::Parse(u"0.1", Unit::Inch);
    document.AddStyle(QStringLiteral("signatureBlock"), box);
    auto text = std::make_shared<OpenDocumentStyle>(QStringLiteral("signatureBlockContent"), StyleFamily::Paragraph);
    text->TextProperties.emplace().FontFamily = QStringLiteral("Arial Narrow");
    document.AddStyle(QStringLiteral("signatureBlockContent"), text);
    auto header = std::make_shared<OpenDocumentStyle>(QStringLiteral("tuevHeaderLeft"), StyleFamily::Graphic);
    header->TextProperties.emplace().FontWeight = FontWeight::Bold;
    document.AddStyle(QStringLiteral("tuevHeaderLeft"), header);

    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 3, 2, QStringLiteral("20mm"));
    document.Tables.push_back(grid);
    grid->WriteCell(0, 0, QStringLiteral("Matrix"));
    auto signature = std::make_shared<OpenDocumentFrame>();
    signature->StyleName = QStringLiteral("signatureBlock");
    signature->ZIndex = 0;
    signature->X = Measurement::Parse(u"-9.89", Unit::CM);
    signature->Y = Measurement::Parse(u"0", Unit::CM);
    signature->Width = Measurement::Parse(u"9.89", Unit::CM);
    signature->Height = Measurement::Parse(u"2.628", Unit::CM);
    auto& lines = signature->TextBox.emplace();
    for (const char* line : {"Ersteller: E. Beispiel", "Datum: 05.03.2024", "Version: <2>"}) {
        OpenDocumentParagraph p;
        p.StyleName = QStringLiteral("signatureBlockContent");
        p.Text = QString::fromUtf8(line);
        lines.Paragraphs.push_back(p);
    }
    grid->WriteCell(2, 1, signature);
    OpenDocumentFrame left;
    left.StyleName = QStringLiteral("tuevHeaderLeft");
    left.X = Measurement::Parse(u"6.175", Unit::CM);
    left.Y = Measurement::Parse(u"14", Unit::PT);
    OpenDocumentParagraph object;
    object.Text = QStringLiteral("Objekt: Halle");
    left.TextBox.emplace().Paragraphs.push_back(object);
    grid->Shapes.emplace().Frames.push_back(left);

    const QString html = GridHtmlRenderer::Render(document, QStringLiteral("Arial"));
    const QRegularExpression cell(
        u"<td class=\"([^\"]*vk-anchor[^\"]*)\"><div class=\"vk-frame ([^\"]+)\" style=\"left:-98.9mm;top:0mm;"
        "width:98.9mm;min-height:26.28mm;z-index:1;\"><p class=\"([^\"]+)\">Ersteller: E. Beispiel</p>"
        "<p class=\"[^\"]+\">Datum: 05.03.2024</p><p class=\"[^\"]+\">Version: &lt;2&gt;</p></div></td>"_qs);
    const auto match = cell.match(html);
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    const auto rule = [&](const QString& name) {
        return QRegularExpression(u"\\.vk-sheet \\."_qs + name + u"\\{([^}]*)\\}"_qs).match(html).captured(1);
    };
    EXPECT_EQ(rule(match.captured(2)), u"background-color:#FFFFFF;padding-left:2.54mm;"_qs);
    EXPECT_EQ(rule(match.captured(3)), u"font-family:'Arial Narrow',sans-serif;"_qs);
    const QRegularExpression shape(
        u"<section class=\"vk-sheet\" data-name=\"Matrix\"><div class=\"vk-frame ([^\"]+)\" "
        "style=\"left:61.75mm;top:[0-9.]+mm;z-index:1;\"><p>Objekt: Halle</p></div><table"_qs);
    const auto shapeMatch = shape.match(html);
    ASSERT_TRUE(shapeMatch.hasMatch()) << html.toStdString();
    EXPECT_EQ(rule(shapeMatch.captured(1)), u"font-weight:bold;"_qs);
}

// A legend line longer than its column runs on over the empty cells after it, as in the spreadsheet, and stops
// where the next filled cell begins; a centred, wrapped or hemmed-in text stays in its cell.
TEST(GridHtmlRenderer, LongLinesRunOnOverEmptyCellsToTheirRight)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto centred = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"), StyleFamily::TableCell);
    centred->ParagraphProperties.emplace().TextAlign = TextAlign::Center;
    document.AddStyle(QStringLiteral("ce1"), centred);
    auto wrapped = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce2"), StyleFamily::TableCell);
    wrapped->TableCellProperties.emplace().WrapOption = WrapOption::Wrap;
    document.AddStyle(QStringLiteral("ce2"), wrapped);
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 4, 5, QStringLiteral("20mm"));
    document.Tables.push_back(grid);
    grid->SetColumnsWidth(0, {QStringLiteral("20mm"), QStringLiteral("30mm"), QStringLiteral("40mm"), QStringLiteral("50mm")});
    const QString legend = QStringLiteral("BMZ - Brandmelderzentrale mit Feuerwehrperipherie");
    grid->WriteCell(0, 0, legend);
    grid->WriteCell(3, 0, QStringLiteral("X"));
    grid->WriteCell(0, 1, QStringLiteral("RM - Rauchmelder optisch"));
    grid->WriteCell(1, 1, QStringLiteral("Y"));
    grid->WriteCell(0, 2, QStringLiteral("mittig"), centred);
    grid->WriteCell(0, 3, QStringLiteral("umbrochen"), wrapped);
    grid->WriteCell(2, 4, QStringLiteral("bis zum Rand"));

    const QString html = GridHtmlRenderer::Render(document, QStringLiteral("Arial"));
    const auto spill = [&html](const QString& text) {
        const QRegularExpression span(QStringLiteral("<td class=\"[^\"]*vk-spills[^\"]*\"><span class=\"vk-spill\" "
                                                     "style=\"max-width:([0-9.]+mm)\">") +
                                      QRegularExpression::escape(text) + QStringLiteral("</span>"));
        return span.match(html).captured(1);
    };
    // Over the two empty cells up to "X": 20 + 30 + 40 mm less the cell's padding.
    EXPECT_EQ(spill(legend), QStringLiteral("88.8mm")) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(".vk-grid td.vk-spills{overflow:visible}")));
    for (const char* kept : {"RM - Rauchmelder optisch", "mittig", "umbrochen"})
        EXPECT_TRUE(spill(QString::fromUtf8(kept)).isEmpty()) << kept;
    // The columns after it are empty to the table's end: 40 + 50 mm less the padding.
    EXPECT_EQ(spill(QStringLiteral("bis zum Rand")), QStringLiteral("88.8mm"));
}

namespace {

// The cells of one window's table: per row, the columns its cells cover, counting cells that reach down from rows
// above; empty when the rows do not all cover `columns`.
struct WindowCells
{
    int cells = 0;
    bool even = true;
};

WindowCells windowCells(const QString& html, int columns)
{
    WindowCells out;
    std::vector<int> below(std::size_t(columns), 0);
    const QRegularExpression rowPattern(u"<tr[^>]*>(.*?)</tr>"_qs);
    const QRegularExpression cellPattern(u"<td([^>]*)>"_qs);
    const QRegularExpression colspan(u"colspan=\"(\\d+)\""_qs);
    const QRegularExpression rowspan(u"rowspan=\"(\\d+)\""_qs);
    for (auto rows = rowPattern.globalMatch(html); rows.hasNext();) {
        const QString row = rows.next().captured(1);
        int x = 0;
        for (auto cells = cellPattern.globalMatch(row); cells.hasNext();) {
            const QString attributes = cells.next().captured(1);
            ++out.cells;
            while (x < columns && below[std::size_t(x)] > 0)
                ++x;
            const auto across = colspan.match(attributes);
            const auto down = rowspan.match(attributes);
            const int width = across.hasMatch() ? across.captured(1).toInt() : 1;
            const int height = down.hasMatch() ? down.captured(1).toInt() : 1;
            for (int k = 0; k < width && x < columns; ++k, ++x)
                below[std::size_t(x)] = height;
            if (x > columns)
                out.even = false;
        }
        for (int& rest : below) {
            if (rest == 0)
                out.even = false;
            else
                --rest;
        }
    }
    return out;
}

// A sheet of `rows` by `columns` bordered cells, every seventh one marked.
std::shared_ptr<AutoGrid> markedSheet(OpenDocumentSpreadsheet& document, int columns, int rows)
{
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, columns, rows, QStringLiteral("6mm"));
    document.Tables.push_back(grid);
    const auto cell = document.FindStyle(QStringLiteral("ce1"));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            grid->WriteCell(x, y, (x + y) % 7 == 0 ? QStringLiteral("X") : QString(), cell);
    return grid;
}

OpenDocumentSpreadsheet& withCellStyles(OpenDocumentSpreadsheet& document)
{
    auto cell = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"), StyleFamily::TableCell);
    cell->TableCellProperties.emplace().Border =
        CompoundLine(Measurement(Decimal::Parse(u"0.5"), Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    document.AddStyle(QStringLiteral("ce1"), cell);
    auto red = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_red"), StyleFamily::TableCell);
    red->TableCellProperties.emplace().BackgroundColor = Color(0xFF, 0, 0);
    document.AddStyle(QStringLiteral("ce_red"), red);
    return document;
}

} // namespace

// A window of a large sheet holds the window's cells and nothing else: its HTML is the same whatever the sheet's
// size; the sheet's size in cells and millimetres comes from one walk over it, and the style only has the classes
// the window uses.
TEST(GridHtmlRenderer, AWindowHoldsOnlyItsCells)
{
    std::vector<QString> windows;
    for (const int scale : {1, 3}) {
        OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
        const auto grid = markedSheet(withCellStyles(document), 200 * scale, 300 * scale);
        // Only far outside the window.
        grid->WriteCell(190 * scale, 290 * scale, QStringLiteral("Rot"), document.FindStyle(QStringLiteral("ce_red")));
        GridHtmlRenderer renderer(document, QStringLiteral("Arial"), QStringLiteral("p1-"));
        const SheetLayout layout = renderer.Layout(*grid);
        EXPECT_EQ(layout.Rows, 300 * scale);
        EXPECT_EQ(layout.Columns, 200 * scale);
        EXPECT_DOUBLE_EQ(layout.WidthMM(0, layout.Columns), 6.0 * 200 * scale);
        QString html;
        std::set<int> used;
        renderer.RenderWindow(*grid, layout, 100, 140, 50, 80, html, used);
        const WindowCells cells = windowCells(html, 30);
        EXPECT_EQ(cells.cells, 40 * 30);
        EXPECT_TRUE(cells.even);
        EXPECT_EQ(html.count(u">X</td>"_qs), 40 * 30 / 7 + 1);
        const QString style = renderer.StyleOf(used);
        EXPECT_TRUE(style.contains(u"border:0.5pt solid #000000;"_qs)) << style.toStdString();
        EXPECT_FALSE(style.contains(u"#FF0000"_qs));
        windows.push_back(html);
    }
    EXPECT_EQ(windows[0], windows[1]);
}

// Rows are as high as the sheet fixes them, else as high as their highest cell needs, at least one line; columns as
// wide as their styles say.
TEST(GridHtmlRenderer, TheSheetsSizeInMillimetres)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto fixed = std::make_shared<OpenDocumentStyle>(QStringLiteral("ro1"), StyleFamily::TableRow);
    fixed->TableRowProperties.emplace().RowHeight = Measurement(Decimal::Parse(u"1.5"), Unit::CM);
    auto big = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_big"), StyleFamily::TableCell);
    big->TextProperties.emplace().FontSize = Measurement(Decimal(20), Unit::PT);
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 3, 5, QStringLiteral("20mm"));
    document.Tables.push_back(grid);
    grid->SetColumnsWidth(0, {QStringLiteral("30mm"), QStringLiteral("1in")});
    grid->WriteCell(0, 0, QStringLiteral("eine Zeile"));
    grid->WriteCell(0, 1, QStringLiteral("Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5"));
    grid->WriteRowStyle(2, fixed);
    grid->WriteCell(1, 2, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    grid->WriteCell(2, 3, QStringLiteral("Titel"), big);

    const SheetLayout layout = GridHtmlRenderer(document, QStringLiteral("Arial")).Layout(*grid);
    // The empty row the grid pads the sheet with is left out.
    EXPECT_EQ(layout.Rows, 4);
    ASSERT_EQ(layout.RowHeightsMM.size(), 4u);
    EXPECT_EQ(layout.Columns, 3);
    ASSERT_EQ(layout.ColumnWidthsMM.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.ColumnWidthsMM[0], 30);
    EXPECT_DOUBLE_EQ(layout.ColumnWidthsMM[1], 25.4);
    EXPECT_DOUBLE_EQ(layout.ColumnWidthsMM[2], 20);
    const double oneLine = layout.RowHeightsMM[0];
    EXPECT_GE(oneLine, GridHtmlRenderer::kDefaultRowHeightMM);
    EXPECT_GT(layout.RowHeightsMM[1], 4.5 * (oneLine - 0.9));
    // Fixed: twelve lines do not make it higher.
    EXPECT_DOUBLE_EQ(layout.RowHeightsMM[2], 15);
    EXPECT_GT(layout.RowHeightsMM[3], 1.8 * (oneLine - 0.9));
    EXPECT_DOUBLE_EQ(layout.HeightMM(0, 5), std::accumulate(layout.RowHeightsMM.begin(), layout.RowHeightsMM.end(), 0.0));
}

// The layout walks a row by its runs of equal cells: a wide matrix row of a few marks costs by its marks.
TEST(GridHtmlRenderer, TheLayoutLooksAtEachRunOfEqualCellsOnce)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 5000, 3, QStringLiteral("20mm"));
    document.Tables.push_back(grid);
    auto wraps = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_wrap"), StyleFamily::TableCell);
    wraps->TableCellProperties.emplace().WrapOption = WrapOption::Wrap;
    for (int y = 0; y < 3; ++y) {
        Row row;
        row.Append(OpenDocumentCell(), 1000);
        OpenDocumentCell mark;
        mark.Text = QStringLiteral("X");
        row.Append(mark);
        row.Append(OpenDocumentCell(), 2000);
        // Wrapped cells need room by their columns' widths: each is measured.
        OpenDocumentCell note;
        note.Text = QStringLiteral("ein langer Text, der umbricht");
        note.Style = wraps;
        row.Append(note, 3);
        row.Append(OpenDocumentCell(), 1996);
        grid->WriteRow(0, y, row);
    }
    GridHtmlRenderer renderer(document, QStringLiteral("Arial"));
    const SheetLayout layout = renderer.Layout(*grid);
    EXPECT_EQ(layout.Rows, 3);
    EXPECT_EQ(layout.Columns, 3004);
    EXPECT_GT(layout.RowHeightsMM[0], GridHtmlRenderer::kDefaultRowHeightMM);
    // Five runs a row, in each of the two walks.
    EXPECT_LE(renderer.LayoutLooks(), 3u * 2u * 5u);
}

// A span that crosses a window's edge is cut there: its part in each window keeps its look, its text shows where it
// begins, the rows of every window cover all of its columns; the sheet's own frame comes with the window its corner
// lies in, placed from the window's corner.
TEST(GridHtmlRenderer, SpansAndFramesAtTheWindowsEdges)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    const auto grid = markedSheet(withCellStyles(document), 10, 8);
    grid->WriteCell(3, 2, QStringLiteral("Zone A"), document.FindStyle(QStringLiteral("ce_red")));
    grid->SetCellSpan(3, 2, 3, 4);
    OpenDocumentFrame header;
    header.X = Measurement::Parse(u"26", Unit::MM);
    header.Y = Measurement::Parse(u"1", Unit::MM);
    OpenDocumentParagraph line;
    line.Text = QStringLiteral("Objekt: Halle");
    header.TextBox.emplace().Paragraphs.push_back(line);
    grid->Shapes.emplace().Frames.push_back(header);
    GridHtmlRenderer renderer(document, QStringLiteral("Arial"));
    const SheetLayout layout = renderer.Layout(*grid);

    struct Case
    {
        int r0, r1, c0, c1;
        const char* span; // the span's cell as the window shows it, or "" for none
        bool text;
        bool frame;
    };
    const Case cases[] = {
        {0, 4, 0, 5, "class=\"[^\"]*vk-cut-r vk-cut-b\" colspan=\"2\" rowspan=\"2\"", true, true},
        {3, 8, 5, 10, "class=\"[^\"]*vk-cut-l vk-cut-t\" colspan=\"2\" rowspan=\"2\"", false, false},
        {4, 8, 0, 10, "class=\"[^\"]*vk-cut-t\" colspan=\"4\">", false, false},
        {0, 8, 4, 10, "class=\"[^\"]*vk-cut-l\" colspan=\"3\" rowspan=\"3\"", false, true},
        {0, 2, 0, 10, "", false, true},
    };
    for (const Case& c : cases) {
        QString html;
        std::set<int> used;
        renderer.RenderWindow(*grid, layout, c.r0, c.r1, c.c0, c.c1, html, used);
        const std::string where = std::to_string(c.r0) + "," + std::to_string(c.c0);
        EXPECT_TRUE(windowCells(html, c.c1 - c.c0).even) << where << html.toStdString();
        if (*c.span)
            EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.span)).match(html).hasMatch())
                << where << html.toStdString();
        EXPECT_EQ(html.contains(u"Zone A"_qs), c.text) << where;
        EXPECT_EQ(html.contains(u"Objekt: Halle"_qs), c.frame) << where;
        if (c.frame && c.c0 == 4)
            EXPECT_TRUE(html.contains(u"style=\"left:2mm;top:1mm;"_qs)) << html.toStdString();
    }
    EXPECT_TRUE(renderer.StyleOf({}).contains(u"td.vk-cut-l{border-left-style:hidden}"_qs));
}
