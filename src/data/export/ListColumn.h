#pragma once

#include "opendocument/OpenDocumentCell.h"
#include "opendocument/OpenDocumentEnums.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// One column of a list export: header, one text per listed element or zone, width and whether the user shows it.
struct ListColumn
{
    QString Header;
    QStringList Content;
    // A measurement text such as "40mm".
    QString ColumnWidth;
    bool ColumnEnabled = true;
    // When set, copied to every content cell.
    std::optional<opendocument::EmptyLineHandling> EmptyLines;

    // Every text is empty or "-".
    bool IsEmptyColumn() const
    {
        for (const QString& text : Content)
            if (!text.isEmpty() && text != u"-")
                return false;
        return true;
    }
    bool ShouldOutputColumn() const { return ColumnEnabled && !IsEmptyColumn(); }

    std::vector<opendocument::OpenDocumentCell> StyledContent(
        const std::shared_ptr<opendocument::OpenDocumentStyle>& style) const
    {
        std::vector<opendocument::OpenDocumentCell> cells;
        cells.reserve(std::size_t(Content.size()));
        for (const QString& text : Content) {
            opendocument::OpenDocumentCell cell;
            cell.Text = text;
            cell.Style = style;
            if (EmptyLines)
                cell.EmptyLines = *EmptyLines;
            cells.push_back(cell);
        }
        return cells;
    }

    friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

} // namespace vanrik
