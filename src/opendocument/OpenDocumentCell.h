#pragma once

#include "opendocument/OpenDocumentEnums.h"
#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentStyle.h"
#include "utility/NText.h"

#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

namespace vanrik::opendocument {

class OpenDocumentXmlWriter;

// One grid position: its content, style, repeat and span counts. It writes its own cell element.
class OpenDocumentCell
{
public:
    std::shared_ptr<OpenDocumentStyle> Style;
    NText Text;
    NText Formula;
    // An absolute address; empty for none.
    QUrl Link;
    std::shared_ptr<OpenDocumentFrame> Frame;
    std::optional<double> FloatValue;
    int ColumnsRepeated = 1;
    int ColumnsSpanned = 1;
    int RowsSpanned = 1;
    EmptyLineHandling EmptyLines = EmptyLineHandling::Collapse;
    bool Covered = false;

    void WriteTo(OpenDocumentXmlWriter& writer) const;

    // Equal in every member, so that either may stand for the other: the same style and frame objects, texts
    // equal and both null or both not, numbers of the same bits.
    bool operator==(const OpenDocumentCell& other) const;
    // The cell writes an empty element that only names its style: no content, no span, not covered, standing for
    // one column or more. Such cells in a row are written as one element with their columns added up.
    bool WritesOnlyStyle() const;
    // The style name the cell is written with.
    QString WrittenStyleName() const;
    // One empty cell element of the style name standing for `columns` columns.
    static void WriteStyleOnly(OpenDocumentXmlWriter& writer, const QString& styleName, qint64 columns);

    // The lines of `Text`, split at line breaks (CR LF, a lone LF or a lone CR) by `EmptyLines`.
    QStringList SplitContentLines() const;
    // Whether `Text` holds a line break of any of the three kinds.
    bool HasLineBreak() const;
    // The text of the cell's link: a "sheet" link with an empty authority is its fragment with the "#".
    static QString LinkText(const QUrl& link);
    // Paragraph text with every run of blanks kept (a first blank and a counted text:s element).
    static void WriteEncodedText(OpenDocumentXmlWriter& writer, const QString& text);
};

} // namespace vanrik::opendocument
