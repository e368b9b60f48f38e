#include "opendocument/GridHtmlRenderer.h"

#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentParagraph.h"
#include "opendocument/OpenDocumentShapes.h"
#include "opendocument/OpenDocumentStyle.h"
#include "utility/DotNetFormat.h"

#include <QHash>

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
    if (style->ParentStyleName && !style->ParentStyleName->isEmpty())
        if (const auto parent = m_document.FindStyle(*style->ParentStyleName); parent && parent.get() != style)
            classes = ClassesOf(parent.get());
    const QString name = m_classPrefix + QStringLiteral("s%1").arg(m_nextClass++);
    const QString declarations = StyleDeclarations(*style);
    if (!declarations.isEmpty()) {
        m_css += QStringLiteral(".vk-sheet .") + name + QLatin1Char('{') + declarations + QStringLiteral("}\n");
        classes = classes.isEmpty() ? name : classes + QLatin1Char(' ') + name;
    }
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

void GridHtmlRenderer::RenderTextFrame(const OpenDocumentFrame& frame, QString& out)
{
    // A text frame lies where the spreadsheet puts it: at its offset from its anchor (the cell it is in, or the
    // sheet), whatever the cells around it hold.
    QString style;
    declare(style, "left", frame.X ? millimetres(*frame.X) : QStringLiteral("0"));
    declare(style, "top", frame.Y ? millimetres(*frame.Y) : QStringLiteral("0"));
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

void GridHtmlRenderer::RenderFrame(const OpenDocumentFrame& frame, bool anchored, QString& out)
{
    if (frame.TextBox) {
        RenderTextFrame(frame, out);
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
        if (frame.X)
            declare(style, "left", millimetres(*frame.X));
        if (frame.Y)
            declare(style, "top", millimetres(*frame.Y));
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
    QString font = m_fontName;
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
                       ".vk-grid .vk-turn90{transform:rotate(180deg)}\n");
    return base + m_css;
}

} // namespace vanrik::opendocument
