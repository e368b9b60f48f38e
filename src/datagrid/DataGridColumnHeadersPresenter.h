#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace vanrik {

class DataGrid;
class DataGridColumn;

// The panel of the column headers. Its measure is where the grid sizes its columns; its arrange places frozen
// headers at the left, scrolls the others, clips what slides under the frozen ones and sizes the filler.
class DataGridColumnHeadersPresenter
{
public:
    // A star column measured without a width limit gets at most this much.
    static constexpr double kMaximumStarColumnWidth = 10000;

    DataGrid* OwningGrid() const { return m_owningGrid; }
    void SetOwningGrid(DataGrid* grid) { m_owningGrid = grid; }

    DataGridColumn* DragColumn() const { return m_dragColumn; }
    void SetDragColumn(DataGridColumn* column) { m_dragColumn = column; }
    // A move shows the dragged header copy and the drop marker.
    bool ShowsIndicators() const { return m_showsIndicators; }
    void SetShowsIndicators(bool shows) { m_showsIndicators = shows; }
    double DragIndicatorOffset() const { return m_dragIndicatorOffset; }
    void SetDragIndicatorOffset(double offset) { m_dragIndicatorOffset = offset; }
    double DropLocationIndicatorOffset() const { return m_dropLocationIndicatorOffset; }
    void SetDropLocationIndicatorOffset(double offset) { m_dropLocationIndicatorOffset = offset; }
    // Where the arrange put the indicators, with the part left visible (in their own coordinates).
    QRectF DragIndicatorRect() const { return m_dragIndicatorRect; }
    std::optional<QRectF> DragIndicatorClip() const { return m_dragIndicatorClip; }
    QRectF DropLocationIndicatorRect() const { return m_dropLocationIndicatorRect; }
    std::optional<QRectF> DropLocationIndicatorClip() const { return m_dropLocationIndicatorClip; }

    QSizeF Measure(const QSizeF& availableSize);
    void Arrange(const QSizeF& finalSize);
    QSizeF DesiredSize() const { return m_desiredSize; }
    bool FillerVisible() const { return m_fillerVisible; }
    QRectF FillerRect() const { return m_fillerRect; }

    // The clip of a scrolling header that slides under the frozen ones; none while it is clear of them.
    static std::optional<QRectF> HeaderClip(double frozenWidth, double headerLeft, double width, double height);
    // The clip of an indicator between a left and a right limit; none while it fits.
    static std::optional<QRectF> IndicatorClip(double leftLimit, double rightLimit, double left, double width,
                                               double height);

private:
    void ClipIndicator(bool dragIndicator, double frozenWidth);

    DataGrid* m_owningGrid = nullptr;
    DataGridColumn* m_dragColumn = nullptr;
    bool m_showsIndicators = false;
    double m_dragIndicatorOffset = 0;
    double m_dropLocationIndicatorOffset = 0;
    QRectF m_dragIndicatorRect;
    std::optional<QRectF> m_dragIndicatorClip;
    QRectF m_dropLocationIndicatorRect;
    std::optional<QRectF> m_dropLocationIndicatorClip;
    QSizeF m_desiredSize;
    bool m_fillerVisible = false;
    QRectF m_fillerRect;
};

} // namespace vanrik
