#include "opendocument/AutoGrid.h"
#include "opendocument/GridHtmlRenderer.h"
#include "opendocument/OpenDocumentFrame.h"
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
        const QRegularExpression rule(QStringLiteral("\\.vk-grid \\.") + name + QStringLiteral("\\{([^}]*)\\}"));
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
    EXPECT_TRUE(html.contains(u".vk-grid ."_qs + rowClass + u"{height:15mm;}"_qs)) << html.toStdString();

    EXPECT_TRUE(html.contains(u"<img class=\"vk-picture\" alt=\"\" style=\"width:10mm;height:5mm;\" src=\"data:image/png;base64,"_qs +
                              QString::fromLatin1(kPixel.toBase64()) + u"\">"_qs))
        << html.toStdString();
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
