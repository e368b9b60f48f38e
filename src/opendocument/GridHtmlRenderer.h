#pragma once

#include "opendocument/OpenDocument.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "opendocument/OpenDocumentTable.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vanrik::opendocument {

// Shows the sheets an exporter built as HTML, the way the spreadsheet shows them: one table per sheet with its
// column widths and row heights in millimetres, spans, the cell styles as CSS classes (fills, colours, borders,
// fonts, alignment, text turned by 90 degrees) and the pictures inline as data addresses.
class GridHtmlRenderer
{
public:
    // `fontName` is the document's default font, as saving would give it; the style classes are named with
    // `classPrefix` ("s0", "s1", ... by default).
    GridHtmlRenderer(const OpenDocument& document, QString fontName, QString classPrefix = {});

    // A fragment: one style element and a section per sheet.
    QString Render(const std::vector<std::shared_ptr<OpenDocumentTable>>& tables);
    static QString Render(const OpenDocumentSpreadsheet& document, const QString& fontName);
    // One sheet's section, appended to `out`; its classes join Style().
    void RenderTable(const OpenDocumentTable& table, QString& out);
    // The CSS of the sheets rendered so far (no style element).
    QString Style() const;

    // The CSS declarations of one style's own properties (its parent's are not included).
    static QString StyleDeclarations(const OpenDocumentStyle& style);
    // The picture's bytes as a data address; "" when the document holds no picture under the path.
    QString PictureAddress(const QString& packagePath) const;

private:
    // The classes of a style and its parents, created on first use.
    const QString& ClassesOf(const OpenDocumentStyle* style);
    // 90 (read upwards), 270 (read downwards) or 0, from the style or its parents.
    int TurnOf(const OpenDocumentStyle* style, int depth = 0) const;
    void RenderFrame(const OpenDocumentFrame& frame, bool anchored, QString& out);
    void RenderTextFrame(const OpenDocumentFrame& frame, QString& out);
    // Whether the style's text may run on into empty cells to its right, as a spreadsheet shows it: one line,
    // aligned to the start, not turned.
    bool SpillsRight(const OpenDocumentStyle* style, int depth = 0) const;

    const OpenDocument& m_document;
    QString m_fontName;
    QString m_classPrefix;
    std::unordered_map<const OpenDocumentStyle*, QString> m_classes;
    QString m_css;
    int m_nextClass = 0;
};

} // namespace vanrik::opendocument
