#include "OdsTestSupport.h"

#include "opendocument/AutoGrid.h"
#include "opendocument/GridWritingCursor.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "utility/Errors.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stop_token>

using namespace vanrik;
using namespace vanrik::opendocument;
using vanrik::opendocument::test::xmlOf;

namespace {

class GridTest : public ::testing::Test
{
protected:
    OpenDocumentSpreadsheet document{QStringLiteral("vanrik")};

    std::shared_ptr<AutoGrid> grid(int columns = 3, int rows = 2)
    {
        auto g = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, columns, rows, QStringLiteral("50mm"));
        document.Tables.push_back(g);
        return g;
    }

    // The rows of a table as written, without the final padding row.
    static QStringList rowsOf(const OpenDocumentTable& table)
    {
        const QString xml = xmlOf([&](OpenDocumentXmlWriter& w) { table.WriteTable(w); });
        QStringList rows;
        static const QRegularExpression kRow(QStringLiteral("<table:table-row table:style-name=\"[^\"]*\">.*?</table:table-row>"));
        for (auto it = kRow.globalMatch(xml); it.hasNext();)
            rows << it.next().captured(0);
        return rows;
    }

    // The cells of one written row, padding cell included.
    static QString cellsOf(const OpenDocumentTable& table, int row)
    {
        QString r = rowsOf(table).value(row);
        r.remove(QRegularExpression(QStringLiteral("^<table:table-row[^>]*>")));
        r.chop(int(QStringLiteral("</table:table-row>").size()));
        return r;
    }
};

} // namespace

TEST_F(GridTest, WritingOutsideGrowsRowsAndColumns)
{
    auto g = grid(3, 2);
    EXPECT_EQ(g->ColumnCount(), 3);
    EXPECT_EQ(g->RowCount(), 2);
    g->WriteCell(5, 3, QStringLiteral("x"));
    EXPECT_EQ(g->ColumnCount(), 6);
    EXPECT_EQ(g->RowCount(), 4);
    for (const Row& r : g->Rows)
        EXPECT_EQ(r.Count(), 6);
    EXPECT_EQ(g->CellAt(5, 3).Text, u"x");
    // Every column of the default width shares one automatic style.
    for (const Column& c : g->Columns)
        EXPECT_EQ(c.StyleName, g->Columns.front().StyleName);
    EXPECT_EQ(document.StyleCount(), 1);
    EXPECT_THROW(g->WriteCell(-1, 0, QStringLiteral("x")), ArgumentError);
}

// A sheet written row by row past its end moves its rows a few times, not once per new row.
TEST_F(GridTest, RowsWrittenOneByOneGrowTheSheetGeometrically)
{
    auto g = grid(3, 2);
    int moves = 0;
    for (int y = 2; y < 5000; ++y) {
        const auto* before = g->Rows.data();
        g->WriteCell(0, y, QStringLiteral("x"));
        moves += g->Rows.data() != before ? 1 : 0;
    }
    EXPECT_EQ(g->RowCount(), 5000);
    EXPECT_LE(moves, 40);
}

TEST_F(GridTest, ContentKindsSetTheirMember)
{
    auto g = grid();
    auto style = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce4"), StyleFamily::TableCell);
    g->WriteCell(0, 0, 2.5, style);
    g->WriteCell(1, 0, std::optional<double>());
    g->WriteCell(2, 0, QUrl(QStringLiteral("sheet://#'Zonen'!A1")));
    g->WriteCell(QStringLiteral("t"), nullptr, 0, 1);
    g->WriteCell(1, 1, CellContent());
    EXPECT_EQ(g->CellAt(0, 0).FloatValue, 2.5);
    EXPECT_EQ(g->CellAt(0, 0).Style, style);
    EXPECT_EQ(g->CellAt(1, 0).Text, u"");
    EXPECT_FALSE(g->CellAt(2, 0).Link.isEmpty());
    EXPECT_EQ(g->CellAt(0, 1).Text, u"t");
    EXPECT_EQ(g->CellAt(1, 1).Text, u"");
    // A later write without style keeps the style.
    g->WriteCell(0, 0, QStringLiteral("a"));
    EXPECT_EQ(g->CellAt(0, 0).Style, style);
}

TEST_F(GridTest, RepeatCountShiftsTheRowAndShrinksPadding)
{
    auto g = grid(3, 1);
    g->WriteCell(0, 0, 4);
    g->WriteCell(1, 0, QStringLiteral("b"));
    EXPECT_EQ(cellsOf(*g, 0),
              u"<table:table-cell table:number-columns-repeated=\"4\" table:style-name=\"ce1\"/>"
              "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\"><text:p>b</text:p></table:table-cell>"
              "<table:table-cell table:style-name=\"ce1\"/>"
              "<table:table-cell table:number-columns-repeated=\"16378\"/>");
}

TEST_F(GridTest, SpansCoverCellsAndRefuseOverlaps)
{
    auto g = grid(4, 3);
    g->SetCellSpan(0, 0, 2, 3);
    EXPECT_TRUE(cellsOf(*g, 0).startsWith(
        u"<table:table-cell table:number-columns-spanned=\"3\" table:number-rows-spanned=\"2\" table:style-name=\"ce1\"/>"
        "<table:covered-table-cell/><table:covered-table-cell/><table:table-cell"));
    EXPECT_TRUE(cellsOf(*g, 1).startsWith(u"<table:covered-table-cell/><table:covered-table-cell/><table:covered-table-cell/>"
                                          "<table:table-cell"));
    try {
        g->SetCellSpan(1, 0, 1, 1);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"The cell is already covered (1, 0)");
    }
}

TEST_F(GridTest, ReplacingASpanAndConflictsInsideTheArea)
{
    auto g = grid(4, 2);
    g->SetCellSpan(0, 0, 1, 2);
    g->SetCellSpan(0, 0, 1, 3);
    EXPECT_EQ(g->CellAt(0, 0).ColumnsSpanned, 3);
    EXPECT_TRUE(g->CellAt(1, 0).Covered);
    EXPECT_TRUE(g->CellAt(2, 0).Covered);
    EXPECT_FALSE(g->CellAt(3, 0).Covered);
    g->SetCellSpan(3, 1, 1, 1);
    g->SetCellSpan(2, 1, 1, 1);
    g->SetCellSpan(3, 0, 2, 1);
    try {
        g->SetCellSpan(2, 1, 1, 2);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"The cell (3,1) is already covered for table Matrix");
    }
    EXPECT_THROW(g->SetCellSpan(3, 0, 1, 2), ArgumentError);
}

TEST_F(GridTest, TemplateRowsAndSpannedInsert)
{
    Row yesNo;
    yesNo.InsertCellsFromTemplateString(nullptr, QStringLiteral(" * | * | ja | nein "));
    ASSERT_EQ(yesNo.Count(), 4);
    EXPECT_TRUE(yesNo[0].Covered);
    EXPECT_TRUE(yesNo[1].Covered);
    EXPECT_EQ(yesNo[2].Text, u"ja");
    EXPECT_EQ(yesNo[3].Text, u"nein");

    Row formatted;
    formatted.InsertCellsFromTemplateString(nullptr, QStringLiteral("{0} || {1} | {{x}} |  | "),
                                            {QStringLiteral("a"), 1.5});
    ASSERT_EQ(formatted.Count(), 4);
    EXPECT_EQ(formatted[0].Text, u"a");
    EXPECT_EQ(formatted[1].Text, u"1.5");
    EXPECT_EQ(formatted[2].Text, u"{x}");
    EXPECT_EQ(formatted[3].Text, u"");
    Row broken;
    EXPECT_THROW(broken.InsertCellsFromTemplateString(nullptr, QStringLiteral("a { b")), FormatError);
    EXPECT_THROW(broken.InsertCellsFromTemplateString(nullptr, QString()), ArgumentNullError);

    OpenDocumentCell wide;
    wide.Text = QStringLiteral("wide");
    wide.ColumnsSpanned = 3;
    OpenDocumentCell next;
    next.Text = QStringLiteral("next");
    Row row({wide, next});
    ASSERT_EQ(row.Count(), 4);
    auto g = grid(3, 1);
    g->WriteRow(2, 5, row);
    EXPECT_EQ(g->CellAt(2, 5).Text, u"wide");
    EXPECT_EQ(g->CellAt(2, 5).ColumnsSpanned, 3);
    EXPECT_TRUE(g->CellAt(3, 5).Covered);
    EXPECT_TRUE(g->CellAt(4, 5).Covered);
    EXPECT_EQ(g->CellAt(5, 5).Text, u"next");
    EXPECT_THROW(g->WriteRow(-1, 0, row), ArgumentError);
}

// A row written into a row not written yet is made whole; written over a row that holds cells of its own, cell
// over cell. Both hold the same cells.
TEST_F(GridTest, ARowWrittenIntoAFreshRowHoldsWhatItHoldsWrittenOverCells)
{
    const auto bold = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce4"), StyleFamily::TableCell);
    OpenDocumentCell plain;
    plain.Text = QStringLiteral("a");
    OpenDocumentCell styled = plain;
    styled.Style = bold;
    OpenDocumentCell empty;
    empty.Style = bold;
    OpenDocumentCell number;
    number.FloatValue = 2.5;
    Row row;
    row.Append(plain, 2);
    row.Append(styled);
    row.Append(empty, 3);
    row.Append(OpenDocumentCell());
    row.Append(number);
    row.Append(empty, 2);

    auto g = grid(12, 2);
    g->WriteRow(0, 0, row);
    // The other row holds a cell of its own where the written row ends.
    g->WriteCell(11, 1, CellContent(QStringLiteral("z")), nullptr);
    g->WriteRow(0, 1, row);
    // Equal neighbours share a run: the two plain cells, the empty ones; the padding comes after the last.
    EXPECT_EQ(g->Rows[0].Runs().size(), 7u);
    EXPECT_EQ(g->Rows[1].Runs().size(), 8u);
    for (int x = 0; x < 12; ++x) {
        const OpenDocumentCell& fresh = g->CellAt(x, 0);
        const OpenDocumentCell& over = g->CellAt(x, 1);
        if (x == 11) {
            EXPECT_EQ(over.Text, u"z");
            continue;
        }
        EXPECT_TRUE(fresh == over) << x;
    }
}

TEST_F(GridTest, CursorsAddTheirOffsets)
{
    auto g = grid(2, 2);
    GridWritingCursor outer(*g, 2, 10);
    outer.WriteCell(1, 1, QStringLiteral("a"));
    EXPECT_EQ(g->CellAt(3, 11).Text, u"a");
    GridWritingCursor inner(outer, 0, 5);
    inner.WriteCell(0, 0, QStringLiteral("b"));
    EXPECT_EQ(g->CellAt(2, 15).Text, u"b");
    auto style = std::make_shared<OpenDocumentStyle>(QStringLiteral("ro2"), StyleFamily::TableRow);
    inner.WriteRowStyle(1, style);
    EXPECT_EQ(g->Rows[16].Style, style);
    Row row;
    row.InsertCellsFromTemplateString(nullptr, QStringLiteral("x|y"));
    inner.WriteRow(1, 2, row);
    EXPECT_EQ(g->CellAt(3, 17).Text, u"x");
    EXPECT_EQ(g->CellAt(4, 17).Text, u"y");
}

TEST_F(GridTest, WriteColumnNeedsTheColumnAndWriteCellAddsIt)
{
    auto g = grid(2, 1);
    EXPECT_THROW(g->WriteColumn(2, 0, {QStringLiteral("a")}), ArgumentError);
    g->WriteCell(2, 0, QStringLiteral("a"));
    EXPECT_EQ(g->WriteColumns(1, 1, {{QStringLiteral("b"), 2.0}, {QStringLiteral("c")}}), 2);
    EXPECT_EQ(g->CellAt(1, 2).FloatValue, 2.0);
    EXPECT_EQ(g->CellAt(2, 1).Text, u"c");
}

TEST_F(GridTest, ColumnWidthsAndStyleChecks)
{
    auto g = grid(1, 1);
    g->SetColumnsWidth(0, {QStringLiteral("20mm"), QStringLiteral("50mm"), QStringLiteral("5cm")});
    EXPECT_EQ(g->ColumnCount(), 3);
    const auto first = document.GetStyleByName(*g->Columns[0].StyleName);
    EXPECT_EQ(first->TableColumnProperties->ColumnWidth->ToString(), u"20mm");
    EXPECT_NE(g->Columns[0].StyleName, g->Columns[1].StyleName);
    // 50mm is the grid's own default width; 5cm is as long but another unit, so another style.
    EXPECT_EQ(*g->Columns[1].StyleName, u"auto_col_0");
    EXPECT_NE(g->Columns[2].StyleName, g->Columns[1].StyleName);
    EXPECT_THROW(g->SetColumnsWidth(0, {QStringLiteral("20")}), FormatError);

    document.AddStyle(QStringLiteral("ce4"), std::make_shared<OpenDocumentStyle>(QStringLiteral("ce4"), StyleFamily::TableCell));
    try {
        g->SetColumnsStyle(0, {QStringLiteral("ce4")});
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"The style ce4 is a TableCell style, but a TableColumn style is required here");
    }
    try {
        g->SetColumnsStyle(0, {QStringLiteral("co9")});
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"The required style co9 was not found for table Matrix");
    }
    EXPECT_THROW(g->SetColumnsStyle(7, {QStringLiteral("auto_col_0")}), ArgumentOutOfRangeError);
    g->SetColumnsStyle(1, {QStringLiteral("auto_col_0")});
}

TEST_F(GridTest, CellXmlByContent)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto g = grid(1, 1);
    const auto cellXml = [&](const OpenDocumentCell& cell) {
        return xmlOf([&](OpenDocumentXmlWriter& w) { cell.WriteTo(w); });
    };
    OpenDocumentCell number;
    number.FloatValue = 1.5;
    EXPECT_EQ(cellXml(number), u"<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" "
                               "office:value=\"1.5\"><text:p>1,5</text:p></table:table-cell>");
    number.Text = QStringLiteral("Text");
    EXPECT_EQ(cellXml(number), u"<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\">"
                               "<text:p>Text</text:p></table:table-cell>");
    OpenDocumentCell blanks;
    blanks.Text = QStringLiteral("A  B   ");
    EXPECT_EQ(cellXml(blanks), u"<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\">"
                               "<text:p>A <text:s text:c=\"1\"/>B </text:p></table:table-cell>");
    OpenDocumentCell link;
    link.Link = QUrl(QStringLiteral("sheet://#'Zone 1'!A1"));
    EXPECT_EQ(cellXml(link), u"<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\"><text:p>"
                             "<text:a xlink:href=\"#'Zone 1'!A1\" xlink:type=\"simple\">#'Zone 1'!A1</text:a>"
                             "</text:p></table:table-cell>");
    link.Link = QUrl(QStringLiteral("https://example.org/a/"));
    EXPECT_TRUE(cellXml(link).contains(u">https:&#47;") || cellXml(link).contains(u">https://example.org/a</text:a>"))
        << cellXml(link).toStdString();
    OpenDocumentCell formula;
    formula.Formula = QStringLiteral("of:=1+1");
    EXPECT_EQ(cellXml(formula), u"<table:table-cell table:style-name=\"ce1\" table:formula=\"of:=1+1\"/>");
    formula.FloatValue = 2;
    EXPECT_EQ(cellXml(formula), u"<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" "
                                "table:formula=\"of:=1+1\" office:value=\"2\"><text:p>2</text:p></table:table-cell>");
    OpenDocumentCell framed;
    framed.Frame = std::make_shared<OpenDocumentFrame>();
    framed.Frame->Name = QStringLiteral("logo");
    EXPECT_TRUE(cellXml(framed).contains(u"<draw:frame draw:name=\"logo\"/>") ||
                cellXml(framed).contains(u"draw:name=\"logo\""));
    framed.Text = QStringLiteral("t");
    EXPECT_FALSE(cellXml(framed).contains(u"draw:frame"));
    OpenDocumentCell styled;
    styled.Style = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce4"), StyleFamily::TableCell);
    EXPECT_EQ(cellXml(styled), u"<table:table-cell table:style-name=\"ce4\"/>");
    QLocale::setDefault(QLocale::c());
}

TEST_F(GridTest, LineFeedsByEmptyLineHandling)
{
    const auto paragraphs = [](const QString& text, EmptyLineHandling mode) {
        OpenDocumentCell cell;
        cell.Text = text;
        cell.EmptyLines = mode;
        const QString xml = xmlOf([&](OpenDocumentXmlWriter& w) { cell.WriteTo(w); });
        QStringList out;
        static const QRegularExpression kP(QStringLiteral("<text:p>(.*?)</text:p>|<text:p/>"));
        for (auto it = kP.globalMatch(xml); it.hasNext();)
            out << it.next().captured(1);
        return out;
    };
    EXPECT_EQ(paragraphs(QStringLiteral("x\n\ny"), EmptyLineHandling::Collapse), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(paragraphs(QStringLiteral("x\n\ny"), EmptyLineHandling::Preserve), (QStringList{QStringLiteral("x"), QStringLiteral(""), QStringLiteral("y")}));
    EXPECT_EQ(paragraphs(QStringLiteral("\n x \n"), EmptyLineHandling::TrimEnds), (QStringList{QStringLiteral(" x ")}));
    EXPECT_EQ(paragraphs(QStringLiteral(" \na\n\nb\n  "), EmptyLineHandling::TrimEnds),
              (QStringList{QStringLiteral("a"), QStringLiteral(""), QStringLiteral("b")}));
    // Lines ended the way other systems end them.
    EXPECT_EQ(paragraphs(QStringLiteral("line1\rline2"), EmptyLineHandling::Preserve),
              (QStringList{QStringLiteral("line1"), QStringLiteral("line2")}));
    EXPECT_EQ(paragraphs(QStringLiteral("a\r\nb\r\n\r\nc"), EmptyLineHandling::Preserve),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(""), QStringLiteral("c")}));
    EXPECT_EQ(paragraphs(QStringLiteral("a\r\rb"), EmptyLineHandling::Collapse),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(GridTest, RowsWithoutStyleWriteRo1)
{
    auto g = grid(1, 1);
    EXPECT_TRUE(rowsOf(*g).value(0).startsWith(u"<table:table-row table:style-name=\"ro1\">"));
    EXPECT_THROW(g->WriteRowStyle(-1, nullptr), ArgumentError);
}

// A build no one waits for any more ends at the next row or cell it writes: the rows written after the stop are none.
TEST_F(GridTest, AStoppedDocumentTakesNoFurtherRows)
{
    std::stop_source stop;
    document.Stop = stop.get_token();
    auto g = grid(3, 0);
    Row row;
    for (const char* text : {"a", "b"}) {
        OpenDocumentCell cell;
        cell.Text = QString::fromLatin1(text);
        row.InsertCell(cell);
    }
    int written = 0;
    int refused = 0;
    for (int y = 0; y < 10; ++y) {
        if (y == 4)
            stop.request_stop();
        try {
            g->WriteRow(0, y, row);
            ++written;
        } catch (const OperationCanceledError&) {
            ++refused;
        }
    }
    EXPECT_EQ(written, 4);
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_THROW(g->WriteCell(0, 0, QStringLiteral("x")), OperationCanceledError);
    EXPECT_THROW(g->WriteRowStyle(9, nullptr), OperationCanceledError);
    EXPECT_THROW(g->WriteRows(0, 9, {Row()}), OperationCanceledError);
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->CellAt(0, 0).Text, u"a");
}

// Empty cells side by side that name the same style are written as one element; cells with content, covered
// cells and spans are written one by one.
TEST_F(GridTest, EmptyCellsOfOneStyleAreWrittenAsOneElement)
{
    const auto a = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_X"), StyleFamily::TableCell);
    const auto ce1 = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"), StyleFamily::TableCell);
    OpenDocumentCell empty;
    empty.Style = a;
    OpenDocumentCell emptyText = empty;
    emptyText.Text = QStringLiteral("");
    OpenDocumentCell mark = empty;
    mark.Text = QStringLiteral("X");
    OpenDocumentCell four = empty;
    four.ColumnsRepeated = 4;
    OpenDocumentCell named;
    named.Style = ce1;
    OpenDocumentCell covered;
    covered.Covered = true;
    struct Case
    {
        std::vector<OpenDocumentCell> cells;
        QString written;
    };
    const Case cases[] = {
        {{empty, emptyText, empty, mark, empty},
         QStringLiteral("<table:table-cell table:number-columns-repeated=\"3\" table:style-name=\"ce_X\"/>"
         "<table:table-cell table:style-name=\"ce_X\" office:value-type=\"string\"><text:p>X</text:p></table:table-cell>"
         "<table:table-cell table:style-name=\"ce_X\"/>"
         "<table:table-cell table:number-columns-repeated=\"16379\"/>")},
        // A cell standing for four columns joins its neighbours; no style and the style "ce1" write the same.
        {{four, empty, OpenDocumentCell(), named},
         QStringLiteral("<table:table-cell table:number-columns-repeated=\"5\" table:style-name=\"ce_X\"/>"
         "<table:table-cell table:number-columns-repeated=\"2\" table:style-name=\"ce1\"/>"
         "<table:table-cell table:number-columns-repeated=\"16377\"/>")},
        {{covered, covered, empty},
         QStringLiteral("<table:covered-table-cell/><table:covered-table-cell/><table:table-cell table:style-name=\"ce_X\"/>"
         "<table:table-cell table:number-columns-repeated=\"16381\"/>")},
    };
    for (const Case& c : cases) {
        OpenDocumentTable table(QStringLiteral("T"));
        table.Rows.emplace_back(c.cells);
        EXPECT_EQ(cellsOf(table, 0), c.written);
    }
}

// A sheet of empty styled cells, written row by row as the matrix exporters write it (a template row of a cell per
// column, with a few marks), stores a few cells per row, not one per column.
TEST_F(GridTest, ASheetOfEmptyStyledCellsStoresRunsPerRow)
{
    constexpr int kColumns = 2000;
    constexpr int kRows = 300;
    auto g = grid(kColumns, kRows);
    const auto plain = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_X"), StyleFamily::TableCell);
    const auto blue = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce_X_blue"), StyleFamily::TableCell);
    for (int y = 0; y < kRows; ++y) {
        Row row;
        for (int x = 0; x < kColumns; ++x) {
            OpenDocumentCell cell;
            cell.Text = x == (y * 7) % kColumns ? QStringLiteral("X") : QString();
            cell.Style = x >= 1000 && x < 1500 ? blue : plain;
            row.InsertCell(cell);
        }
        g->WriteRow(0, y, row);
    }
    // Cell by cell with the same style, a row stays one run.
    for (int x = 0; x < kColumns; ++x)
        g->WriteCell(x, kRows, CellContent(), plain);
    qsizetype stored = 0;
    for (const Row& r : g->Rows)
        stored += r.StoredCells();
    EXPECT_EQ(g->Rows[std::size_t(kRows)].StoredCells(), 1);
    // The plain block, the blue block, the plain block, and the mark splitting one of them in two.
    EXPECT_LE(stored, qsizetype(kRows) * 5 + 1);
    EXPECT_EQ(g->CellAt(7, 1).Text, u"X");
    EXPECT_EQ(std::as_const(*g).CellAt(1200, 2).Style, blue);
}

TEST_F(GridTest, ASpanThatMeetsAnotherCoversTheCellsBeforeIt)
{
    auto g = grid(3, 3);
    g->SetCellSpan(1, 1, 2, 1);
    try {
        g->SetCellSpan(0, 0, 2, 2);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"The cell (1,1) is already covered for table Matrix");
    }
    // Column by column: (0, 1), then (1, 0), until (1, 1).
    EXPECT_TRUE(g->CellAt(0, 1).Covered);
    EXPECT_TRUE(g->CellAt(1, 0).Covered);
    EXPECT_FALSE(g->CellAt(0, 0).Covered);
    EXPECT_EQ(g->CellAt(0, 0).ColumnsSpanned, 1);
    EXPECT_EQ(g->CellAt(1, 1).RowsSpanned, 2);
    EXPECT_FALSE(g->CellAt(2, 0).Covered);
}
