#pragma once

#include "opendocument/AutoColumn.h"
#include "opendocument/Measurement.h"
#include "utility/NText.h"

#include <vector>

namespace vanrik::opendocument {

class OpenDocument;
class OpenDocumentTable;

// Turns column widths into columns with shared automatic column styles.
class AutoColumnProcessor
{
public:
    AutoColumnProcessor() = delete;

    static std::vector<AutoColumn> CreateColumns(int count, const NText& width);
    // Gives every column its style and appends the columns to the table.
    static void Apply(OpenDocument* document, OpenDocumentTable* table, const std::vector<AutoColumn>* autoColumns);
    static std::vector<Column> Process(OpenDocument& document, const std::vector<AutoColumn>& autoColumns);
    // A width text with its unit: "20mm", "2cm", "1in", "12pt", "1pc", "40px"; blanks around the number, a sign,
    // "." as decimal point and "," between integral digits are allowed. Fewer than two characters are out of
    // range; an unknown or missing unit and a number that is none are format failures.
    static Measurement ParseMeasurement(const NText& width);
};

} // namespace vanrik::opendocument
