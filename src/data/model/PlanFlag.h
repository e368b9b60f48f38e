#pragma once

#include "data/model/ISelectable.h"
#include "data/model/VanrikImage.h"
#include "utility/DateTime.h"
#include "utility/IClock.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QVector2D>
#include <memory>
#include <optional>

namespace vanrik {

class Floor;
class IAttachmentRepository;
class IZoneRepository;
class Zone;

// A pin on a floor that carries comments about a place rather than an element.
class PlanFlag : public ViewModelBase, public ISelectable
{
public:
    static constexpr const char* FloorProperty = "Floor";
    static constexpr const char* StoragePositionProperty = "StoragePosition";
    static constexpr const char* IsDeletedProperty = "IsDeleted";
    static constexpr const char* HasCommentsProperty = "HasComments";
    static constexpr const char* AllCommentsResolvedProperty = "AllCommentsResolved";
    static constexpr const char* PrimaryImageProperty = "PrimaryImage";

    // Created is the clock's current UTC time.
    explicit PlanFlag(const std::shared_ptr<IClock>& clock = systemClock());

    std::optional<qint64> PlanFlagId() const noexcept { return m_planFlagId; }
    void setPlanFlagId(std::optional<qint64> value) noexcept { m_planFlagId = value; }

    const std::shared_ptr<vanrik::Floor>& Floor() const noexcept { return m_floor; }
    void setFloor(std::shared_ptr<vanrik::Floor> value) { Set(m_floor, std::move(value), FloorProperty); }

    // Storage units on Floor; any coordinate that differs exactly is a change.
    QVector2D StoragePosition() const noexcept { return m_storagePosition; }
    void setStoragePosition(const QVector2D& value);

    const std::optional<DateTime>& IsDeleted() const noexcept { return m_isDeleted; }
    void setIsDeleted(const std::optional<DateTime>& value) { Set(m_isDeleted, value, IsDeletedProperty); }

    const DateTime& Created() const noexcept { return m_created; }
    void setCreated(const DateTime& value) noexcept { m_created = value; }

    bool HasComments() const noexcept { return m_hasComments; }
    void setHasComments(bool value) { Set(m_hasComments, value, HasCommentsProperty); }
    bool AllCommentsResolved() const noexcept { return m_allCommentsResolved; }
    void setAllCommentsResolved(bool value) { Set(m_allCommentsResolved, value, AllCommentsResolvedProperty); }
    // A flag that carries comments is not moved.
    bool IsPositionLocked() const noexcept { return m_hasComments; }

    const VanrikImagePtr& PrimaryImage() const noexcept { return m_primaryImage; }
    void setPrimaryImage(VanrikImagePtr value) { Set(m_primaryImage, std::move(value), PrimaryImageProperty); }

    ObservableCollection<std::shared_ptr<Zone>>& Zones() noexcept { return m_zones; }
    const ObservableCollection<std::shared_ptr<Zone>>& Zones() const noexcept { return m_zones; }

    // ArgumentNullError for null; KeyNotFoundError "Flag is not on this floor." for another floor.
    QVector2D GetPosition(const vanrik::Floor* floor) const;
    // The zones the flag lies in or lies close to the edge of (every flag uses the edge test).
    void UpdateZones(IZoneRepository* zoneRepo);

    // Loads the image of the first primary attachment that is not deleted, once; an unsaved flag
    // has no attachments and tries again later.
    QCoro::Task<void> LoadPrimaryImage(IAttachmentRepository* attachRepo);

    // ISelectable
    QString Name() const override;
    QString OrderableName() const override { return Name(); }
    QList<std::shared_ptr<vanrik::Floor>> GetFloors() const override;
    bool IsOnFloor(const vanrik::Floor* floor) const override { return floor && floor == m_floor.get(); }

private:
    std::optional<qint64> m_planFlagId;
    std::shared_ptr<vanrik::Floor> m_floor;
    QVector2D m_storagePosition{0.0f, 0.0f};
    std::optional<DateTime> m_isDeleted;
    DateTime m_created;
    bool m_hasComments = false;
    bool m_allCommentsResolved = false;
    VanrikImagePtr m_primaryImage;
    bool m_primaryImageLoaded = false;
    ObservableCollection<std::shared_ptr<Zone>> m_zones;
};

} // namespace vanrik
