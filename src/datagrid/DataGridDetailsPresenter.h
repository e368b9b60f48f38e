#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace vanrik {

class DataGrid;
class DataGridRow;

// The area below a row's cells that holds its details. Its height is the one the row gives it, not the
// content's; it spans the cells area less the group indent, scrolling with the cells or, with frozen details,
// staying in place.
class DataGridDetailsPresenter
{
public:
    explicit DataGridDetailsPresenter(DataGridRow* owningRow = nullptr) : m_owningRow(owningRow) {}

    DataGridRow* OwningRow() const { return m_owningRow; }
    void SetOwningRow(DataGridRow* row) { m_owningRow = row; }
    DataGrid* OwningGrid() const;
    // NaN or negative heights count as 0.
    double ContentHeight() const { return m_contentHeight; }
    void SetContentHeight(double height) { m_contentHeight = height; }
    // The details content is loaded into the area.
    bool HasContent() const { return m_hasContent; }
    void SetHasContent(bool hasContent) { m_hasContent = hasContent; }

    // The width its content is measured with: the cells area (only the visible part for frozen details) less
    // the group indent.
    double AvailableWidth() const;
    // The size the area asks for.
    QSizeF Measure() const;
    struct Arrangement
    {
        // In the row's coordinates, which move by the horizontal offset with the cells.
        QRectF Content;
        // The visible part; none with frozen details.
        std::optional<QRectF> Clip;
    };
    Arrangement Arrange() const;

private:
    double EffectiveHeight() const;

    DataGridRow* m_owningRow;
    double m_contentHeight = 0;
    bool m_hasContent = false;
};

} // namespace vanrik
