#include "opendocument/GridHtmlRenderer.h"

#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentParagraph.h"
#include "opendocument/OpenDocumentShapes.h"
#include "opendocument/OpenDocumentStyle.h"
#include "utility/DotNetFormat.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace vanrik::opendocument {

namespace {

QString millimetres(const Measurement& m)
{
    try {
        return DotNetFormat::formatDouble(m.ConvertToMM().ToDouble()) + QStringLiteral("mm");
    } catch (const std::exception&) {
        // Pixels and em have no fixed length; they stay as they are.
        return m.ToString();
    }
}

QString cssLineStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::None: return QStringLiteral("none");
    case LineStyle::Dotted: return QStringLiteral("dotted");
    case LineStyle::Dash:
    case LineStyle::LongDash:
    case LineStyle::DotDash:
    case LineStyle::DotDotDash: return QStringLiteral("dashed");
    case LineStyle::Solid:
    case LineStyle::Wave: break;
    }
    return QStringLiteral("solid");
}

QString border(const CompoundLine& line)
{
    return line.Width().ToString() + QLatin1Char(' ') + cssLineStyle(line.Style()) + QLatin1Char(' ') +
           line.Color().ToString();
}

void declare(QString& out, const char* name, const QString& value)
{
    out += QLatin1String(name);
    out += QLatin1Char(':');
    out += value;
    out += QLatin1Char(';');
}

QString mimeTypeOf(const QString& path, const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xFF\xD8"))
        return QStringLiteral("image/jpeg");
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return QStringLiteral("image/svg+xml");
    return QStringLiteral("application/octet-stream");
}

QString attributeEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The horizontal padding of a cell, as the style sheet below gives it.
constexpr double kCellPaddingMM = 0.6;

} // namespace

GridHtmlRenderer::GridHtmlRenderer(const OpenDocument& document, QString fontName, QString classPrefix)
    : m_document(document), m_fontName(std::move(fontName)), m_classPrefix(std::move(classPrefix))
{
}

QString GridHtmlRenderer::Render(const OpenDocumentSpreadsheet& document, const QString& fontName)
{
    GridHtmlRenderer renderer(document, fontName);
    return renderer.Render(document.Tables);
}

QString GridHtmlRenderer::StyleDeclarations(const OpenDocumentStyle& style)
{
    QString css;
    if (const auto& cell = style.TableCellProperties) {
        if (cell->BackgroundColor)
            declare(css, "background-color", cell->BackgroundColor->ToString());
        if (cell->Border)
            declare(css, "border", border(*cell->Border));
        if (cell->BorderTop)
            declare(css, "border-top", border(*cell->BorderTop));
        if (cell->BorderRight)
            declare(css, "border-right", border(*cell->BorderRight));
        if (cell->BorderBottom)
            declare(css, "border-bottom", border(*cell->BorderBottom));
        if (cell->BorderLeft)
            declare(css, "border-left", border(*cell->BorderLeft));
        if (cell->Padding)
            declare(css, "padding", *cell->Padding);
        if (cell->VerticalAlign) {
            switch (*cell->VerticalAlign) {
            case VerticalAlign::Top: declare(css, "vertical-align", QStringLiteral("top")); break;
            case VerticalAlign::Middle: declare(css, "vertical-align", QStringLiteral("middle")); break;
            case VerticalAlign::Bottom: declare(css, "vertical-align", QStringLiteral("bottom")); break;
            case VerticalAlign::Automatic: break;
            }
        }
        if (cell->WrapOption)
            declare(css, "white-space",
                    *cell->WrapOption == WrapOption::Wrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"));
    }
    if (const auto& text = style.TextProperties) {
        if (text->Color)
            declare(css, "color", text->Color->ToString());
        if (text->FontWeight)
            declare(css, "font-weight",
                    *text->FontWeight == FontWeight::Normal ? QStringLiteral("normal")
                    : *text->FontWeight == FontWeight::Bold ? QStringLiteral("bold")
                                                             : GetStringValue(*text->FontWeight));
        if (text->FontStyle)
            declare(css, "font-style", GetStringValue(*text->FontStyle));
        if (text->FontSize)
            declare(css, "font-size", text->FontSize->ToString());
        const NText& family = text->FontFamily ? text->FontFamily : text->FontName;
        if (family && !family->isEmpty())
            declare(css, "font-family", QLatin1Char('\'') + QString(*family).remove(QLatin1Char('\'')) +
                                            QStringLiteral("',sans-serif"));
        if (text->TextUnderlineStyle && *text->TextUnderlineStyle != LineStyle::None)
            declare(css, "text-decoration", QStringLiteral("underline"));
        if (text->BackgroundColor)
            declare(css, "background-color", text->BackgroundColor->ToString());
    }
    if (const auto& paragraph = style.ParagraphProperties) {
        if (paragraph->TextAlign) {
            switch (*paragraph->TextAlign) {
            case TextAlign::Start:
            case TextAlign::Left: declare(css, "text-align", QStringLiteral("left")); break;
            case TextAlign::End:
            case TextAlign::Right: declare(css, "text-align", QStringLiteral("right")); break;
            case TextAlign::Center: declare(css, "text-align", QStringLiteral("center")); break;
            case TextAlign::Justify: declare(css, "text-align", QStringLiteral("justify")); break;
            }
        }
        if (paragraph->MarginLeft)
            declare(css, "padding-left", millimetres(*paragraph->MarginLeft));
    }
    if (const auto& graphic = style.GraphicProperties) {
        if (graphic->Fill == FillValue::Solid && graphic->FillColor)
            declare(css, "background-color", graphic->FillColor->ToString());
        if (graphic->Stroke != StrokeValue::None && graphic->StrokeWidth)
            declare(css, "border",
                    millimetres(*graphic->StrokeWidth) + QLatin1Char(' ') +
                        (graphic->Stroke == StrokeValue::Dash ? QStringLiteral("dashed") : QStringLiteral("solid")) +
                        QLatin1Char(' ') +
                        (graphic->StrokeColor ? graphic->StrokeColor->ToString() : QStringLiteral("#000000")));
        if (graphic->PaddingTop)
            declare(css, "padding-top", millimetres(*graphic->PaddingTop));
        if (graphic->PaddingRight)
            declare(css, "padding-right", millimetres(*graphic->PaddingRight));
        if (graphic->PaddingBottom)
            declare(css, "padding-bottom", millimetres(*graphic->PaddingBottom));
        if (graphic->PaddingLeft)
            declare(css, "padding-left", millimetres(*graphic->PaddingLeft));
    }
    if (const auto& row = style.TableRowProperties) {
        if (row->RowHeight)
            declare(css, "height", millimetres(*row->RowHeight));
        else if (row->MinRowHeight)
            declare(css, "height", millimetres(*row->MinRowHeight));
        if (row->BackgroundColor)
            declare(css, "background-color", row->BackgroundColor->ToString());
    }
    return css;
}

int GridHtmlRenderer::TurnOf(const OpenDocumentStyle* style, int depth) const
{
    if (!style || depth > 16)
        return 0;
    if (style->TableCellProperties && style->TableCellProperties->RotationAngle) {
        const QString angle = style->TableCellProperties->RotationAngle->trimmed();
        if (angle == u"90" || angle == u"90deg")
            return 90;
        if (angle == u"270" || angle == u"270deg")
            return 270;
        return 0;
    }
    if (style->ParentStyleName && !style->ParentStyleName->isEmpty())
        return TurnOf(m_document.FindStyle(*style->ParentStyleName).get(), depth + 1);
    return 0;
}

bool GridHtmlRenderer::SpillsRight(const OpenDocumentStyle* style, int depth) const
{
    if (!style || depth > 16)
        return true;
    if (style->TableCellProperties) {
        const auto& cell = *style->TableCellProperties;
        if (cell.WrapOption && *cell.WrapOption == WrapOption::Wrap)
            return false;
        if (cell.RotationAngle && TurnOf(style) != 0)
            return false;
    }
    if (style->ParagraphProperties && style->ParagraphProperties->TextAlign) {
        const TextAlign align = *style->ParagraphProperties->TextAlign;
        return align == TextAlign::Start || align == TextAlign::Left;
    }
    if (style->ParentStyleName && !style->ParentStyleName->isEmpty())
        return SpillsRight(m_document.FindStyle(*style->ParentStyleName).get(), depth + 1);
    return true;
}

const QString& GridHtmlRenderer::ClassesOf(const OpenDocumentStyle* style)
{
    static const QString kNone;
    if (!style)
        return kNone;
    if (const auto it = m_classes.find(style); it != m_classes.end())
        return it->second;
    // Reserve the entry first: a style that names itself as its parent ends the walk.
    m_classes.emplace(style, QString());
    QString classes;
    std::vector<int> numbers;
    if (style->ParentStyleName && !style->ParentStyleName->isEmpty())
        if (const auto parent = m_document.FindStyle(*style->ParentStyleName); parent && parent.get() != style) {
            classes = ClassesOf(parent.get());
            if (const auto it = m_classNumbers.find(parent.get()); it != m_classNumbers.end())
                numbers = it->second;
        }
    const int number = m_nextClass++;
    const QString name = m_classPrefix + QStringLiteral("s%1").arg(number);
    const QString declarations = StyleDeclarations(*style);
    if (!declarations.isEmpty()) {
        const QString rule = QStringLiteral(".vk-sheet .") + name + QLatin1Char('{') + declarations + QStringLiteral("}\n");
        m_css += rule;
        m_rules.emplace(number, rule);
        numbers.push_back(number);
        classes = classes.isEmpty() ? name : classes + QLatin1Char(' ') + name;
    }
    m_classNumbers[style] = std::move(numbers);
    return m_classes[style] = classes;
}

QString GridHtmlRenderer::PictureAddress(const QString& packagePath) const
{
    for (const auto& [path, bytes] : m_document.Images())
        if (path == packagePath)
            return QStringLiteral("data:") + mimeTypeOf(path, bytes) + QStringLiteral(";base64,") +
                   QString::fromLatin1(bytes.toBase64());
    return {};
}

namespace {

// A frame's offset, moved by the corner of the window it is shown in.
QString offset(const std::optional<Measurement>& at, double shiftMM)
{
    if (shiftMM == 0)
        return at ? millimetres(*at) : QStringLiteral("0");
    double mm = 0;
    try {
        mm = at ? at->ConvertToMM().ToDouble() : 0.0;
    } catch (const std::exception&) {
        return at ? millimetres(*at) : QStringLiteral("0");
    }
    return DotNetFormat::formatDouble(std::round((mm + shiftMM) * 1000) / 1000) + QStringLiteral("mm");
}

} // namespace

void GridHtmlRenderer::RenderTextFrame(const OpenDocumentFrame& frame, QString& out, double dxMM, double dyMM)
{
    // A text frame lies where the spreadsheet puts it: at its offset from its anchor (the cell it is in, or the
    // sheet), whatever the cells around it hold.
    QString style;
    declare(style, "left", offset(frame.X, dxMM));
    declare(style, "top", offset(frame.Y, dyMM));
    if (frame.Width)
        declare(style, "width", millimetres(*frame.Width));
    if (frame.Height)
        declare(style, "min-height", millimetres(*frame.Height));
    declare(style, "z-index", QString::number(std::max(0, frame.ZIndex.value_or(0)) + 1));
    QString classes = QStringLiteral("vk-frame");
    if (frame.StyleName)
        if (const QString& own = ClassesOf(m_document.FindStyle(*frame.StyleName).get()); !own.isEmpty())
            classes += QLatin1Char(' ') + own;
    out += QStringLiteral("<div class=\"") + classes + QStringLiteral("\" style=\"") + style + QStringLiteral("\">");
    for (const OpenDocumentParagraph& paragraph : frame.TextBox->Paragraphs) {
        const QString& own =
            paragraph.StyleName ? ClassesOf(m_document.FindStyle(*paragraph.StyleName).get()) : QString();
        out += own.isEmpty() ? QStringLiteral("<p>") : QStringLiteral("<p class=\"") + own + QStringLiteral("\">");
        out += paragraph.Text.toHtmlEscaped();
        out += QStringLiteral("</p>");
    }
    out += QStringLiteral("</div>");
}

void GridHtmlRenderer::RenderFrame(const OpenDocumentFrame& frame, bool anchored, QString& out, double dxMM,
                                   double dyMM)
{
    if (frame.TextBox) {
        RenderTextFrame(frame, out, dxMM, dyMM);
        return;
    }
    if (!frame.Image || !frame.Image->Href)
        return;
    const QString address = PictureAddress(*frame.Image->Href);
    if (address.isEmpty())
        return;
    QString style;
    if (anchored) {
        declare(style, "position", QStringLiteral("absolute"));
        if (frame.X || dxMM != 0)
            declare(style, "left", offset(frame.X, dxMM));
        if (frame.Y || dyMM != 0)
            declare(style, "top", offset(frame.Y, dyMM));
    }
    if (frame.Width)
        declare(style, "width", millimetres(*frame.Width));
    if (frame.Height)
        declare(style, "height", millimetres(*frame.Height));
    out += QStringLiteral("<img class=\"vk-picture\" alt=\"\" style=\"") + style + QStringLiteral("\" src=\"") +
           address + QStringLiteral("\">");
}

void GridHtmlRenderer::RenderTable(const OpenDocumentTable& table, QString& out)
{
    out += QStringLiteral("<section class=\"vk-sheet\" data-name=\"") +
           attributeEscaped(table.Name().value_or(QString())) + QStringLiteral("\">");
    if (table.Shapes)
        for (const OpenDocumentFrame& frame : table.Shapes->Frames)
            RenderFrame(frame, true, out);

    // The grid pads every row to its full width; the columns after the last used one are left out, so that the
    // table is as wide as what it shows.
    int usedColumns = 0;
    for (const Row& row : table.Rows) {
        int x = 0;
        for (const OpenDocumentCell& cell : row) {
            const int repeated = std::max(1, cell.ColumnsRepeated);
            const bool used = !cell.Covered && (cell.Text || cell.FloatValue || cell.Frame || cell.Style ||
                                                cell.ColumnsSpanned > 1);
            if (used)
                usedColumns = std::max(usedColumns, x + std::max(repeated, cell.ColumnsSpanned));
            x += repeated;
        }
    }

    // Column widths: the table is as wide as its columns, so the page can report its size.
    QString columns;
    double totalWidth = 0;
    bool widthsKnown = true;
    // The width of every shown column, negative where it is not known.
    std::vector<double> widthsMM;
    int columnIndex = 0;
    for (const Column& column : table.Columns) {
        if (columnIndex >= usedColumns)
            break;
        const int repeated = std::min(std::max(1, OpenDocumentTable::ParseNumberColumnsRepeated(column)),
                                      usedColumns - columnIndex);
        columnIndex += repeated;
        if (column.Visibility != Visibility::Visible) {
            widthsMM.insert(widthsMM.end(), std::size_t(repeated), 0.0);
            continue;
        }
        QString width;
        double mmWidth = -1;
        if (column.StyleName)
            if (const auto style = m_document.FindStyle(*column.StyleName);
                style && style->TableColumnProperties && style->TableColumnProperties->ColumnWidth) {
                try {
                    const double mm = style->TableColumnProperties->ColumnWidth->ConvertToMM().ToDouble();
                    width = DotNetFormat::formatDouble(mm) + QStringLiteral("mm");
                    mmWidth = mm;
                    totalWidth += mm * repeated;
                } catch (const std::exception&) {
                    widthsKnown = false;
                }
            }
        if (width.isEmpty())
            widthsKnown = false;
        for (int i = 0; i < repeated; ++i)
            widthsMM.push_back(mmWidth);
        for (int i = 0; i < repeated; ++i)
            columns += width.isEmpty() ? QStringLiteral("<col>")
                                       : QStringLiteral("<col style=\"width:") + width + QStringLiteral("\">");
    }
    out += QStringLiteral("<table class=\"vk-grid\"");
    if (widthsKnown && totalWidth > 0)
        out += QStringLiteral(" style=\"width:") + DotNetFormat::formatDouble(totalWidth) + QStringLiteral("mm\"");
    out += QStringLiteral("><colgroup>") + columns + QStringLiteral("</colgroup><tbody>");

    for (const Row& row : table.Rows) {
        const QString& rowClasses = ClassesOf(row.Style.get());
        out += rowClasses.isEmpty() ? QStringLiteral("<tr>")
                                    : QStringLiteral("<tr class=\"") + rowClasses + QStringLiteral("\">");
        int x = 0;
        const auto isEmpty = [](const OpenDocumentCell& c) { return !c.Covered && !c.Text && !c.FloatValue && !c.Frame; };
        for (auto it = row.begin(); it != row.end(); ++it) {
            const OpenDocumentCell& cell = *it;
            const int at = x;
            x += std::max(1, cell.ColumnsRepeated);
            if (cell.Covered || at >= usedColumns)
                continue;
            QString open = QStringLiteral("<td");
            QString classes = ClassesOf(cell.Style.get());
            // The cell is the anchor of its text frame, which may reach out of it.
            if (cell.Frame && cell.Frame->TextBox)
                classes = classes.isEmpty() ? QStringLiteral("vk-anchor") : classes + QStringLiteral(" vk-anchor");
            // A line longer than its cell runs on over the empty cells after it, as the spreadsheet shows it, and
            // ends where the next filled cell begins.
            QString spillWidth;
            if (cell.Text && !cell.Text->contains(u'\n') && cell.ColumnsRepeated <= 1 && cell.ColumnsSpanned <= 1
                && SpillsRight(cell.Style.get())) {
                int free = 0;
                auto next = std::next(it);
                for (; next != row.end() && isEmpty(*next); ++next)
                    free += std::max(1, next->ColumnsRepeated);
                // A row written short ends in empty columns.
                if (next == row.end())
                    free = usedColumns - 1 - at;
                const int last = std::min(at + free, usedColumns - 1);
                double mm = 0;
                for (int c = at; c <= last && mm >= 0; ++c)
                    mm = c < int(widthsMM.size()) && widthsMM[std::size_t(c)] >= 0 ? mm + widthsMM[std::size_t(c)] : -1;
                // Less the cell's own padding on both sides.
                mm -= 2 * kCellPaddingMM;
                if (last > at && mm > 0)
                    spillWidth = DotNetFormat::formatDouble(mm) + QStringLiteral("mm");
            }
            if (!spillWidth.isEmpty())
                classes = classes.isEmpty() ? QStringLiteral("vk-spills") : classes + QStringLiteral(" vk-spills");
            if (!classes.isEmpty())
                open += QStringLiteral(" class=\"") + classes + QLatin1Char('"');
            if (cell.ColumnsSpanned > 1)
                open += QStringLiteral(" colspan=\"") + QString::number(cell.ColumnsSpanned) + QLatin1Char('"');
            if (cell.RowsSpanned > 1)
                open += QStringLiteral(" rowspan=\"") + QString::number(cell.RowsSpanned) + QLatin1Char('"');
            open += QLatin1Char('>');

            QString content;
            if (cell.Text) {
                const QStringList lines =
                    cell.HasLineBreak() ? cell.SplitContentLines() : QStringList{*cell.Text};
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i > 0)
                        content += QStringLiteral("<br>");
                    content += lines[i].toHtmlEscaped();
                }
            } else if (cell.FloatValue) {
                content = DotNetFormat::formatDouble(*cell.FloatValue);
            }
            if (!spillWidth.isEmpty())
                content = QStringLiteral("<span class=\"vk-spill\" style=\"max-width:") + spillWidth +
                          QStringLiteral("\">") + content + QStringLiteral("</span>");
            if (cell.Frame)
                RenderFrame(*cell.Frame, false, content);
            // Table cells do not turn their writing; a box inside them does.
            if (const int turn = TurnOf(cell.Style.get()); turn != 0 && !content.isEmpty())
                content = QStringLiteral("<span class=\"vk-turn") + QString::number(turn) + QStringLiteral("\">") +
                          content + QStringLiteral("</span>");
            const int repeated = std::min(std::max(1, cell.ColumnsRepeated), usedColumns - at);
            for (int i = 0; i < repeated; ++i) {
                out += open;
                out += content;
                out += QStringLiteral("</td>");
            }
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</tbody></table></section>");
}

QString GridHtmlRenderer::Render(const std::vector<std::shared_ptr<OpenDocumentTable>>& tables)
{
    QString body;
    for (const auto& table : tables)
        if (table)
            RenderTable(*table, body);
    return QStringLiteral("<style>") + Style() + QStringLiteral("</style>") + body;
}

QString GridHtmlRenderer::Style() const
{
    return BaseStyle(m_fontName) + m_css;
}

QString GridHtmlRenderer::BaseStyle(const QString& fontName)
{
    QString font = fontName;
    font.remove(QLatin1Char('\''));
    const QString base =
        QStringLiteral(".vk-sheet{position:relative;margin:0 0 8mm 0}"
                       ".vk-grid{border-collapse:collapse;table-layout:fixed;font-size:10pt;font-family:'") +
        font +
        QStringLiteral("',sans-serif}.vk-grid td{overflow:hidden;padding:0.3mm 0.6mm;white-space:pre;"
                       "vertical-align:bottom}.vk-grid .vk-picture{display:block}"
                       ".vk-grid td.vk-anchor{position:relative;overflow:visible}"
                       ".vk-sheet .vk-frame{position:absolute;box-sizing:border-box;white-space:pre-wrap;"
                       "vertical-align:top;text-align:left}.vk-sheet .vk-frame p{margin:0}"
                       ".vk-grid td.vk-spills{overflow:visible}.vk-grid .vk-spill{position:relative;display:inline-block;"
                       "overflow:hidden;vertical-align:bottom}"
                       ".vk-grid .vk-turn90,.vk-grid .vk-turn270{display:inline-block;writing-mode:vertical-rl}"
                       ".vk-grid .vk-turn90{transform:rotate(180deg)}"
                       // A window's rows keep the heights its neighbours have: what does not fit is cut.
                       ".vk-window{position:absolute;overflow:visible}.vk-window .vk-grid{line-height:1.2}"
                       ".vk-window .vk-clip{overflow:hidden}.vk-window .vk-turn90,.vk-window .vk-turn270"
                       "{overflow:hidden}"
                       ".vk-grid td.vk-cut-l{border-left-style:hidden}.vk-grid td.vk-cut-r{border-right-style:hidden}"
                       ".vk-grid td.vk-cut-t{border-top-style:hidden}.vk-grid td.vk-cut-b{border-bottom-style:hidden}"
                       "\n");
    return base;
}

// ---- Windows of a sheet ----

namespace {

constexpr double kMMPerPoint = 25.4 / 72;
// The line height the windows' style sheet gives, in font sizes.
constexpr double kLineHeight = 1.2;
// What a cell adds to its content: the padding above and below and room for a border.
constexpr double kCellFrameMM = 0.6 + 0.3;
// How far the start of a span is looked for, in rows or cells, from a covered cell at a window's edge.
constexpr int kSpanLookBack = 512;
// A character's mean width, in font sizes.
constexpr double kCharWidth = 0.55;

double toMM(const Measurement& m, double fallback)
{
    try {
        return m.ConvertToMM().ToDouble();
    } catch (const std::exception&) {
        return fallback;
    }
}

QString mm(double value)
{
    return DotNetFormat::formatDouble(std::round(value * 1000) / 1000) + QStringLiteral("mm");
}

bool hasContent(const OpenDocumentCell& cell)
{
    return !cell.Covered && (cell.Text || cell.FloatValue || cell.Frame);
}

// The index of the cell at column `x` of row `y`, -1 past the row's end.
qsizetype cellIndexAt(const SheetLayout& layout, const Row& row, int y, int x)
{
    const auto starts = layout.CellStarts.find(y);
    if (starts == layout.CellStarts.end())
        return x < row.Count() ? x : -1;
    const auto& first = starts->second;
    const auto after = std::upper_bound(first.begin(), first.end(), x);
    if (after == first.begin())
        return -1;
    const qsizetype index = qsizetype(after - first.begin()) - 1;
    if (index >= row.Count() || x >= first[std::size_t(index)] + std::max(1, row[index].ColumnsRepeated))
        return -1;
    return index;
}

int startColumnOf(const SheetLayout& layout, int y, qsizetype index)
{
    const auto starts = layout.CellStarts.find(y);
    return starts == layout.CellStarts.end() ? int(index) : starts->second[std::size_t(index)];
}

// Where a span begins that covers a cell.
struct SpanStart
{
    int Row = 0;
    int Column = 0;
    const OpenDocumentCell* Cell = nullptr;
};

// The spanning cell a covered cell belongs to: to its left in its row, or above it; none where the sheet's spans
// do not explain it.
std::optional<SpanStart> spanCovering(const OpenDocumentTable& table, const SheetLayout& layout, int y, int x)
{
    for (int above = y; above >= 0 && y - above < kSpanLookBack; --above) {
        const Row& row = table.Rows[std::size_t(above)];
        const qsizetype at = cellIndexAt(layout, row, above, x);
        if (at < 0)
            continue;
        qsizetype i = at;
        while (i >= 0 && row[i].Covered && at - i < kSpanLookBack)
            --i;
        if (i < 0 || row[i].Covered)
            continue;
        const OpenDocumentCell& cell = row[i];
        const int start = startColumnOf(layout, above, i);
        if (start + std::max(1, cell.ColumnsSpanned) > x && above + std::max(1, cell.RowsSpanned) > y)
            return SpanStart{above, start, &cell};
        // A cell of its own that reaches neither across nor down to the covered one.
        if (i == at)
            return std::nullopt;
    }
    return std::nullopt;
}

double sumOf(const std::vector<double>& values, int first, int end)
{
    first = std::clamp(first, 0, int(values.size()));
    end = std::clamp(end, first, int(values.size()));
    return std::accumulate(values.begin() + first, values.begin() + end, 0.0);
}

// The index of the entry whose stretch holds `at` (millimetres from the start), the last one past the end.
int indexAt(const std::vector<double>& sizes, double at)
{
    double start = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        start += sizes[i];
        if (at < start)
            return int(i);
    }
    return std::max(0, int(sizes.size()) - 1);
}

} // namespace

double SheetLayout::WidthMM(int firstColumn, int endColumn) const
{
    return sumOf(ColumnWidthsMM, firstColumn, endColumn);
}

double SheetLayout::HeightMM(int firstRow, int endRow) const
{
    return sumOf(RowHeightsMM, firstRow, endRow);
}

double GridHtmlRenderer::FontSizePtOf(const OpenDocumentStyle* style, int depth) const
{
    if (!style || depth > 16)
        return 10;
    if (style->TextProperties && style->TextProperties->FontSize)
        return toMM(*style->TextProperties->FontSize, 10 * kMMPerPoint) / kMMPerPoint;
    if (style->ParentStyleName && !style->ParentStyleName->isEmpty())
        return FontSizePtOf(m_document.FindStyle(*style->ParentStyleName).get(), depth + 1);
    return 10;
}

bool GridHtmlRenderer::WrapsOf(const OpenDocumentStyle* style, int depth) const
{
    if (!style || depth > 16)
        return false;
    if (style->TableCellProperties && style->TableCellProperties->WrapOption)
        return *style->TableCellProperties->WrapOption == WrapOption::Wrap;
    if (style->ParentStyleName && !style->ParentStyleName->isEmpty())
        return WrapsOf(m_document.FindStyle(*style->ParentStyleName).get(), depth + 1);
    return false;
}

double GridHtmlRenderer::NeededHeightMM(const OpenDocumentCell& cell, double widthMM) const
{
    if (!hasContent(cell))
        return 0;
    const double fontMM = FontSizePtOf(cell.Style.get()) * kMMPerPoint;
    double needed = 0;
    if (cell.Frame && !cell.Frame->TextBox && cell.Frame->Height)
        needed = toMM(*cell.Frame->Height, 0);
    if (cell.Text) {
        const QStringList lines = cell.HasLineBreak() ? cell.SplitContentLines() : QStringList{*cell.Text};
        if (TurnOf(cell.Style.get()) != 0) {
            qsizetype longest = 0;
            for (const QString& line : lines)
                longest = std::max(longest, line.size());
            needed = std::max(needed, double(longest) * fontMM * kCharWidth);
        } else {
            double count = 0;
            const double room = widthMM - 2 * kCellPaddingMM;
            const bool wraps = room > 0 && WrapsOf(cell.Style.get());
            for (const QString& line : lines)
                count += wraps ? std::max(1.0, std::ceil(double(line.size()) * fontMM * kCharWidth / room)) : 1.0;
            needed = std::max(needed, count * fontMM * kLineHeight);
        }
    } else if (cell.FloatValue) {
        needed = std::max(needed, fontMM * kLineHeight);
    }
    return needed + kCellFrameMM;
}

SheetLayout GridHtmlRenderer::Layout(const OpenDocumentTable& table) const
{
    SheetLayout layout;
    layout.Rows = int(table.Rows.size());
    // The last used column and row, and where cells repeat over columns.
    int used = 0;
    int usedRows = 0;
    for (int y = 0; y < layout.Rows; ++y) {
        const Row& row = table.Rows[std::size_t(y)];
        int x = 0;
        qsizetype i = 0;
        std::vector<int> starts;
        bool repeats = false;
        // A run's cells are alike: one look at each run, however many columns it covers.
        for (const Row::Run& run : row.Runs()) {
            ++m_layoutLooks;
            const OpenDocumentCell& cell = run.Cell();
            const int repeated = std::max(1, cell.ColumnsRepeated);
            if (repeated > 1 && !repeats) {
                repeats = true;
                starts.resize(std::size_t(i));
                std::iota(starts.begin(), starts.end(), 0);
            }
            if (repeats)
                for (qsizetype k = 0; k < run.Count; ++k)
                    starts.push_back(x + int(k) * repeated);
            if (!cell.Covered && (cell.Text || cell.FloatValue || cell.Frame || cell.Style || cell.ColumnsSpanned > 1)) {
                const int last = x + int(run.Count - 1) * repeated;
                used = std::max(used, last + std::max(repeated, cell.ColumnsSpanned));
                usedRows = std::max(usedRows, y + std::max(1, cell.RowsSpanned));
            }
            x += int(run.Count) * repeated;
            i += run.Count;
        }
        if (repeats)
            layout.CellStarts.emplace(y, std::move(starts));
    }
    layout.Columns = used;
    // The grid pads the sheet with empty rows too; they are left out like the columns after the last used one.
    layout.Rows = std::min(layout.Rows, usedRows);

    layout.ColumnWidthsMM.reserve(std::size_t(used));
    for (const Column& column : table.Columns) {
        if (int(layout.ColumnWidthsMM.size()) >= used)
            break;
        const int repeated = std::min(std::max(1, OpenDocumentTable::ParseNumberColumnsRepeated(column)),
                                      used - int(layout.ColumnWidthsMM.size()));
        double width = kDefaultColumnWidthMM;
        if (column.Visibility != Visibility::Visible)
            width = 0;
        else if (column.StyleName)
            if (const auto style = m_document.FindStyle(*column.StyleName);
                style && style->TableColumnProperties && style->TableColumnProperties->ColumnWidth)
                width = toMM(*style->TableColumnProperties->ColumnWidth, kDefaultColumnWidthMM);
        layout.ColumnWidthsMM.insert(layout.ColumnWidthsMM.end(), std::size_t(repeated), width);
    }
    layout.ColumnWidthsMM.resize(std::size_t(used), kDefaultColumnWidthMM);

    // Rows: a height the sheet fixes stands (the spreadsheet cuts what does not fit); else as high as the
    // highest cell of the row needs, at least one line.
    std::unordered_map<const OpenDocumentStyle*, double> onlyLine;
    // Whether a style neither wraps nor turns its text, asked once per style: the answer walks its parents by name.
    std::unordered_map<const OpenDocumentStyle*, bool> straight;
    const auto isStraight = [&](const OpenDocumentStyle* style) {
        auto [it, added] = straight.try_emplace(style, false);
        if (added)
            it->second = !WrapsOf(style) && TurnOf(style) == 0;
        return it->second;
    };
    layout.RowHeightsMM.reserve(std::size_t(layout.Rows));
    for (int y = 0; y < layout.Rows; ++y) {
        const Row& row = table.Rows[std::size_t(y)];
        const TableRowProperties* properties =
            row.Style && row.Style->TableRowProperties ? &*row.Style->TableRowProperties : nullptr;
        if (properties && properties->RowHeight
            && properties->UseOptimalRowHeight.value_or(OpenDocBoolean::False) != OpenDocBoolean::True) {
            layout.RowHeightsMM.push_back(toMM(*properties->RowHeight, kDefaultRowHeightMM));
            continue;
        }
        double height = properties && properties->RowHeight ? toMM(*properties->RowHeight, 0)
                        : properties && properties->MinRowHeight ? toMM(*properties->MinRowHeight, 0)
                                                                 : 0;
        height = std::max(height, kDefaultRowHeightMM);
        int x = 0;
        for (const Row::Run& run : row.Runs()) {
            ++m_layoutLooks;
            const OpenDocumentCell& cell = run.Cell();
            const int repeated = std::max(1, cell.ColumnsRepeated);
            const int first = x;
            x += int(run.Count) * repeated;
            if (!hasContent(cell) || cell.RowsSpanned > 1 || first >= used)
                continue;
            // A one-line cell needs what every such cell of its style needs.
            if (!cell.Frame && !(cell.Text && cell.HasLineBreak()) && isStraight(cell.Style.get())) {
                auto [it, added] = onlyLine.try_emplace(cell.Style.get(), 0.0);
                if (added)
                    it->second = NeededHeightMM(cell, 0);
                height = std::max(height, it->second);
                continue;
            }
            // Other cells need room by the width of their columns.
            const int span = std::max(1, cell.ColumnsSpanned);
            for (int at = first; at < x && at < used; at += repeated)
                height = std::max(height, NeededHeightMM(cell, layout.WidthMM(at, at + span)));
        }
        layout.RowHeightsMM.push_back(height);
    }
    return layout;
}

void GridHtmlRenderer::AddUsed(const OpenDocumentStyle* style, std::set<int>& used)
{
    if (!style)
        return;
    if (const auto it = m_classNumbers.find(style); it != m_classNumbers.end())
        used.insert(it->second.begin(), it->second.end());
}

void GridHtmlRenderer::AddFrameUsed(const OpenDocumentFrame& frame, std::set<int>& used)
{
    if (!frame.TextBox)
        return;
    if (frame.StyleName)
        AddUsed(m_document.FindStyle(*frame.StyleName).get(), used);
    for (const OpenDocumentParagraph& paragraph : frame.TextBox->Paragraphs)
        if (paragraph.StyleName)
            AddUsed(m_document.FindStyle(*paragraph.StyleName).get(), used);
}

QString GridHtmlRenderer::StyleOf(const std::set<int>& used) const
{
    QString css = BaseStyle(m_fontName);
    for (const int number : used)
        if (const auto it = m_rules.find(number); it != m_rules.end())
            css += it->second;
    return css;
}

void GridHtmlRenderer::RenderWindow(const OpenDocumentTable& table, const SheetLayout& layout, int firstRow,
                                    int endRow, int firstColumn, int endColumn, QString& out, std::set<int>& used)
{
    const int r0 = std::clamp(firstRow, 0, layout.Rows);
    const int r1 = std::clamp(endRow, r0, layout.Rows);
    const int c0 = std::clamp(firstColumn, 0, layout.Columns);
    const int c1 = std::clamp(endColumn, c0, layout.Columns);
    const int rows = r1 - r0;
    const int columns = c1 - c0;
    const double left = layout.WidthMM(0, c0);
    const double top = layout.HeightMM(0, r0);

    out += QStringLiteral("<div class=\"vk-window\">");
    // The sheet's own frames, with the window their corner lies in.
    if (table.Shapes && rows > 0 && columns > 0)
        for (const OpenDocumentFrame& frame : table.Shapes->Frames) {
            const double x = frame.X ? std::max(0.0, toMM(*frame.X, 0)) : 0.0;
            const double y = frame.Y ? std::max(0.0, toMM(*frame.Y, 0)) : 0.0;
            const int column = indexAt(layout.ColumnWidthsMM, x);
            const int row = indexAt(layout.RowHeightsMM, y);
            if (column >= c0 && column < c1 && row >= r0 && row < r1) {
                RenderFrame(frame, true, out, -left, -top);
                AddFrameUsed(frame, used);
            }
        }

    out += QStringLiteral("<table class=\"vk-grid\" style=\"width:") + mm(layout.WidthMM(c0, c1)) +
           QStringLiteral("\"><colgroup>");
    for (int x = c0; x < c1; ++x)
        out += QStringLiteral("<col style=\"width:") + mm(layout.ColumnWidthsMM[std::size_t(x)]) +
               QStringLiteral("\">");
    out += QStringLiteral("</colgroup><tbody>");

    // The spans that begin outside the window and reach into it: each covers a cell of the window's first row or
    // first column. Keyed by the window cell where their part inside begins.
    std::map<std::pair<int, int>, SpanStart> fromOutside;
    const auto lookAt = [&](int y, int x) {
        const Row& row = table.Rows[std::size_t(y)];
        const qsizetype at = cellIndexAt(layout, row, y, x);
        if (at < 0 || !row[at].Covered)
            return;
        if (const auto start = spanCovering(table, layout, y, x); start && (start->Row < r0 || start->Column < c0))
            fromOutside.try_emplace({std::max(start->Row, r0), std::max(start->Column, c0)}, *start);
    };
    if (rows > 0 && columns > 0) {
        for (int x = c0; x < c1; ++x)
            lookAt(r0, x);
        for (int y = r0 + 1; y < r1; ++y)
            lookAt(y, c0);
    }

    std::vector<char> taken(std::size_t(rows) * std::size_t(columns), 0);
    const auto isTaken = [&](int y, int x) { return taken[std::size_t(y - r0) * std::size_t(columns) + std::size_t(x - c0)] != 0; };
    for (int y = r0; y < r1; ++y) {
        const Row& row = table.Rows[std::size_t(y)];
        const QString& rowClasses = ClassesOf(row.Style.get());
        AddUsed(row.Style.get(), used);
        out += QStringLiteral("<tr");
        if (!rowClasses.isEmpty())
            out += QStringLiteral(" class=\"") + rowClasses + QLatin1Char('"');
        out += QStringLiteral(" style=\"height:") + mm(layout.RowHeightsMM[std::size_t(y)]) + QStringLiteral("\">");
        for (int x = c0; x < c1; ++x) {
            if (isTaken(y, x))
                continue;
            const OpenDocumentCell* cell = nullptr;
            int startRow = y;
            int startColumn = x;
            if (const auto it = fromOutside.find({y, x}); it != fromOutside.end()) {
                cell = it->second.Cell;
                startRow = it->second.Row;
                startColumn = it->second.Column;
            } else if (const qsizetype at = cellIndexAt(layout, row, y, x); at >= 0 && !row[at].Covered) {
                cell = &row[at];
            }
            if (!cell) {
                // Past the row's end, or covered by nothing the sheet's spans explain.
                taken[std::size_t(y - r0) * std::size_t(columns) + std::size_t(x - c0)] = 1;
                out += QStringLiteral("<td></td>");
                continue;
            }
            // The span's part inside the window, short of cells already given to another span.
            const int spanEndColumn = startColumn + std::max(1, cell->ColumnsSpanned);
            const int spanEndRow = startRow + std::max(1, cell->RowsSpanned);
            int across = std::min(spanEndColumn, c1) - x;
            for (int k = 1; k < across; ++k)
                if (isTaken(y, x + k)) {
                    across = k;
                    break;
                }
            int down = std::min(spanEndRow, r1) - y;
            for (int r = 1; r < down; ++r) {
                bool free = true;
                for (int k = 0; k < across && free; ++k)
                    free = !isTaken(y + r, x + k);
                if (!free) {
                    down = r;
                    break;
                }
            }
            for (int r = 0; r < down; ++r)
                for (int k = 0; k < across; ++k)
                    taken[std::size_t(y + r - r0) * std::size_t(columns) + std::size_t(x + k - c0)] = 1;
            const bool begins = startRow == y && startColumn == x;

            QString classes = ClassesOf(cell->Style.get());
            AddUsed(cell->Style.get(), used);
            const auto addClass = [&classes](const QString& name) {
                classes = classes.isEmpty() ? name : classes + QLatin1Char(' ') + name;
            };
            if (startColumn < x)
                addClass(QStringLiteral("vk-cut-l"));
            if (spanEndColumn > x + across)
                addClass(QStringLiteral("vk-cut-r"));
            if (startRow < y)
                addClass(QStringLiteral("vk-cut-t"));
            if (spanEndRow > y + down)
                addClass(QStringLiteral("vk-cut-b"));
            if (begins && cell->Frame && cell->Frame->TextBox)
                addClass(QStringLiteral("vk-anchor"));

            QString content;
            QString spillWidth;
            if (begins) {
                // A line longer than its cell runs on over the empty cells after it, up to the window's edge.
                if (cell->Text && !cell->Text->contains(u'\n') && cell->ColumnsRepeated <= 1 && across == 1
                    && cell->ColumnsSpanned <= 1 && down == 1 && SpillsRight(cell->Style.get())) {
                    int last = x;
                    while (last + 1 < c1 && !isTaken(y, last + 1)) {
                        const qsizetype next = cellIndexAt(layout, row, y, last + 1);
                        if (next >= 0 && (row[next].Covered || hasContent(row[next])))
                            break;
                        ++last;
                    }
                    const double width = layout.WidthMM(x, last + 1) - 2 * kCellPaddingMM;
                    if (last > x && width > 0)
                        spillWidth = mm(width);
                }
                if (cell->Text) {
                    const QStringList lines = cell->HasLineBreak() ? cell->SplitContentLines() : QStringList{*cell->Text};
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        if (i > 0)
                            content += QStringLiteral("<br>");
                        content += lines[i].toHtmlEscaped();
                    }
                } else if (cell->FloatValue) {
                    content = DotNetFormat::formatDouble(*cell->FloatValue);
                }
                if (!spillWidth.isEmpty()) {
                    addClass(QStringLiteral("vk-spills"));
                    content = QStringLiteral("<span class=\"vk-spill\" style=\"max-width:") + spillWidth +
                              QStringLiteral("\">") + content + QStringLiteral("</span>");
                }
                if (cell->Frame)
                    RenderFrame(*cell->Frame, false, content);
                if (cell->Frame)
                    AddFrameUsed(*cell->Frame, used);
                // What is higher than the rows it lies in is cut, as the spreadsheet cuts it.
                const QString limit = mm(std::max(0.0, layout.HeightMM(y, y + down) - kCellFrameMM));
                const bool multiLine = (cell->Text && cell->HasLineBreak()) || WrapsOf(cell->Style.get()) ||
                                       (cell->Frame && !cell->Frame->TextBox);
                if (const int turn = TurnOf(cell->Style.get()); turn != 0 && !content.isEmpty())
                    content = QStringLiteral("<span class=\"vk-turn") + QString::number(turn) +
                              QStringLiteral("\" style=\"max-height:") + limit + QStringLiteral("\">") + content +
                              QStringLiteral("</span>");
                else if (multiLine && !content.isEmpty())
                    content = QStringLiteral("<div class=\"vk-clip\" style=\"max-height:") + limit +
                              QStringLiteral("\">") + content + QStringLiteral("</div>");
            }

            out += QStringLiteral("<td");
            if (!classes.isEmpty())
                out += QStringLiteral(" class=\"") + classes + QLatin1Char('"');
            if (across > 1)
                out += QStringLiteral(" colspan=\"") + QString::number(across) + QLatin1Char('"');
            if (down > 1)
                out += QStringLiteral(" rowspan=\"") + QString::number(down) + QLatin1Char('"');
            out += QLatin1Char('>');
            out += content;
            out += QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</tbody></table></div>");
}

} // namespace vanrik::opendocument
