#include "data/repositories/ZoneRepository.h"

#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/ShowStoredOnRefusal.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <algorithm>
#include <utility>

namespace vanrik {

namespace {

// While it lives, changes of the repository's zones are not written through: they are what the file holds already,
// or what a unit of their own writes.
struct ShowingStored
{
    explicit ShowingStored(bool& flag) : flag(flag), before(std::exchange(flag, true)) {}
    ~ShowingStored() { flag = before; }
    bool& flag;
    bool before;
};

// Keeps the zone alive until its write has run. A refused write leaves the zone as the file holds it.
QCoro::Task<void> writeZone(std::shared_ptr<IZoneDatabaseService> service, std::shared_ptr<Zone> zone,
                            std::shared_ptr<bool> showingStored)
{
    return showStoredOnRefusal([service, zone] { return service->UpdateZone(zone.get()); }, std::move(showingStored),
                               [service, zone] { service->ShowStored(*zone); });
}

} // namespace

ZoneRepository::ZoneRepository(std::shared_ptr<IZoneDatabaseService> zoneDatabaseService, std::shared_ptr<IClock> clock)
    : m_service(std::move(zoneDatabaseService)), m_clock(clock ? std::move(clock) : systemClock())
{
    if (!m_service)
        throw ArgumentNullError(QStringLiteral("zoneDatabaseService"));
}

ZoneRepository::~ZoneRepository()
{
    *m_alive = false;
}

QCoro::Task<void> ZoneRepository::RestoreZones(const QList<std::shared_ptr<Floor>>& floors)
{
    QList<std::shared_ptr<Zone>> zones = co_await m_service->RestoreZones(floors);
    for (qsizetype i = 0; i < zones.size(); ++i)
        co_await AddZone(zones[i]);
}

QCoro::Task<void> ZoneRepository::AddZone(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("z"));
    m_store.Add(zone);
    // Listeners hear of the zone before it is stored.
    if (!zone->IsDeleted())
        AttachZone(zone);
    const auto alive = m_alive;
    std::exception_ptr refused;
    auto insert = captureFailure(InsertNewZone(zone), refused);
    co_await std::move(insert);
    if (refused) {
        if (!*alive)
            std::rethrow_exception(refused);
        // A zone the file did not take is no zone of the project; the refusal passes on.
        m_store.Remove(zone);
        if (!zone->IsDeleted())
            DetachZone(zone);
        std::rethrow_exception(refused);
    }
}

QCoro::Task<void> ZoneRepository::InsertNewZone(std::shared_ptr<Zone> zone)
{
    if (zone->Id())
        co_return;
    auto insert = m_service->InsertZone(zone.get());
    co_await std::move(insert);
}

void ZoneRepository::AttachZone(const std::shared_ptr<Zone>& zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    ZoneAddedOrRemoved.emit(ZoneChange::add({zone}, -1));
    const std::weak_ptr<Zone> weak = zone;
    std::vector<ScopedConnection>& connections = m_attached[zone.get()];
    connections.clear();
    connections.emplace_back(zone->UpdateElements.connect([this] { NeedsUpdateElementLocations.emit(); }));
    connections.emplace_back(zone->NeedsSaving.connect([this, weak] { ZoneNeedsSaving(weak); }));
    connections.emplace_back(zone->ZonePositionChanged.connect([this] { ZonePositionChanged.emit({}); }));
}

void ZoneRepository::DetachZone(const std::shared_ptr<Zone>& zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    ZoneAddedOrRemoved.emit(ZoneChange::remove({zone}, -1));
    m_attached.erase(zone.get());
}

void ZoneRepository::ZoneNeedsSaving(const std::weak_ptr<Zone>& sender)
{
    std::shared_ptr<Zone> zone = sender.lock();
    if (!zone)
        throw InvalidOperationError(QStringLiteral("Sender must be a Zone"));
    if (*m_showingStored)
        return;
    fireAndForget(writeZone(m_service, std::move(zone), m_showingStored));
}

// Both run once per element while a project loads: they look through the store without copying it.
QList<std::shared_ptr<Zone>> ZoneRepository::GetList(const Floor* floor) const
{
    QList<std::shared_ptr<Zone>> result;
    m_store.AnyOf([&](const std::shared_ptr<Zone>& zone) {
        if (!zone->IsDeleted() && (!floor || zone->IsOnFloor(floor)))
            result.append(zone);
        return false;
    });
    return result;
}

std::shared_ptr<Zone> ZoneRepository::GetById(qint64 id) const
{
    std::shared_ptr<Zone> found;
    m_store.AnyOf([&](const std::shared_ptr<Zone>& zone) {
        if (zone->Id() && *zone->Id() == id && !zone->IsDeleted())
            found = zone;
        return bool(found);
    });
    return found;
}

QList<std::shared_ptr<Zone>> ZoneRepository::DeletedZones() const
{
    QList<std::shared_ptr<Zone>> result;
    for (const auto& zone : m_store.snapshot()) {
        if (zone->IsDeleted())
            result.append(zone);
    }
    return result;
}

QCoro::Task<void> ZoneRepository::SoftDeleteZone(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    const std::optional<DateTime> stored = zone->IsDeleted();
    zone->SetIsDeleted(m_clock->utcNow());
    DetachZone(zone);
    const auto alive = m_alive;
    std::exception_ptr refused;
    auto write = captureFailure(m_service->UpdateZone(zone.get()), refused);
    co_await std::move(write);
    if (refused) {
        if (!*alive)
            std::rethrow_exception(refused);
        // The file still holds the zone as it was, so the plan shows it again; the refusal passes on.
        zone->SetIsDeleted(stored);
        if (!stored)
            AttachZone(zone);
        std::rethrow_exception(refused);
    }
}

QCoro::Task<void> ZoneRepository::UndeleteZone(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    const std::optional<DateTime> stored = zone->IsDeleted();
    zone->SetIsDeleted(std::nullopt);
    AttachZone(zone);
    const auto alive = m_alive;
    std::exception_ptr refused;
    auto write = captureFailure(m_service->UpdateZone(zone.get()), refused);
    co_await std::move(write);
    if (refused) {
        if (!*alive)
            std::rethrow_exception(refused);
        // The file still holds the zone as deleted.
        zone->SetIsDeleted(stored);
        if (stored)
            DetachZone(zone);
        std::rethrow_exception(refused);
    }
}

QCoro::Task<void> ZoneRepository::RestoreLastDeletedZone()
{
    QList<std::shared_ptr<Zone>> deleted = DeletedZones();
    std::stable_sort(deleted.begin(), deleted.end(),
                     [](const auto& a, const auto& b) { return *a->IsDeleted() > *b->IsDeleted(); });
    if (!deleted.isEmpty())
        co_await UndeleteZone(deleted.first());
}

QCoro::Task<void> ZoneRepository::Remove(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    m_store.Remove(zone);
    DetachZone(zone);
    const auto alive = m_alive;
    std::exception_ptr refused;
    auto remove = captureFailure(m_service->DeleteZone(zone.get()), refused);
    co_await std::move(remove);
    if (refused) {
        if (!*alive)
            std::rethrow_exception(refused);
        // The file still holds the zone: so does the repository.
        m_store.Add(zone);
        if (!zone->IsDeleted())
            AttachZone(zone);
        std::rethrow_exception(refused);
    }
}

QCoro::Task<void> ZoneRepository::CombineZones(std::shared_ptr<Zone> target, QList<std::shared_ptr<Zone>> merged)
{
    if (!target)
        throw ArgumentNullError(QStringLiteral("selZone"));
    QList<std::shared_ptr<Zone>> combined;
    QList<Zone*> gone;
    // The areas the target takes, in the order it takes them.
    std::vector<std::pair<std::shared_ptr<Floor>, std::shared_ptr<ZoneArea>>> taken;
    {
        // The combine's own unit moves the areas in the file: the target is not written for them on its own.
        ShowingStored quiet(*m_showingStored);
        for (const auto& zone : merged) {
            if (!zone || zone == target)
                continue;
            for (const auto& floor : zone->GetFloors())
                for (const auto& area : zone->GetZoneAreas(floor.get()))
                    taken.emplace_back(floor, area);
            target->CombineWith(zone.get());
            m_store.Remove(zone);
            DetachZone(zone);
            combined.append(zone);
            gone.append(zone.get());
        }
    }
    // The merged zones stay alive in the list until their rows have gone.
    const auto alive = m_alive;
    std::exception_ptr refused;
    auto write = captureFailure(m_service->CombineZones(target.get(), gone), refused);
    co_await std::move(write);
    if (!refused)
        co_return;
    if (!*alive)
        std::rethrow_exception(refused);
    // The file still holds the zones apart, each with its areas: so does the repository.
    {
        ShowingStored quiet(*m_showingStored);
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            target->DeleteZoneArea(it->first.get(), it->second);
    }
    for (const auto& zone : combined) {
        m_store.Add(zone);
        AttachZone(zone);
    }
    // The elements in the areas follow them back.
    target->ZonePositionChanged.emit();
    std::rethrow_exception(refused);
}

QCoro::Task<void> ZoneRepository::DeleteZonesOnFloor(const Floor* floor)
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("f"));
    const QList<std::shared_ptr<Zone>> zones = GetList(floor);
    for (qsizetype i = 0; i < zones.size(); ++i) {
        zones[i]->RemoveFromFloor(floor);
        if (zones[i]->IsOnNoFloor()) {
            m_store.Remove(zones[i]);
            DetachZone(zones[i]);
            const auto alive = m_alive;
            co_await m_service->DeleteZone(zones[i].get());
            if (!*alive)
                co_return;
        }
    }
}

} // namespace vanrik
