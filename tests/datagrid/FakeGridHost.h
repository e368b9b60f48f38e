#pragma once

#include "datagrid/DataGridElement.h"
#include "datagrid/IDataGridHost.h"

#include <functional>
#include <set>

namespace vanrik::test {

// Measures rows at a fixed height (or per item) and keeps track of the elements the grid realised.
class FakeHost : public IDataGridHost
{
public:
    double rowHeight = 22;
    std::function<double(const DataGridElement&)> heightOf;
    std::set<const DataGridElement*> children;
    int rowsCreated = 0;
    int layoutRequests = 0;
    // The height of a row's details area while they are shown.
    double detailsHeight = 0;

    void OnRowCreated(DataGridRow&) override { ++rowsCreated; }
    void OnElementAdded(DataGridElement& element) override { children.insert(&element); }
    void OnElementRemoved(DataGridElement& element) override { children.erase(&element); }
    double MeasureElementHeight(DataGridElement& element) override
    {
        return heightOf ? heightOf(element) : rowHeight;
    }
    double MeasureRowDetails(DataGridRow&) override { return detailsHeight; }
    void ScheduleLayout() override { ++layoutRequests; }
};

} // namespace vanrik::test
