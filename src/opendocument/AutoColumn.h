#pragma once

#include "opendocument/Column.h"
#include "opendocument/TableColumnProperties.h"

namespace vanrik::opendocument {

// A column of a given width, whose style the document finds or makes by its properties.
class AutoColumn : public Column
{
public:
    opendocument::TableColumnProperties TableColumnProperties;

    explicit AutoColumn(const Measurement& width)
    {
        DefaultCellStyleName = QStringLiteral("ce1");
        NumberColumnsRepeated = QStringLiteral("1");
        TableColumnProperties.ColumnWidth = width;
        TableColumnProperties.BreakBefore = BreakValue::Auto;
    }
};

} // namespace vanrik::opendocument
