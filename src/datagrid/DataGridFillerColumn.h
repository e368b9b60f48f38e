#pragma once

#include "datagrid/DataGridColumn.h"

namespace vanrik {

// The grid's own columns: the one that fills the room right of the last column, and the indent in front of all
// columns while rows are grouped. Read-only, and they make no elements.
class DataGridFillerColumn : public DataGridColumn
{
public:
    QString TypeName() const override { return QStringLiteral("DataGridFillerColumn"); }
    explicit DataGridFillerColumn(DataGrid* owningGrid);

    bool IsFillerColumn() const override { return true; }
    double FillerWidth() const { return m_fillerWidth; }
    void SetFillerWidth(double width) { m_fillerWidth = width; }

protected:
    std::unique_ptr<DataGridColumnHeader> CreateHeader() override;

private:
    double m_fillerWidth = 0;
};

} // namespace vanrik
