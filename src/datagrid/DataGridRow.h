#pragma once

#include "datagrid/DataGridCellCollection.h"
#include "datagrid/DataGridDetailsPresenter.h"
#include "datagrid/DataGridElement.h"
#include "datagrid/DataGridRowHeader.h"
#include "datagrid/IEnumerator.h"

#include <QStringList>
#include <limits>

namespace vanrik {

// The element of a data row: which item it shows at which slot and row index, and its row-level state.
class DataGridRow : public DataGridElement
{
public:
    static constexpr int kSelected = 8;
    static constexpr int kEditing = 4;
    static constexpr int kPointerOver = 2;
    static constexpr int kFocused = 1;

    DataGridRow();
    bool IsRow() const override { return true; }

    DataGridCellCollection& Cells() { return m_cells; }
    const DataGridCellCollection& Cells() const { return m_cells; }
    DataGridRowHeader& HeaderCell() { return m_headerCell; }
    bool IsPointerOver() const { return m_isPointerOver; }
    void SetIsPointerOver(bool over);

    // The states tried for a state number (bits above): the ideal one, then its fallbacks. Normal is
    // "NormalAlternatingRow" on odd rows.
    static QStringList StateChain(int stateNumber, int index);
    static QStringList ValidityStateNames(bool isValid);
    const QStringList& CurrentStates() const { return m_currentStates; }

    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const DataItem& DataContext() const { return m_dataContext; }
    void SetDataContext(DataItem item) { m_dataContext = std::move(item); }

    // NaN: the row sizes to its content.
    double Height() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double DetailsContentHeight() const { return m_detailsPresenter.ContentHeight(); }
    void SetDetailsContentHeight(double height) { m_detailsPresenter.SetContentHeight(height); }
    DataGridDetailsPresenter& DetailsPresenter() { return m_detailsPresenter; }
    const DataGridDetailsPresenter& DetailsPresenter() const { return m_detailsPresenter; }
    Visibility DetailsVisibility() const { return m_detailsVisibility; }
    // Shows or hides this row's details whatever the grid's mode says; kept per row index by the grid.
    void SetDetailsVisibility(Visibility visibility);
    // The details content was loaded and announced; it is announced again as it goes.
    bool AreDetailsLoaded() const { return m_detailsLoaded; }
    bool IsValid() const { return m_isValid; }
    void SetIsValid(bool valid) { m_isValid = valid; }

    bool IsSelected() const;
    bool IsRecyclable() const;
    bool IsEditing() const;

    // Leaves the grid; with recycle it waits for reuse. The slot becomes -1 either way.
    void DetachFromDataGrid(bool recycle);
    // With raiseNotification the grid announces the change (DetailsVisibilityChangedForRow).
    void SetDetailsVisibilityInternal(Visibility visibility, bool raiseNotification);

    // The looks follow the row's state, the alternating colours its index; the host repaints.
    void ApplyState(bool animate);
    void ApplyCellsState(bool animate);
    void EnsureBackground();
    void EnsureForeground();
    void EnsureGridLines();
    void EnsureHeaderStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle);
    void InvalidateHorizontalArrange();

private:
    void Refresh(int aspect);
    void UnloadDetails();
    friend class DataGrid;

    DataGridCellCollection m_cells;
    DataGridRowHeader m_headerCell;
    bool m_isPointerOver = false;
    QStringList m_currentStates;

    int m_index = -1;
    DataItem m_dataContext;
    double m_height = std::numeric_limits<double>::quiet_NaN();
    DataGridDetailsPresenter m_detailsPresenter{this};
    bool m_detailsLoaded = false;
    Visibility m_detailsVisibility = Visibility::Collapsed;
    bool m_isValid = true;
};

} // namespace vanrik
