#pragma once

#include "datagrid/DataGridCellCollection.h"
#include "datagrid/DataGridDetailsPresenter.h"
#include "datagrid/DataGridElement.h"
#include "datagrid/DataGridRowHeader.h"
#include "datagrid/IEnumerator.h"

#include <QBrush>
#include <QStringList>
#include <limits>
#include <optional>

namespace vanrik {

class DataGridDataTemplate;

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
    const DataGridRowHeader& HeaderCell() const { return m_headerCell; }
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
    Visibility DetailsVisibility() const { return m_appliedDetailsVisibility.value_or(Visibility::Collapsed); }
    // Shows or hides this row's details whatever the grid's mode says; kept per row index by the grid.
    void SetDetailsVisibility(Visibility visibility);
    // What the grid's table and mode give this row's index; needs a grid and an item like SetDetailsVisibility.
    Visibility ActualDetailsVisibility() const;
    // The details content was loaded and announced; it is announced again as it goes.
    bool AreDetailsLoaded() const { return m_detailsLoaded; }
    // The row's own details template, else the grid's RowDetailsTemplate.
    using TemplatePtr = std::shared_ptr<const DataGridDataTemplate>;
    const TemplatePtr& DetailsTemplate() const { return m_detailsTemplate; }
    void SetDetailsTemplate(TemplatePtr detailsTemplate);
    const TemplatePtr& ActualDetailsTemplate() const;
    bool IsValid() const { return m_isValid; }
    // Read-only from outside: always refused. The grid sets it through SetIsValidInternal.
    void SetIsValid(bool valid);
    void SetIsValidInternal(bool valid) { m_isValid = valid; }

    // What the row header shows, and its style: the row's own HeaderStyle, else the grid's RowHeaderStyle.
    const QString& Header() const { return m_headerCell.Content(); }
    void SetHeader(const QString& header);
    const std::shared_ptr<const DataGridStyle>& HeaderStyle() const { return m_headerStyle; }
    void SetHeaderStyle(std::shared_ptr<const DataGridStyle> style);

    // The row's own brushes (or its style's "Background" and "Foreground"); they win over the grid's row and
    // alternating brushes for the background, and stand in for them for the text.
    using Brush = std::optional<QBrush>;
    const Brush& Background() const { return m_background; }
    void SetBackground(const Brush& brush);
    const Brush& Foreground() const { return m_foreground; }
    void SetForeground(const Brush& brush);
    // What EnsureBackground and EnsureForeground chose; none leaves it to the palette.
    const Brush& ComputedBackground() const { return m_computedBackground; }
    const Brush& ComputedForeground() const { return m_computedForeground; }
    // The line below the cells: shown for horizontal grid lines; the row header's separator follows it.
    Visibility BottomGridLineVisibility() const { return m_bottomGridLineVisibility; }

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
    void EnsureHeaderVisibility();
    void InvalidateHorizontalArrange();

private:
    void Refresh(int aspect);
    // With recycle the content stays for the row's next item; without, the row forgets its template too.
    void UnloadDetails(bool recycle);
    // The details shown so far came from another template than the one that applies now: they go.
    void DropStaleDetails();
    // Loaded details content is announced as it goes.
    void AnnounceDetailsUnloading();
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
    // The visibility last applied to the details; unset after an unload (collapsed), so the next one always
    // applies.
    std::optional<Visibility> m_appliedDetailsVisibility = Visibility::Collapsed;
    TemplatePtr m_detailsTemplate;
    // The template whose content the details show.
    TemplatePtr m_appliedDetailsTemplate;
    bool m_isValid = true;
    std::shared_ptr<const DataGridStyle> m_headerStyle;
    Brush m_background;
    Brush m_foreground;
    Brush m_computedBackground;
    Brush m_computedForeground;
    Visibility m_bottomGridLineVisibility = Visibility::Collapsed;
};

} // namespace vanrik
