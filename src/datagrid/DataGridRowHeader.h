#pragma once

#include "datagrid/DataGridEnums.h"
#include "datagrid/DataGridStyle.h"

#include <QBrush>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vanrik {

class DataGrid;
class DataGridElement;
class DataGridRow;
class DataGridRowGroupHeader;

// The header at the left end of a row or of a group header: it mirrors its owner's condition (current, selected,
// editing, pointer over, grid focused, valid) in its state; a tap on a row's header selects the row.
class DataGridRowHeader
{
public:
    static constexpr int kCurrentRow = 16;
    static constexpr int kSelected = 8;
    static constexpr int kEditing = 4;
    static constexpr int kPointerOver = 2;
    static constexpr int kFocused = 1;

    explicit DataGridRowHeader(DataGridElement* owner = nullptr) : m_owner(owner) {}

    DataGridElement* Owner() const { return m_owner; }
    void SetOwner(DataGridElement* owner) { m_owner = owner; }
    // The owner as a row, or none when a group header owns the header.
    DataGridRow* OwningRow() const;
    DataGridRowGroupHeader* OwningRowGroupHeader() const;
    DataGrid* OwningGrid() const;
    // The owning row's slot, or the slot of the owning header's group.
    int Slot() const;
    const QString& Content() const { return m_content; }
    void SetContent(const QString& content) { m_content = content; }
    const std::optional<QBrush>& SeparatorBrush() const { return m_separatorBrush; }
    void SetSeparatorBrush(const std::optional<QBrush>& brush) { m_separatorBrush = brush; }
    Visibility SeparatorVisibility() const { return m_separatorVisibility; }
    void SetSeparatorVisibility(Visibility visibility) { m_separatorVisibility = visibility; }
    Visibility HeaderVisibility() const { return m_visibility; }
    void SetVisibility(Visibility visibility) { m_visibility = visibility; }
    const std::shared_ptr<const DataGridStyle>& Style() const { return m_style; }
    void EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle);
    // Shown (and its style ensured) while the grid shows row headers, else collapsed; without a grid, as it is.
    void EnsureStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle);
    void EnsureVisibility();

    // The size the header asks for, its content's from the host: a row's header takes a fixed RowHeaderWidth,
    // or with an automatic one grows with its content but never below the grid's current header width. A
    // collapsed header asks for nothing.
    QSizeF Measure();
    const QSizeF& DesiredSize() const { return m_desiredSize; }

    // The states tried for a state number (bits above), the ideal one first, then its fallbacks.
    static QStringList StateChain(int stateNumber);
    static QStringList ValidityStateNames(bool rowValid);
    void ApplyOwnerState(bool animate);
    const QStringList& CurrentStates() const { return m_currentStates; }

private:
    DataGridElement* m_owner;
    QString m_content;
    std::optional<QBrush> m_separatorBrush;
    Visibility m_separatorVisibility = Visibility::Visible;
    Visibility m_visibility = Visibility::Visible;
    std::shared_ptr<const DataGridStyle> m_style;
    QStringList m_currentStates;
    QSizeF m_desiredSize;
};

} // namespace vanrik
