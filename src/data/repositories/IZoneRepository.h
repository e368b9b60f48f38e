#pragma once

#include "utility/Errors.h"

#include "utility/Signal.h"
#include "utility/WeakEventListener.h"
#include "utility/collections/CollectionChange.h"

#include <QCoroTask>
#include <QList>
#include <QVector2D>
#include <memory>

namespace vanrik {

class Floor;
class Zone;

// Announces that a zone's position changed; carries no data.
struct ZonePositionChangedEventArgs
{
};

// The open project's zones, soft-deleted ones included. Every zone change is written through.
class IZoneRepository
{
public:
    using ZoneChange = CollectionChange<std::shared_ptr<Zone>>;

    virtual ~IZoneRepository() = default;

    // Loads every zone once, when the project opens.
    virtual QCoro::Task<void> RestoreZones(const QList<std::shared_ptr<Floor>>& floors) = 0;
    // Stores a zone; a zone without id is inserted with its areas.
    virtual QCoro::Task<void> AddZone(std::shared_ptr<Zone> zone) = 0;
    // A snapshot of the zones that are not deleted; with a floor, those with an area on it.
    virtual QList<std::shared_ptr<Zone>> GetList(const Floor* floor) const = 0;
    // The zones of GetList(floor), in that order, that may hold the canvas point or lie close to it:
    // the others are neither around it nor within edge reach of it. By default all of them.
    virtual QList<std::shared_ptr<Zone>> GetListNear(const Floor* floor, const QVector2D& canvasPoint) const
    {
        (void)canvasPoint;
        return GetList(floor);
    }
    // The zone that is not deleted and has that id, or null.
    virtual std::shared_ptr<Zone> GetById(qint64 id) const = 0;
    virtual QList<std::shared_ptr<Zone>> DeletedZones() const = 0;
    virtual QCoro::Task<void> SoftDeleteZone(std::shared_ptr<Zone> zone) = 0;
    virtual QCoro::Task<void> UndeleteZone(std::shared_ptr<Zone> zone) = 0;
    // Undeletes the zone deleted last; nothing without deleted zones.
    virtual QCoro::Task<void> RestoreLastDeletedZone() = 0;
    // Deletes a zone for good.
    virtual QCoro::Task<void> Remove(std::shared_ptr<Zone> zone) = 0;
    // The merged zones' areas join the target; the merged zones go for good, their comments and attachments
    // passing to the target. One write for all.
    virtual QCoro::Task<void> CombineZones(std::shared_ptr<Zone> target, QList<std::shared_ptr<Zone>> merged)
    {
        (void)target;
        (void)merged;
        throw NotSupportedError(QStringLiteral("Not offered by this zone repository."));
    }
    // Drops the areas on a deleted floor; zones left on no floor are deleted for good.
    virtual QCoro::Task<void> DeleteZonesOnFloor(const Floor* floor) = 0;
    virtual void AttachZone(const std::shared_ptr<Zone>& zone) = 0;
    virtual void DetachZone(const std::shared_ptr<Zone>& zone) = 0;

    // An add notification when a zone is attached, a remove notification when it is detached; one
    // zone each, index -1.
    Signal<const ZoneChange&> ZoneAddedOrRemoved;
    Signal<const ZonePositionChangedEventArgs&> ZonePositionChanged;
    Signal<> NeedsUpdateElementLocations;
};

// Subscribes listener to ZoneAddedOrRemoved without keeping it alive; keep the returned listener
// and Detach() it when done.
template <typename TInstance, typename Handler>
auto AddWeakZoneAddedOrRemovedListener(IZoneRepository& repository, const std::shared_ptr<TInstance>& listener,
                                       Handler&& handler)
{
    return vanrik::detail::addWeakListener<TInstance, IZoneRepository, IZoneRepository::ZoneChange>(
        repository.ZoneAddedOrRemoved, repository, listener, std::forward<Handler>(handler));
}

} // namespace vanrik
