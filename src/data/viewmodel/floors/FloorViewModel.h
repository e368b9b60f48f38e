#pragma once

#include "data/model/VanrikImage.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vanrik {

class Floor;
class FloorElementCounts;
class IContext;
class IElementRepository;
class ISelectable;
class IThumbnailCache;
class PlanElement;
class IVanrikSelectionService;
class VisualModel;

// One page (floor, schema or the drawer) as an entry of the floor lists: whether it is selected, its thumbnail,
// how many elements lie on it and how many of them belong to the current selection. Entries are equal when they
// show the same floor.
class FloorViewModel : public ViewModelBase
{
public:
    static constexpr const char* IsSelectedProperty = "IsSelected";
    static constexpr const char* PreviewBorderThicknessProperty = "PreviewBorderThickness";
    static constexpr const char* HasPlanProperty = "HasPlan";
    static constexpr const char* HasPdfPlanProperty = "HasPdfPlan";
    static constexpr const char* ThumbnailProperty = "Thumbnail";
    static constexpr const char* NumberOfElementsOnFloorProperty = "NumberOfElementsOnFloor";
    static constexpr const char* NumberOfElementsOnFloorGermanStringProperty = "NumberOfElementsOnFloorGermanString";
    static constexpr const char* ConnectedElementsWithSelectionProperty = "ConnectedElementsWithSelection";
    static constexpr const char* ShowConnectedElementsNumberProperty = "ShowConnectedElementsNumber";
    static constexpr const char* ElementsOnFloorInSelectedSystemProperty = "ElementsOnFloorInSelectedSystem";
    static constexpr const char* ShowSystemsNumberProperty = "ShowSystemsNumber";
    static constexpr const char* IsPlanElementSelectedProperty = "IsPlanElementSelected";

    // counts, when given, answers NumberOfElementsOnFloor from the kept counts; without them the entry asks the
    // repository each time.
    FloorViewModel(std::shared_ptr<VisualModel> visual, std::shared_ptr<vanrik::Floor> floor,
                   std::shared_ptr<IThumbnailCache> thumbnails, std::shared_ptr<IVanrikSelectionService> selection,
                   std::shared_ptr<IElementRepository> elements, std::shared_ptr<IContext> context,
                   std::shared_ptr<FloorElementCounts> counts = nullptr);
    ~FloorViewModel() override;
    FloorViewModel(const FloorViewModel&) = delete;
    FloorViewModel& operator=(const FloorViewModel&) = delete;

    const std::shared_ptr<vanrik::Floor>& Floor() const noexcept { return m_floor; }
    bool IsSelected() const;
    int PreviewBorderThickness() const { return IsSelected() ? 4 : 1; }
    bool HasPlan() const;
    bool HasPdfPlan() const;
    // Never waits: the cached thumbnail, or none while it is being made.
    VanrikImagePtr Thumbnail();
    int NumberOfElementsOnFloor() const;
    QString NumberOfElementsOnFloorGermanString() const;
    int ConnectedElementsWithSelection() const noexcept { return m_connected; }
    bool ShowConnectedElementsNumber() const noexcept { return m_connected > 0; }
    int ElementsOnFloorInSelectedSystem() const noexcept { return m_inSystem; }
    bool ShowSystemsNumber() const noexcept { return m_inSystem > 0; }

    void UpdateConnectedElementsWithSelection();
    void UpdateSystemNumber();
    // Fills the thumbnail cache for the plan and announces "Thumbnail" once the picture is there.
    QCoro::Task<void> PrepareThumbnail();
    void Dispose();

    // The count as the entry shows it: "(leer)", "(1 Element)", "(12 Elemente)".
    static QString ElementCountText(int count);

    bool Equals(const FloorViewModel* other) const noexcept { return other && other->m_floor == m_floor; }
    size_t Hash() const noexcept { return std::hash<const void*>()(m_floor.get()); }

private:
    void onSelectionChanged(const std::shared_ptr<ISelectable>& selected, const std::shared_ptr<ISelectable>& previous);
    void watchSelection(const std::shared_ptr<ISelectable>& selected);
    void onElementsChanged();
    // Whether the element (or the element it is an alarm state of) now counts as connected with the selection on
    // this floor; one look at that element, not at all candidates. A change of the selected family recounts.
    void reconsiderConnected(const std::shared_ptr<PlanElement>& element, bool present);
    static QCoro::Task<void> addThumbnail(std::shared_ptr<IThumbnailCache> cache, QString key, VanrikImagePtr raster,
                                          bool& added);

    std::shared_ptr<VisualModel> m_visual;
    std::shared_ptr<vanrik::Floor> m_floor;
    std::shared_ptr<IThumbnailCache> m_thumbnails;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IContext> m_context;
    std::shared_ptr<FloorElementCounts> m_counts;
    std::vector<ScopedConnection> m_connections;
    // The candidates counted in ConnectedElementsWithSelection.
    std::unordered_set<const PlanElement*> m_connectedElements;
    // Connections to the selected sensor's related elements or the selected system's elements.
    std::vector<ScopedConnection> m_selectionWatch;
    // Shared with running thumbnail preparations, which may outlive the entry.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_connected = 0;
    int m_inSystem = 0;
    bool m_preparing = false;
    bool m_disposed = false;
};

using FloorViewModelPtr = std::shared_ptr<FloorViewModel>;

} // namespace vanrik
