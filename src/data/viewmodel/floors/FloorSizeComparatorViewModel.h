#pragma once

#include "data/viewmodel/floors/FloorSizeViewModel.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QVector2D>
#include <memory>

namespace vanrik {

class Floor;
class IFloorRepository;

// The paper size about to be given to a floor beside the plan sizes of the project's other floors of the same
// kind, drawn to one scale, with a warning when it is far larger or smaller than all of them. Rebuilt on every
// change of the target, the chosen size or the floors.
class FloorSizeComparatorViewModel : public ViewModelBase
{
public:
    static constexpr const char* TargetFloorProperty = "TargetFloor";
    static constexpr const char* SelectedPageSizeProperty = "SelectedPageSize";
    static constexpr const char* SizeWarningVisibleProperty = "SizeWarningVisible";
    static constexpr const char* NoComparisonDataAvailableProperty = "NoComparisonDataAvailable";

    // Listens to the repository's floor changes without keeping the view model alive.
    static std::shared_ptr<FloorSizeComparatorViewModel> Create(std::shared_ptr<IFloorRepository> floors);

    const std::shared_ptr<Floor>& TargetFloor() const noexcept { return m_targetFloor; }
    void SetTargetFloor(const std::shared_ptr<Floor>& floor);
    QVector2D SelectedPageSize() const noexcept { return m_selectedPageSize; }
    void SetSelectedPageSize(QVector2D size);
    ObservableCollection<std::shared_ptr<const FloorSizeViewModel>>& Items() noexcept { return m_items; }
    bool SizeWarningVisible() const noexcept { return m_sizeWarningVisible; }
    bool NoComparisonDataAvailable() const noexcept { return m_noComparisonDataAvailable; }

    void UpdateComparisonItems();

    explicit FloorSizeComparatorViewModel(std::shared_ptr<IFloorRepository> floors);

private:
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<Floor> m_targetFloor;
    QVector2D m_selectedPageSize;
    ObservableCollection<std::shared_ptr<const FloorSizeViewModel>> m_items;
    bool m_sizeWarningVisible = false;
    bool m_noComparisonDataAvailable = true;
    std::shared_ptr<void> m_floorsListener;
};

} // namespace vanrik
