#include "opendocument/AutoGrid.h"

#include "opendocument/AutoColumnProcessor.h"
#include "opendocument/OpenDocument.h"
#include "utility/Errors.h"

#include <algorithm>
#include <utility>

namespace vanrik::opendocument {

AutoGrid::AutoGrid(
    const QString& name, OpenDocument& document, int columnCount, int rowCount, const NText& defaultColumnWidth)
    : OpenDocumentTable(name), Document(document), DefaultColumnWidth(defaultColumnWidth)
{
    const auto columns = AutoColumnProcessor::CreateColumns(columnCount, DefaultColumnWidth);
    AutoColumnProcessor::Apply(&Document, this, &columns);
    EnsureEnoughRows(rowCount - 1);
}

void AutoGrid::EnsureEnoughRows(int y)
{
    if (qsizetype(Rows.size()) >= qsizetype(y) + 1)
        return;
    // Grown by at least half again: a sheet written row by row would otherwise move all its rows for each new one.
    if (Rows.capacity() < std::size_t(y) + 1)
        Rows.reserve(std::max(std::size_t(y) + 1, Rows.capacity() + Rows.capacity() / 2));
    while (qsizetype(Rows.size()) < qsizetype(y) + 1) {
        Row row;
        row.Resize(ColumnCount());
        Rows.push_back(std::move(row));
    }
}

void AutoGrid::EnsureEnoughColumns(int x)
{
    if (ColumnCount() <= x) {
        const auto columns = AutoColumnProcessor::CreateColumns(x + 1 - ColumnCount(), DefaultColumnWidth);
        AutoColumnProcessor::Apply(&Document, this, &columns);
    }
    if (m_paddedWidth != ColumnCount()) {
        for (Row& row : Rows)
            row.Resize(ColumnCount());
        m_paddedWidth = ColumnCount();
    }
}

void AutoGrid::ApplyContent(OpenDocumentCell& cell, const CellContent& content, const StylePtr& style)
{
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, OpenDocumentCell>) {
                cell = value;
            } else if constexpr (std::is_same_v<T, QString>) {
                cell.Text = value;
            } else if constexpr (std::is_same_v<T, double>) {
                cell.FloatValue = value;
            } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                if (value)
                    cell.FloatValue = *value;
                else
                    cell.Text = QStringLiteral("");
            } else if constexpr (std::is_same_v<T, QUrl>) {
                cell.Link = value;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<OpenDocumentFrame>>) {
                cell.Frame = value;
            } else if constexpr (std::is_same_v<T, int>) {
                cell.ColumnsRepeated = value;
            } else {
                cell.Text = QStringLiteral("");
            }
        },
        content);
    if (style)
        cell.Style = style;
}

void AutoGrid::WriteCell(int x, int y, const CellContent& content, const StylePtr& style)
{
    if (x < 0 || y < 0)
        throw ArgumentError(
            QStringLiteral("Invalid Arguments: the indexes can't be less than 0 or exceed table dimensions"));
    Document.ThrowIfStopped();
    EnsureEnoughRows(y);
    EnsureEnoughColumns(x);
    Rows.at(std::size_t(y)).Update(x, 1, [&](OpenDocumentCell& cell) { ApplyContent(cell, content, style); });
}

bool AutoGrid::ApplyTemplateContent(OpenDocumentCell& cell, const OpenDocumentCell& t)
{
    // Each content the template holds is written as by WriteCell, in this order, with the template's style.
    bool content = false;
    const auto styled = [&] {
        if (t.Style)
            cell.Style = t.Style;
        content = true;
    };
    if (t.Text) {
        cell.Text = *t.Text;
        styled();
    }
    if (t.FloatValue) {
        cell.FloatValue = *t.FloatValue;
        styled();
    }
    if (!t.Link.isEmpty()) {
        cell.Link = t.Link;
        styled();
    }
    if (t.Frame) {
        cell.Frame = t.Frame;
        styled();
    }
    if (t.ColumnsRepeated != 1) {
        cell.ColumnsRepeated = t.ColumnsRepeated;
        styled();
    }
    return content;
}

int AutoGrid::WriteRows(int x, int y, const std::vector<Row>& rows)
{
    Document.ThrowIfStopped();
    EnsureEnoughRows(y + int(rows.size()) - 1);
    int rowIndex = y;
    for (const Row& r : rows) {
        EnsureEnoughColumns(x + int(r.Count()) - 1);
        WriteRowInternal(x, rowIndex++, r);
    }
    return int(rows.size());
}

void AutoGrid::WriteRow(int x, int y, const Row& row)
{
    // As WriteRows with this one row, without copying it into a list first.
    Document.ThrowIfStopped();
    EnsureEnoughRows(y);
    EnsureEnoughColumns(x + int(row.Count()) - 1);
    WriteRowInternal(x, y, row);
}

void AutoGrid::WriteRowInternal(int x, int y, const Row& row)
{
    if (x < 0 || x >= ColumnCount() || y < 0)
        throw ArgumentError(QStringLiteral("Invalid Arguments: the indexes (%1,%2) should be greater than 0 and should "
                                           "not exceed table %3 dimensions (%4,%5)")
                                .arg(x)
                                .arg(y)
                                .arg(Name().value_or(QString()))
                                .arg(ColumnCount())
                                .arg(RowCount()));
    // Not held as a reference: a span may add rows.
    const auto target = [&]() -> Row& { return Rows[std::size_t(y)]; };
    target().Style = row.Style;
    const auto& runs = row.Runs();
    // A row not written yet holds one cell over all its columns: the written row is made whole, run after run,
    // instead of cutting that cell up for each run. A span reaches other cells and rows: that row goes cell by cell.
    if (x == 0 && target().Runs().size() == 1 && row.Count() <= target().Count()
        && std::none_of(runs.begin(), runs.end(), [](const Row::Run& r) {
               return r.Cell().ColumnsSpanned > 1 || r.Cell().RowsSpanned > 1;
           })) {
        const OpenDocumentCell base = target().Runs().front().Cell();
        Row written;
        written.Style = row.Style;
        for (const Row::Run& r : runs) {
            OpenDocumentCell cell = base;
            if (!ApplyTemplateContent(cell, r.Cell()))
                cell.Style = r.Cell().Style;
            written.Append(cell, r.Count);
        }
        written.Append(base, target().Count() - row.Count());
        target() = std::move(written);
        return;
    }
    // Run by run: equal template cells written side by side change the grid's runs once.
    std::size_t run = 0;
    for (qsizetype k = 0; k < row.Count();) {
        while (runs[run].Start + runs[run].Count <= k)
            ++run;
        const OpenDocumentCell& t = runs[run].Cell();
        if (t.ColumnsSpanned > 1 || t.RowsSpanned > 1) {
            target().Update(x + k, 1, [&](OpenDocumentCell& cell) { ApplyTemplateContent(cell, t); });
            SetCellSpan(x + int(k), y, t.RowsSpanned, t.ColumnsSpanned);
            k += t.ColumnsSpanned;
            continue;
        }
        const qsizetype n = runs[run].Start + runs[run].Count - k;
        target().Update(x + k, n, [&](OpenDocumentCell& cell) {
            if (!ApplyTemplateContent(cell, t))
                cell.Style = t.Style;
        });
        k += n;
    }
}

void AutoGrid::WriteRowStyle(int y, const StylePtr& style)
{
    if (y < 0)
        throw ArgumentError(QStringLiteral("Invalid Row index"));
    Document.ThrowIfStopped();
    EnsureEnoughRows(y);
    Rows.at(std::size_t(y)).Style = style;
}

void AutoGrid::WriteColumn(int x, int y, const std::vector<CellContent>& contents, const StylePtr& style)
{
    if (x < 0 || x >= ColumnCount() || y < 0)
        throw ArgumentError(QStringLiteral("Invalid Arguments: The indexes(%1, %2) should be greater than 0 and should "
                                           "not exceed table %3 dimensions(%4, %5)")
                                .arg(x)
                                .arg(y)
                                .arg(Name().value_or(QString()))
                                .arg(ColumnCount())
                                .arg(RowCount()));
    Document.ThrowIfStopped();
    EnsureEnoughRows(y + int(contents.size()) - 1);
    for (std::size_t i = 0; i < contents.size(); ++i)
        WriteCell(x, y + int(i), contents[i], style);
}

int AutoGrid::WriteColumns(int x, int y, const std::vector<std::vector<CellContent>>& contents, const StylePtr& style)
{
    for (std::size_t k = 0; k < contents.size(); ++k)
        WriteColumn(x + int(k), y, contents[k], style);
    return int(contents.size());
}

void AutoGrid::SetCellSpan(int x, int y, int rowSpan, int columnSpan)
{
    if (x < 0 || y < 0 || rowSpan < 1 || columnSpan < 1 || qint64(x) + columnSpan > ColumnCount())
        throw ArgumentError(
            QStringLiteral("Invalid Arguments: the indexes (%1,%2) and spans (%3, %4) should be greater "
                           "than 0 and 1 respectively and should not exceed table %5 dimensions (%6,%7)")
                .arg(x)
                .arg(y)
                .arg(columnSpan)
                .arg(rowSpan)
                .arg(Name().value_or(QString()))
                .arg(ColumnCount())
                .arg(RowCount()));
    EnsureEnoughRows(y + rowSpan - 1);
    const OpenDocumentCell& anchor = std::as_const(*this).CellAt(x, y);
    if (anchor.Covered)
        throw InvalidOperationError(QStringLiteral("The cell is already covered (%1, %2)").arg(x).arg(y));
    if (anchor.ColumnsSpanned > 1 || anchor.RowsSpanned > 1) {
        const int toX = std::min(x + anchor.ColumnsSpanned, ColumnCount());
        const int toY = std::min(y + anchor.RowsSpanned, RowCount());
        for (int cy = y; cy < toY; ++cy)
            Rows[std::size_t(cy)].Update(x, toX - x, [](OpenDocumentCell& c) { c.Covered = false; });
        Rows[std::size_t(y)].Update(x, 1, [](OpenDocumentCell& c) {
            c.ColumnsSpanned = 1;
            c.RowsSpanned = 1;
        });
    }
    // The area is taken column by column; the cells before the first one that another span holds are covered
    // even when that one fails the call.
    int stopX = columnSpan;
    int stopY = 0;
    for (int dx = 0; dx < columnSpan && stopX == columnSpan; ++dx)
        for (int dy = 0; dy < rowSpan; ++dy) {
            const OpenDocumentCell& cell = std::as_const(*this).CellAt(x + dx, y + dy);
            if (cell.Covered || cell.ColumnsSpanned > 1 || cell.RowsSpanned > 1) {
                stopX = dx;
                stopY = dy;
                break;
            }
        }
    for (int dy = 0; dy < rowSpan; ++dy) {
        const int from = dy == 0 ? 1 : 0;
        const int to = stopX == columnSpan ? columnSpan : (dy < stopY ? stopX + 1 : stopX);
        if (to > from)
            Rows[std::size_t(y + dy)].Update(x + from, to - from, [](OpenDocumentCell& c) { c.Covered = true; });
    }
    if (stopX != columnSpan)
        throw InvalidOperationError(QStringLiteral("The cell (%1,%2) is already covered for table %3")
                                        .arg(x + stopX)
                                        .arg(y + stopY)
                                        .arg(Name().value_or(QString())));
    Rows[std::size_t(y)].Update(x, 1, [&](OpenDocumentCell& c) {
        c.RowsSpanned = rowSpan;
        c.ColumnsSpanned = columnSpan;
    });
}

void AutoGrid::FailColumnIndex(int x) const
{
    throw ArgumentOutOfRangeError(QStringLiteral("Invalid Column index %1 for table %2 with %3 columns")
                                      .arg(x)
                                      .arg(Name().value_or(QString()))
                                      .arg(ColumnCount()));
}

void AutoGrid::RequireColumnIndex(int x) const
{
    if (x < 0 || x >= ColumnCount())
        FailColumnIndex(x);
}

void AutoGrid::SetColumnsWidth(int x, const QStringList& widths)
{
    EnsureEnoughColumns(x + int(widths.size()) - 1);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const int column = x + int(i);
        if (column < 0 || column >= ColumnCount())
            FailColumnIndex(column);
        TableColumnProperties properties;
        properties.BreakBefore = BreakValue::Auto;
        properties.ColumnWidth = AutoColumnProcessor::ParseMeasurement(widths[i]);
        Columns[std::size_t(column)].StyleName = Document.GetOrAddTableColumnStyle(properties)->Name;
    }
}

void AutoGrid::SetColumnsStyle(int x, const QStringList& styleNames)
{
    for (qsizetype i = 0; i < styleNames.size(); ++i) {
        const int column = x + int(i);
        RequireColumnIndex(column);
        RequireStyle(styleNames[i], StyleFamily::TableColumn);
        Columns[std::size_t(column)].StyleName = styleNames[i];
    }
}

void AutoGrid::RequireStyle(const QString& name, StyleFamily family) const
{
    const std::shared_ptr<OpenDocumentStyle> style = Document.FindStyle(name);
    if (!style)
        throw InvalidOperationError(
            QStringLiteral("The required style %1 was not found for table %2").arg(name, Name().value_or(QString())));
    if (style->Family && *style->Family != family)
        throw InvalidOperationError(QStringLiteral("The style %1 is a %2 style, but a %3 style is required here")
                                        .arg(name, GetMemberName(*style->Family), GetMemberName(family)));
}

} // namespace vanrik::opendocument
