#include "datagrid/DataGridColumn.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridCell.h"
#include "datagrid/DataGridColumnHeader.h"
#include "datagrid/DataGridError.h"
#include "datagrid/DoubleUtil.h"

#include <cmath>
#include <limits>

namespace vanrik {

namespace {
constexpr double kMinimumStarWidth = 0.001;
} // namespace

DataGridColumn::DataGridColumn() = default;
DataGridColumn::~DataGridColumn() = default;

int DataGridColumn::DisplayIndex() const
{
    if (m_owningGrid && m_owningGrid->Columns().RowGroupSpacerColumn().IsRepresented())
        return m_displayIndexWithSpacer - 1;
    return m_displayIndexWithSpacer;
}

void DataGridColumn::SetDisplayIndex(int value)
{
    if (value == std::numeric_limits<int>::max())
        throw DataGridError::ValueMustBeLessThan(QStringLiteral("value"), QStringLiteral("DisplayIndex"),
                                                 std::numeric_limits<int>::max());
    if (!m_owningGrid) {
        if (value < -1)
            throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                 QStringLiteral("DisplayIndex"), -1);
        m_displayIndexWithSpacer = value;
        return;
    }
    DataGridColumnCollection& columns = m_owningGrid->Columns();
    if (columns.RowGroupSpacerColumn().IsRepresented())
        ++value;
    if (m_displayIndexWithSpacer == value)
        return;
    if (value < 0 || value >= columns.InternalCount())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("value"), QStringLiteral("DisplayIndex"), 0, true,
                                                columns.Count(), false);
    m_owningGrid->OnColumnDisplayIndexChanging(*this, value);
    m_displayIndexWithSpacer = value;
    m_owningGrid->SetInDisplayIndexAdjustments(true);
    struct Clear
    {
        DataGrid* grid;
        ~Clear() { grid->SetInDisplayIndexAdjustments(false); }
    } clear{m_owningGrid};
    m_owningGrid->OnColumnDisplayIndexChanged(this);
    m_owningGrid->OnColumnDisplayIndexChanged_PostNotification();
}

void DataGridColumn::SetColumnVisibility(Visibility visibility)
{
    if (m_visibility == visibility)
        return;
    if (m_owningGrid)
        m_owningGrid->OnColumnVisibleStateChanging(*this);
    m_visibility = visibility;
    if (m_headerCell)
        m_headerCell->SetVisibility(visibility);
    if (m_owningGrid)
        m_owningGrid->OnColumnVisibleStateChanged(*this);
}

bool DataGridColumn::IsReadOnly() const
{
    if (!m_owningGrid)
        return m_isReadOnly.value_or(false);
    return m_isReadOnly.value_or(false) || m_owningGrid->IsReadOnly();
}

void DataGridColumn::SetIsReadOnly(bool readOnly)
{
    if (m_isReadOnly && *m_isReadOnly == readOnly)
        return;
    if (m_owningGrid)
        m_owningGrid->OnColumnReadOnlyStateChanging(*this, readOnly);
    m_isReadOnly = readOnly;
}

void DataGridColumn::SetHeader(QString header)
{
    if (m_header == header)
        return;
    m_header = std::move(header);
    if (m_headerCell)
        m_headerCell->SetContent(m_header);
}

bool DataGridColumn::CanUserReorder() const
{
    if (m_canUserReorder)
        return *m_canUserReorder;
    return m_owningGrid ? m_owningGrid->CanUserReorderColumns() : true;
}

bool DataGridColumn::CanUserResize() const
{
    if (m_canUserResize)
        return *m_canUserResize;
    return m_owningGrid ? m_owningGrid->CanUserResizeColumns() : true;
}

void DataGridColumn::SetCanUserResize(bool value)
{
    m_canUserResize = value;
    if (m_owningGrid && IsVisible())
        m_owningGrid->EnsureHorizontalLayout();
}

bool DataGridColumn::ActualCanUserResize() const
{
    if (!m_owningGrid || IsFillerColumn())
        return false;
    return m_owningGrid->CanUserResizeColumns() && m_canUserResize.value_or(true);
}

void DataGridColumn::SetSortDirection(std::optional<DataGridSortDirection> direction)
{
    if (m_sortDirection == direction)
        return;
    m_sortDirection = direction;
    if (m_headerCell)
        m_headerCell->ApplyState(true);
}

void DataGridColumn::SetCellStyle(const StylePtr& style)
{
    if (m_cellStyle == style)
        return;
    const StylePtr previous = m_cellStyle;
    m_cellStyle = style;
    if (m_owningGrid)
        m_owningGrid->OnColumnCellStyleChanged(*this, previous);
}

void DataGridColumn::SetHeaderStyle(const StylePtr& style)
{
    if (m_headerStyle == style)
        return;
    const StylePtr previous = m_headerStyle;
    m_headerStyle = style;
    if (m_headerCell)
        m_headerCell->EnsureStyle(previous);
    // Its font and padding may change the headers' height.
    if (m_owningGrid)
        m_owningGrid->InvalidateMeasure();
}

DataGridColumnHeader* DataGridColumn::HeaderCell()
{
    if (!m_headerCell)
        m_headerCell = CreateHeader();
    return m_headerCell.get();
}

std::unique_ptr<DataGridColumnHeader> DataGridColumn::CreateHeader()
{
    auto header = std::make_unique<DataGridColumnHeader>(this);
    header->SetContent(m_header);
    header->EnsureStyle(nullptr);
    return header;
}

// ---- Width ----

DataGridLength DataGridColumn::Width() const
{
    if (m_width)
        return *m_width;
    if (m_owningGrid)
        return m_owningGrid->ColumnWidth();
    return DataGridLength::Auto();
}

void DataGridColumn::SetWidth(const DataGridLength& width)
{
    // A length with NaN parts never equals, so such a value is always taken.
    if (m_width && *m_width == width)
        return;
    m_usesGridColumnWidth = false;
    if (!m_owningGrid) {
        m_width = width;
        return;
    }
    const DataGridLength coerced = CoerceWidth(width);
    if (coerced.IsStar() != Width().IsStar()) {
        m_width = coerced;
        m_hasBeenArranged = false;
        if (IsVisible())
            m_owningGrid->EnsureHorizontalLayout();
    } else {
        Resize(coerced.Value(), coerced.UnitType(), coerced.DesiredValue(), coerced.DisplayValue(), false);
    }
}

double DataGridColumn::MinWidth() const
{
    return m_minWidth.value_or(0.0);
}

void DataGridColumn::SetMinWidth(double value)
{
    if (std::isnan(value))
        throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("MinWidth"));
    if (value < 0)
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"), QStringLiteral("MinWidth"), 0);
    if (std::isinf(value))
        throw DataGridError::ValueCannotBeSetToInfinity(QStringLiteral("MinWidth"));
    if (value > ActualMaxWidth())
        throw DataGridError::ValueMustBeLessThanOrEqualTo(QStringLiteral("value"), QStringLiteral("MinWidth"),
                                                          QStringLiteral("MaxWidth"));
    if (m_minWidth && *m_minWidth == value)
        return;
    const double oldValue = ActualMinWidth();
    m_minWidth = value;
    if (m_owningGrid)
        m_owningGrid->OnColumnMinWidthChanged(*this, oldValue);
}

double DataGridColumn::MaxWidth() const
{
    return m_maxWidth.value_or(DoubleUtil::kInfinity);
}

void DataGridColumn::SetMaxWidth(double value)
{
    // A NaN maximum would make every limit test false; it is refused like a negative one.
    if (std::isnan(value))
        throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("MaxWidth"));
    if (value < 0)
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"), QStringLiteral("MaxWidth"), 0);
    if (value < ActualMinWidth())
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"), QStringLiteral("MaxWidth"),
                                                             QStringLiteral("MinWidth"));
    if (m_maxWidth && *m_maxWidth == value)
        return;
    const double oldValue = ActualMaxWidth();
    m_maxWidth = value;
    if (m_owningGrid)
        m_owningGrid->OnColumnMaxWidthChanged(*this, oldValue);
}

double DataGridColumn::ActualMinWidth() const
{
    double minimum = m_minWidth ? *m_minWidth : (m_owningGrid ? m_owningGrid->MinColumnWidth() : 0.0);
    if (Width().IsStar())
        minimum = std::max(kMinimumStarWidth, minimum);
    return minimum;
}

double DataGridColumn::ActualMaxWidth() const
{
    if (m_maxWidth)
        return *m_maxWidth;
    return m_owningGrid ? m_owningGrid->MaxColumnWidth() : DoubleUtil::kInfinity;
}

double DataGridColumn::ActualWidth() const
{
    if (!m_owningGrid)
        return ActualMinWidth();
    const double display = Width().DisplayValue();
    return std::isnan(display) ? ActualMinWidth() : display;
}

DataGridLength DataGridColumn::CoerceWidth(const DataGridLength& width) const
{
    double desired = width.DesiredValue();
    if (std::isnan(desired)) {
        if (width.IsStar() && m_owningGrid) {
            double totalStarValues = 0;
            double totalStarDesired = 0;
            double totalNonStar = 0;
            for (DataGridColumn* column : m_owningGrid->Columns().GetVisibleColumns()) {
                if (column == this || std::isnan(column->Width().DesiredValue()))
                    continue;
                const DataGridLength w = column->Width();
                if (w.IsStar()) {
                    totalStarValues += w.Value();
                    totalStarDesired += w.DesiredValue();
                } else {
                    totalNonStar += column->ActualWidth();
                }
            }
            if (totalStarValues != 0)
                desired = totalStarDesired * width.Value() / totalStarValues;
            else
                desired = std::max(ActualMinWidth(), m_owningGrid->CellsWidth() - totalNonStar);
        } else if (width.IsAbsolute()) {
            desired = width.Value();
        } else {
            desired = ActualMinWidth();
        }
    }
    double display = width.DisplayValue();
    if (std::isnan(display))
        display = desired;
    display = DoubleUtil::ClampMinWins(display, ActualMinWidth(), ActualMaxWidth());
    return DataGridLength(width.Value(), width.UnitType(), desired, display);
}

void DataGridColumn::Resize(double value, DataGridLengthUnitType unitType, double desiredValue, double displayValue,
                            bool userInitiated)
{
    const DataGridLength oldWidth = Width();
    double newValue = value;
    DataGridLengthUnitType newUnit = unitType;
    double newDesired = desiredValue;
    double newDisplay = DoubleUtil::ClampMinWins(displayValue, ActualMinWidth(), ActualMaxWidth());

    if (m_owningGrid) {
        int starColumnsCount = 0;
        double totalDisplayWidth = 0;
        for (DataGridColumn* column : m_owningGrid->Columns().GetVisibleColumns()) {
            column->SetWidthInternalNoCallback(column->CoerceWidth(column->Width()));
            totalDisplayWidth += column->ActualWidth();
            if (column != this && column->Width().IsStar())
                ++starColumnsCount;
        }
        const auto available = m_owningGrid->RowsPresenterAvailableSize();
        const bool hasInfiniteAvailableWidth = !available || std::isinf(available->width());
        if (!hasInfiniteAvailableWidth
            && (starColumnsCount > 0
                || (unitType == DataGridLengthUnitType::Star && Width().IsStar() && userInitiated))) {
            const double limitedDisplayValue0 = Width().DisplayValue();
            const double availableIncrease = std::max(0.0, m_owningGrid->CellsWidth() - totalDisplayWidth);
            const double desiredChange = newDisplay - limitedDisplayValue0;
            double limited = limitedDisplayValue0;
            if (desiredChange > availableIncrease) {
                const double rest = desiredChange - availableIncrease;
                limited += availableIncrease + rest
                    + m_owningGrid->DecreaseColumnWidths(DisplayIndex() + 1, -rest, userInitiated);
            } else if (desiredChange > 0) {
                limited += desiredChange;
            } else {
                limited += desiredChange
                    + m_owningGrid->IncreaseColumnWidths(DisplayIndex() + 1, -desiredChange, userInitiated);
            }
            if (ActualCanUserResize() || (Width().IsStar() && !userInitiated))
                newDisplay = limited;
        }
        if (userInitiated) {
            newDesired = newDisplay;
            if (!Width().IsStar()) {
                m_usesGridColumnWidth = false;
                newValue = newDisplay;
                newUnit = DataGridLengthUnitType::Pixel;
            } else if (starColumnsCount > 0 && !hasInfiniteAvailableWidth) {
                m_usesGridColumnWidth = false;
                newValue = Width().Value() * newDisplay / ActualWidth();
            }
        }
    }
    newValue = std::min(std::numeric_limits<double>::max(), newValue);
    const DataGridLength newWidth(newValue, newUnit, newDesired, newDisplay);
    m_width = newWidth;
    if (!(newWidth == oldWidth) && m_owningGrid && IsVisible())
        m_owningGrid->EnsureHorizontalLayout();
}

void DataGridColumn::SetWidthDesiredValue(double value)
{
    const DataGridLength w = Width();
    m_width = DataGridLength(w.Value(), w.UnitType(), value, w.DisplayValue());
}

void DataGridColumn::SetWidthDisplayValue(double value)
{
    const DataGridLength w = Width();
    m_width = DataGridLength(w.Value(), w.UnitType(), w.DesiredValue(), value);
}

void DataGridColumn::SetWidthStarValue(double value)
{
    m_usesGridColumnWidth = false;
    const DataGridLength w = Width();
    m_width = DataGridLength(value, w.UnitType(), w.DesiredValue(), w.DisplayValue());
}

double DataGridColumn::ComputeLayoutRoundedWidth(double leftEdge)
{
    if (m_owningGrid && m_owningGrid->UseLayoutRounding()) {
        const double scale = m_owningGrid->LayoutScale();
        const double roundedLeft = std::floor(scale * leftEdge + 0.5) / scale;
        const double roundedRight = std::floor(scale * (leftEdge + ActualWidth()) + 0.5) / scale;
        m_layoutRoundedWidth = roundedRight - roundedLeft;
    } else {
        m_layoutRoundedWidth = ActualWidth();
    }
    return m_layoutRoundedWidth;
}

// ---- Content ----

QString DataGridColumn::GetCellText(const DataItem&) const
{
    return {};
}

std::shared_ptr<void> DataGridColumn::GenerateElement(DataGridCell&, const DataItem&)
{
    return nullptr;
}

std::shared_ptr<void> DataGridColumn::GenerateEditingElement(DataGridCell&, const DataItem&)
{
    return nullptr;
}

void DataGridColumn::SetElementDataContext(const std::shared_ptr<void>&, const DataItem&) {}

QVariant DataGridColumn::PrepareCellForEdit(const std::shared_ptr<void>&, const DataGridEditingTrigger&)
{
    return {};
}

void DataGridColumn::CancelCellEdit(const std::shared_ptr<void>&, const QVariant&) {}

void DataGridColumn::RefreshCellContent(const std::shared_ptr<void>&, const QString&) {}

std::shared_ptr<void> DataGridColumn::GetCellContent(DataGridRow* row) const
{
    if (!row)
        throw ArgumentNullError(QStringLiteral("dataGridRow"));
    if (!m_owningGrid)
        throw DataGridError::NoOwningGrid(TypeName());
    if (row->OwningGrid() != m_owningGrid)
        return nullptr;
    const DataGridCell* cell = row->Cells().at(m_index);
    return cell ? cell->Content() : nullptr;
}

void DataGridColumn::NotifyPropertyChanged(const QString& propertyName)
{
    if (m_owningGrid)
        m_owningGrid->RefreshColumnElements(*this, propertyName);
}

std::vector<DataGridBindingInfo> DataGridColumn::CreateBindings(const std::shared_ptr<void>&, const DataItem&)
{
    return {};
}

std::shared_ptr<void> DataGridColumn::GenerateEditingElementInternal(DataGridCell& cell, const DataItem& item)
{
    if (!m_editingElement)
        m_editingElement = GenerateEditingElement(cell, item);
    if (m_editingBindingsMade || !m_editingElement)
        return m_editingElement;
    m_editingBindings = CreateBindings(m_editingElement, item);
    m_editingBindingsMade = true;
    return m_editingElement;
}

std::vector<DataGridBindingInfo> DataGridColumn::InputBindings(const std::shared_ptr<void>& element, const DataItem& item)
{
    if (m_editingBindingsMade && element == m_editingElement)
        return m_editingBindings;
    return CreateBindings(element, item);
}

void DataGridColumn::UpdateBindingSource(const DataGridBindingInfo&, const DataItem&) {}

void DataGridColumn::RemoveEditingElement()
{
    m_editingElement.reset();
    m_editingBindings.clear();
    m_editingBindingsMade = false;
}

} // namespace vanrik
