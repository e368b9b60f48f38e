#include "opendocument/AutoGrid.h"

#include "opendocument/AutoColumnProcessor.h"
#include "opendocument/OpenDocument.h"
#include "utility/Errors.h"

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
    Rows.reserve(std::size_t(y) + 1);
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

void AutoGrid::WriteCell(int x, int y, const CellContent& content, const StylePtr& style)
{
    if (x < 0 || y < 0)
        throw ArgumentError(
            QStringLiteral("Invalid Arguments: the indexes can't be less than 0 or exceed table dimensions"));
    Document.ThrowIfStopped();
    EnsureEnoughRows(y);
    EnsureEnoughColumns(x);
    OpenDocumentCell& cell = CellAt(x, y);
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
    Rows.at(std::size_t(y)).Style = row.Style;
    for (qsizetype k = 0; k < row.Count(); ++k) {
        const OpenDocumentCell& t = row[k];
        const int target = x + int(k);
        bool content = false;
        if (t.Text) {
            WriteCell(target, y, *t.Text, t.Style);
            content = true;
        }
        if (t.FloatValue) {
            WriteCell(target, y, *t.FloatValue, t.Style);
            content = true;
        }
        if (!t.Link.isEmpty()) {
            WriteCell(target, y, t.Link, t.Style);
            content = true;
        }
        if (t.Frame) {
            WriteCell(target, y, t.Frame, t.Style);
            content = true;
        }
        if (t.ColumnsRepeated != 1) {
            WriteCell(target, y, t.ColumnsRepeated, t.Style);
            content = true;
        }
        if (t.ColumnsSpanned > 1 || t.RowsSpanned > 1) {
            SetCellSpan(target, y, t.RowsSpanned, t.ColumnsSpanned);
            k += t.ColumnsSpanned - 1;
        } else if (!content) {
            CellAt(target, y).Style = t.Style;
        }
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
    OpenDocumentCell& anchor = CellAt(x, y);
    if (anchor.Covered)
        throw InvalidOperationError(QStringLiteral("The cell is already covered (%1, %2)").arg(x).arg(y));
    if (anchor.ColumnsSpanned > 1 || anchor.RowsSpanned > 1) {
        for (int cx = x; cx < std::min(x + anchor.ColumnsSpanned, ColumnCount()); ++cx)
            for (int cy = y; cy < std::min(y + anchor.RowsSpanned, RowCount()); ++cy)
                CellAt(cx, cy).Covered = false;
        anchor.ColumnsSpanned = 1;
        anchor.RowsSpanned = 1;
    }
    for (int dx = 0; dx < columnSpan; ++dx) {
        for (int dy = 0; dy < rowSpan; ++dy) {
            OpenDocumentCell& cell = CellAt(x + dx, y + dy);
            if (cell.Covered || cell.ColumnsSpanned > 1 || cell.RowsSpanned > 1)
                throw InvalidOperationError(QStringLiteral("The cell (%1,%2) is already covered for table %3")
                                                .arg(x + dx)
                                                .arg(y + dy)
                                                .arg(Name().value_or(QString())));
            if (dx != 0 || dy != 0)
                cell.Covered = true;
        }
    }
    anchor.RowsSpanned = rowSpan;
    anchor.ColumnsSpanned = columnSpan;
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
