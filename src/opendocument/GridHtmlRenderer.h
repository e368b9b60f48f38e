#pragma once

#include "opendocument/OpenDocument.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "opendocument/OpenDocumentTable.h"

#include <QString>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace vanrik::opendocument {

// What a page needs to place windows of a sheet: its size in cells, and every shown column's width and every row's
// height in millimetres. Rows are as high as the sheet declares them or, where it leaves that to the spreadsheet,
// as their cells need; a window's rows are held at these heights, so that windows side by side line up.
struct SheetLayout
{
    // The rows and columns up to the last used one.
    int Rows = 0;
    int Columns = 0;
    std::vector<double> ColumnWidthsMM;
    std::vector<double> RowHeightsMM;
    // The rows whose cells repeat over columns: the first column of each of their cells (other rows hold one cell
    // per column).
    std::unordered_map<int, std::vector<int>> CellStarts;

    double WidthMM(int firstColumn, int endColumn) const;
    double HeightMM(int firstRow, int endRow) const;
};

// Shows the sheets an exporter built as HTML, the way the spreadsheet shows them: one table per sheet with its
// column widths and row heights in millimetres, spans, the cell styles as CSS classes (fills, colours, borders,
// fonts, alignment, text turned by 90 degrees) and the pictures inline as data addresses. A large sheet is shown
// in windows of rows and columns, each a table of its own that the page places at its offset.
class GridHtmlRenderer
{
public:
    // The width of a column the sheet gives none, and the height of a row of one line, as the spreadsheet has them.
    static constexpr double kDefaultColumnWidthMM = 22.58;
    static constexpr double kDefaultRowHeightMM = 4.52;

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

    // The sheet's size and the cells' places; one walk over all of its cells.
    SheetLayout Layout(const OpenDocumentTable& table) const;
    // How often Layout looked at a cell so far: once per run of equal cells of a row in each of its two walks.
    std::size_t LayoutLooks() const noexcept { return m_layoutLooks; }
    // The cells of rows [firstRow, endRow) and columns [firstColumn, endColumn) of the sheet (bounded by its
    // size), as a table of those rows and columns, appended to `out`. A span that crosses the window's edge is
    // cut there: the part inside keeps the cell's look, and its text where the cell begins inside. The sheet's own
    // frames come with the window their top left corner lies in, placed from the window's corner. The classes it
    // uses are added to `used`.
    void RenderWindow(const OpenDocumentTable& table, const SheetLayout& layout, int firstRow, int endRow,
                      int firstColumn, int endColumn, QString& out, std::set<int>& used);
    // The base rules and the rules of the given classes (no style element).
    QString StyleOf(const std::set<int>& used) const;

    // The CSS declarations of one style's own properties (its parent's are not included).
    static QString StyleDeclarations(const OpenDocumentStyle& style);
    // The picture's bytes as a data address; "" when the document holds no picture under the path.
    QString PictureAddress(const QString& packagePath) const;

private:
    // The classes of a style and its parents, created on first use.
    const QString& ClassesOf(const OpenDocumentStyle* style);
    // 90 (read upwards), 270 (read downwards) or 0, from the style or its parents.
    int TurnOf(const OpenDocumentStyle* style, int depth = 0) const;
    void RenderFrame(const OpenDocumentFrame& frame, bool anchored, QString& out, double dxMM = 0, double dyMM = 0);
    void RenderTextFrame(const OpenDocumentFrame& frame, QString& out, double dxMM = 0, double dyMM = 0);
    // The class numbers of a style and its parents (ClassesOf must have been asked for it).
    void AddUsed(const OpenDocumentStyle* style, std::set<int>& used);
    // The classes a rendered text frame and its paragraphs use.
    void AddFrameUsed(const OpenDocumentFrame& frame, std::set<int>& used);
    // The millimetres a cell's content needs in height (0 for an empty cell).
    double NeededHeightMM(const OpenDocumentCell& cell, double widthMM) const;
    double FontSizePtOf(const OpenDocumentStyle* style, int depth = 0) const;
    bool WrapsOf(const OpenDocumentStyle* style, int depth = 0) const;
    static QString BaseStyle(const QString& fontName);
    // Whether the style's text may run on into empty cells to its right, as a spreadsheet shows it: one line,
    // aligned to the start, not turned.
    bool SpillsRight(const OpenDocumentStyle* style, int depth = 0) const;

    const OpenDocument& m_document;
    QString m_fontName;
    QString m_classPrefix;
    std::unordered_map<const OpenDocumentStyle*, QString> m_classes;
    // The class numbers of each style with its parents', and the rule of each class number.
    std::unordered_map<const OpenDocumentStyle*, std::vector<int>> m_classNumbers;
    std::map<int, QString> m_rules;
    QString m_css;
    int m_nextClass = 0;
    mutable std::size_t m_layoutLooks = 0;
};

} // namespace vanrik::opendocument
