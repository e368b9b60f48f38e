#include "opendocument/AutoColumnProcessor.h"

#include "opendocument/OpenDocument.h"
#include "opendocument/OpenDocumentTable.h"
#include "utility/Errors.h"

namespace vanrik::opendocument {

std::vector<AutoColumn> AutoColumnProcessor::CreateColumns(int count, const NText& width)
{
    if (!width)
        throw ArgumentNullError(QStringLiteral("measurement"));
    const Measurement parsed = ParseMeasurement(width);
    return std::vector<AutoColumn>(std::size_t(std::max(count, 0)), AutoColumn(parsed));
}

void AutoColumnProcessor::Apply(OpenDocument* document, OpenDocumentTable* table,
                                const std::vector<AutoColumn>* autoColumns)
{
    if (!table)
        throw ArgumentNullError(QStringLiteral("table"));
    if (!document)
        throw ArgumentNullError(QStringLiteral("doc"));
    if (!autoColumns)
        throw ArgumentNullError(QStringLiteral("autoColumns"));
    table->AddColumns(Process(*document, *autoColumns));
}

std::vector<Column> AutoColumnProcessor::Process(OpenDocument& document, const std::vector<AutoColumn>& autoColumns)
{
    std::vector<Column> columns;
    columns.reserve(autoColumns.size());
    for (const AutoColumn& a : autoColumns) {
        Column c = a;
        c.StyleName = document.GetOrAddTableColumnStyle(a.TableColumnProperties)->Name;
        columns.push_back(std::move(c));
    }
    return columns;
}

Measurement AutoColumnProcessor::ParseMeasurement(const NText& width)
{
    if (!width)
        throw ArgumentNullError(QStringLiteral("measurement"));
    const QString text = width->trimmed();
    if (text.size() < 2)
        throw ArgumentOutOfRangeError(
            QStringLiteral("The width text must hold a number and a unit. (Parameter 'measurement')"));
    qsizetype unitStart = text.size();
    while (unitStart > 0 && text[unitStart - 1].isLetter())
        --unitStart;
    const QStringView unitText = QStringView(text).mid(unitStart);
    static constexpr struct
    {
        const char16_t* text;
        Unit unit;
    } kUnits[] = {{u"mm", Unit::MM}, {u"cm", Unit::CM}, {u"in", Unit::Inch},
                  {u"pt", Unit::PT}, {u"pc", Unit::PC}, {u"px", Unit::PX}};
    for (const auto& u : kUnits)
        if (unitText == QStringView(u.text))
            return Measurement(Decimal::Parse(QStringView(text).left(unitStart)), u.unit);
    throw FormatError(QStringLiteral("The width '%1' has no known unit (mm, cm, in, pt, pc, px).").arg(*width));
}

} // namespace vanrik::opendocument
