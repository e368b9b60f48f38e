#include "data/viewmodel/floors/FloorSizeComparatorViewModel.h"

#include "data/model/Floor.h"
#include "data/repositories/IFloorRepository.h"
#include "data/strings/Resources.h"

#include <algorithm>
#include <limits>

namespace vanrik {

namespace {

bool isZero(QVector2D size)
{
    return size.x() == 0 && size.y() == 0;
}

// The floor's name, or the text of the key when it has none (an empty name stays empty).
QString nameOr(const Floor& floor, QStringView key)
{
    return floor.InternalName() ? floor.ShortName() : Resources::Text(key);
}

} // namespace

FloorSizeComparatorViewModel::FloorSizeComparatorViewModel(std::shared_ptr<IFloorRepository> floors)
    : m_floors(std::move(floors))
{
}

std::shared_ptr<FloorSizeComparatorViewModel> FloorSizeComparatorViewModel::Create(
    std::shared_ptr<IFloorRepository> floors)
{
    auto vm = std::make_shared<FloorSizeComparatorViewModel>(floors);
    if (floors)
        vm->m_floorsListener = AddWeakFloorsChangedListener(
            *floors, vm, [](FloorSizeComparatorViewModel& self, IFloorRepository&, const FloorsChangedEventArgs&) {
                self.UpdateComparisonItems();
            });
    return vm;
}

void FloorSizeComparatorViewModel::SetTargetFloor(const std::shared_ptr<Floor>& floor)
{
    if (floor == m_targetFloor)
        return;
    m_targetFloor = floor;
    OnPropertyChanged(TargetFloorProperty);
    UpdateComparisonItems();
}

void FloorSizeComparatorViewModel::SetSelectedPageSize(QVector2D size)
{
    if (size.x() == m_selectedPageSize.x() && size.y() == m_selectedPageSize.y())
        return;
    m_selectedPageSize = size;
    OnPropertyChanged(SelectedPageSizeProperty);
    UpdateComparisonItems();
}

void FloorSizeComparatorViewModel::UpdateComparisonItems()
{
    struct Entry
    {
        QString name;
        bool selected = false;
        QVector2D size;
        std::optional<QVector2D> previous;
    };
    m_items.Clear();
    const FloorType kind = m_targetFloor ? m_targetFloor->FloorType() : FloorType::NormalFloor;
    std::vector<Entry> entries;
    std::vector<float> otherAreas;
    if (m_floors) {
        for (const auto& floor : m_floors->AllFloors()) {
            if (!floor || floor->FloorType() != kind)
                continue;
            const bool hasPaper = floor->PlanHash().has_value() && !isZero(floor->PaperSizeMM());
            const bool isTarget = m_targetFloor && m_targetFloor->Id() && floor->Id() == m_targetFloor->Id();
            if (isTarget) {
                if (m_selectedPageSize.x() > 0)
                    entries.push_back({nameOr(*floor, u"FloorSizeComparator_CurrentFloor"),
                                       true, m_selectedPageSize,
                                       hasPaper ? std::optional<QVector2D>(floor->PaperSizeMM()) : std::nullopt});
            } else if (hasPaper) {
                entries.push_back({nameOr(*floor, u"FloorSizeComparator_UnnamedFloor"),
                                   false, floor->PaperSizeMM(), std::nullopt});
                otherAreas.push_back(floor->PaperSizeMM().x() * floor->PaperSizeMM().y());
            }
        }
    }
    if (isZero(m_selectedPageSize) || otherAreas.empty()) {
        Set(m_sizeWarningVisible, false, SizeWarningVisibleProperty);
        Set(m_noComparisonDataAvailable, true, NoComparisonDataAvailableProperty);
        return;
    }
    const float chosen = m_selectedPageSize.y() * m_selectedPageSize.x();
    const float largest = *std::max_element(otherAreas.begin(), otherAreas.end());
    const float smallest = *std::min_element(otherAreas.begin(), otherAreas.end());
    const float factor = 1.5f;
    Set(m_sizeWarningVisible, chosen > largest * factor || smallest / factor > chosen, SizeWarningVisibleProperty);
    Set(m_noComparisonDataAvailable, false, NoComparisonDataAvailableProperty);

    float widest = 0;
    for (const Entry& e : entries)
        widest = std::max({widest, e.size.x(), e.previous ? e.previous->x() : 0.0f});
    const double scale = 200.0 / double(widest);
    for (const Entry& e : entries)
        m_items.Add(std::make_shared<const FloorSizeViewModel>(e.name, scale, e.selected, e.size, e.previous));
}

} // namespace vanrik
