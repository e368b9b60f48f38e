#include "opendocument/AutoGrid.h"
#include "opendocument/GridHtmlRenderer.h"
#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentParagraph.h"
#include "opendocument/OpenDocumentStyle.h"

#include <QRegularExpression>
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
