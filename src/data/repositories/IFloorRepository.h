#pragma once

#include "utility/ObservableObject.h"
#include "utility/Signal.h"
#include "utility/WeakEventListener.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVector2D>
#include <functional>
#include <memory>
#include <stop_token>
#include <utility>

namespace vanrik {

class Floor;
class IElementRepository;
class IZoneRepository;
class PlanElement;

// A stored floor was deleted (after its row went).
struct FloorDeletedEventArgs
{
    std::shared_ptr<vanrik::Floor> Floor;
};

// Nothing to carry: the floors changed as a whole.
struct FloorsChangedEventArgs
{
};

// The open project's floors in display order, and apart from them the hidden drawer floor that
// parks elements. Raises PropertyChanged "AllFloors" whenever the list is replaced.
class IFloorRepository : public ObservableObject
{
public:
    static constexpr const char* AllFloorsProperty = "AllFloors";

    ~IFloorRepository() override = default;

    // The real floors, first = top of the list; a snapshot that later changes do not touch.
    virtual QList<std::shared_ptr<Floor>> AllFloors() const = 0;
    // None before the restore.
    virtual std::shared_ptr<Floor> Drawer() const = 0;

    // After a floor was added or deleted, after the restore, after a plan, type or paper size changed.
    virtual Signal<const FloorsChangedEventArgs&>& FloorsChanged() = 0;
    virtual Signal<const FloorDeletedEventArgs&>& FloorDeleted() = 0;

    // Loads the floors (adding a first floor and the drawer when missing); yields the floor to show first.
    virtual QCoro::Task<std::shared_ptr<Floor>> RestoreFloors(std::function<void(double)> progress = {},
                                                              std::stop_token cancellation = {}) = 0;
    // The same restore in two steps: the first loads the floors and starts the first floor's tiles on the workers
    // without waiting for them, so the caller can read the rest of the model meanwhile; the second waits for the
    // tiles and completes the restore. RestoreFloors is both in one.
    virtual QCoro::Task<std::shared_ptr<Floor>> StartRestoreFloors(std::function<void(double)> progress = {},
                                                                   std::stop_token cancellation = {}) = 0;
    virtual QCoro::Task<void> FinishRestoreFloors() = 0;
    // A new floor placed first / last.
    virtual QCoro::Task<std::shared_ptr<Floor>> CreateFloor(QString name) = 0;
    virtual QCoro::Task<std::shared_ptr<Floor>> CreateFloorBelow(QString name) = 0;
    // Yields the floor to show next; the last floor is never deleted.
    virtual QCoro::Task<std::shared_ptr<Floor>> DeleteFloor(std::shared_ptr<Floor> floor) = 0;
    // Reorders the list only; the caller renumbers the sort indexes.
    virtual void MoveFloor(int beforeIndex, int afterIndex) = 0;

    virtual void MoveElementToDrawer(const std::shared_ptr<PlanElement>& element, IZoneRepository* zoneRepo) = 0;
    virtual void MoveElementFromDrawerToFloor(IZoneRepository* zoneRepo, IElementRepository* elemRepo,
                                              const std::shared_ptr<PlanElement>& element,
                                              const std::shared_ptr<Floor>& floor, QVector2D canvasPoint) = 0;

    virtual QCoro::Task<void> EnsureTilesCalculated(std::shared_ptr<Floor> floor) = 0;
    // Millimetres: the largest paper of all floors.
    virtual std::pair<float, float> GetPaperSize() const = 0;
    // Pixels: the largest raster of all floors.
    virtual std::pair<float, float> GetCanvasDimensions() const = 0;

    // The project is closing: stops the preload and frees rasters and tiles.
    virtual void ReleaseResources() = 0;
    virtual void Dispose() = 0;
    virtual void LogMemoryUsage(const QString& context) const = 0;
};

// Subscribes listener to FloorsChanged without keeping it alive; keep the returned listener and
// Detach() it when done.
template <typename TInstance, typename Handler>
auto AddWeakFloorsChangedListener(IFloorRepository& repository, const std::shared_ptr<TInstance>& listener,
                                  Handler&& handler)
{
    return vanrik::detail::addWeakListener<TInstance, IFloorRepository, FloorsChangedEventArgs>(
        repository.FloorsChanged(), repository, listener, std::forward<Handler>(handler));
}

} // namespace vanrik
