#pragma once

#include "opendocument/OpenDocumentCell.h"

#include <QString>
#include <memory>

namespace vanrik {

// Short forms of the cells the exporters put into rows.
class ExportCell
{
public:
    using StylePtr = std::shared_ptr<opendocument::OpenDocumentStyle>;

    ExportCell() = delete;

    static opendocument::OpenDocumentCell Text(const QString& text, const StylePtr& style = nullptr,
                                               int columnsSpanned = 1, int rowsSpanned = 1)
    {
        opendocument::OpenDocumentCell cell;
        cell.Text = text;
        cell.Style = style;
        cell.ColumnsSpanned = columnsSpanned;
        cell.RowsSpanned = rowsSpanned;
        return cell;
    }

    static opendocument::OpenDocumentCell Covered(const StylePtr& style = nullptr)
    {
        opendocument::OpenDocumentCell cell;
        cell.Covered = true;
        cell.Style = style;
        return cell;
    }
};

} // namespace vanrik
