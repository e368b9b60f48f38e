#pragma once

#include "opendocument/Column.h"
#include "opendocument/OpenDocumentShapes.h"
#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/Row.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// A sheet: its name, columns and rows. Names are at most 31 characters and stored escaped.
class OpenDocumentTable : public OpenDocumentWritable
{
public:
    static constexpr int MaxColumns = 16385;
    static constexpr int kSheetColumns = 16384;
    static constexpr int kSheetRows = 1048576;

    std::optional<OpenDocumentShapes> Shapes;
    NText StyleName = QStringLiteral("ta1");
    std::vector<Column> Columns;
    std::vector<Row> Rows;

    // A longer name is cut to its first 31 characters first.
    explicit OpenDocumentTable(const QString& name);

    const NText& Name() const noexcept { return m_name; }
    // No text fails; 32 or more characters fail; "" becomes "Tabelle 1"; others are stored escaped.
    void SetName(const NText& value);

    // Appends the column; fails when the columns then stand for more than MaxColumns (the column stays).
    void AddColumn(const Column& column);
    void AddColumns(const std::vector<Column>& columns);
    int TotalNumberOfColumns() const;
    // A column's repeat count; an absent or unreadable text counts 0.
    static int ParseNumberColumnsRepeated(const Column& column);

    // Characters a sheet name cannot hold are replaced (line breaks by "_") or dropped (what XML cannot carry), so
    // the result is the name as written; "History" is reserved.
    static QString EscapeTableName(const QString& name);
    // The name a table given `name` (at most 31 characters) is written with: "Tabelle 1" for no name.
    static QString WrittenName(const QString& name);

    // Writes the sheet with its rows, padded to the full sheet size.
    void WriteTable(OpenDocumentXmlWriter& writer) const;

    QString OpenDocumentElementName() const override { return QStringLiteral("table"); }
    QString NamespaceName() const override { return QStringLiteral("table"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers();

private:
    NText m_name;
    int m_columnTotal = 0;
    qsizetype m_columnCountAtTotal = 0;
};

} // namespace vanrik::opendocument
