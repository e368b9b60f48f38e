#include "data/repositories/PlanFlagRepository.h"

#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/ShowStoredOnRefusal.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
bool isVisible(const PlanFlag& flag) { return !flag.IsDeleted().has_value(); }
} // namespace

PlanFlagRepository::PlanFlagRepository(std::shared_ptr<IPlanFlagDatabaseService> planFlagDatabaseService,
                                       std::shared_ptr<IZoneRepository> zoneRepository)
    : m_service(std::move(planFlagDatabaseService)), m_zoneRepository(std::move(zoneRepository))
{
    if (!m_service)
        throw ArgumentNullError(QStringLiteral("planFlagDatabaseService"));
}

QCoro::Task<std::shared_ptr<PlanFlag>> PlanFlagRepository::AddNewFlag(QVector2D position, std::shared_ptr<Floor> floor)
{
    auto flag = std::make_shared<PlanFlag>();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("Selected Floor can not be null"));
    const QVector2D storage = floor->ScreenToStorage(position);
    flag->setFloor(floor);
    flag->setStoragePosition(storage);
    if (m_zoneRepository)
        flag->UpdateZones(m_zoneRepository.get());
    co_await AddPlanFlag(flag);
    co_return flag;
}

QCoro::Task<void> PlanFlagRepository::AddPlanFlag(std::shared_ptr<PlanFlag> f)
{
    if (!f)
        throw ArgumentNullError(QStringLiteral("f"));
    m_flags.Add(f);
    if (isVisible(*f))
        AttachFlag(f);
    std::exception_ptr refused;
    auto insert = captureFailure(InsertNewFlag(f), refused);
    co_await std::move(insert);
    if (refused) {
        // A flag the file did not take is no flag of the project; the refusal passes on.
        m_flags.Remove(f);
        if (isVisible(*f))
            DetachFlag(f);
        std::rethrow_exception(refused);
    }
}

QCoro::Task<void> PlanFlagRepository::InsertNewFlag(std::shared_ptr<PlanFlag> flag)
{
    if (flag->PlanFlagId())
        co_return;
    auto insert = m_service->InsertPlanFlag(flag);
    co_await std::move(insert);
}

QCoro::Task<void> PlanFlagRepository::Remove(std::shared_ptr<PlanFlag> flag)
{
    if (!flag)
        throw ArgumentNullError(QStringLiteral("flag"));
    m_flags.Remove(flag);
    DetachFlag(flag);
    std::exception_ptr failure;
    try {
        co_await m_service->DeletePlanFlag(flag);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The file still holds the flag: it comes back.
    m_flags.Add(flag);
    if (isVisible(*flag))
        AttachFlag(flag);
    std::rethrow_exception(failure);
}

QCoro::Task<void> PlanFlagRepository::UpdatePlanFlag(std::shared_ptr<PlanFlag> flag)
{
    const auto service = m_service;
    // A flag set back may return to a floor one of the flags lies on.
    QList<std::shared_ptr<Floor>> floors;
    for (const auto& held : m_flags.snapshot())
        if (held->Floor() && !floors.contains(held->Floor()))
            floors.append(held->Floor());
    const auto floorWithId = [floors](qint64 id) -> std::shared_ptr<Floor> {
        for (const auto& floor : floors)
            if (floor->Id() == id)
                return floor;
        return nullptr;
    };
    return showStoredOnRefusal([service, flag] { return service->UpdatePlanFlag(flag); }, nullptr,
                               [service, flag, floorWithId] { service->ShowStored(*flag, floorWithId); });
}

QCoro::Task<void> PlanFlagRepository::RestorePlanFlags(QList<std::shared_ptr<Floor>> floors)
{
    const auto flags = co_await m_service->RestorePlanFlags(std::move(floors));
    for (const auto& flag : flags)
        co_await AddPlanFlag(flag);
}

void PlanFlagRepository::AttachFlag(const std::shared_ptr<PlanFlag>& flag)
{
    if (!flag)
        throw ArgumentNullError(QStringLiteral("flag"));
    FlagAddedOrRemoved.emit(FlagChange::add({flag}));
    // A weak capture: the repository's relay must not keep a flag alive.
    std::weak_ptr<PlanFlag> weak = flag;
    m_relays[flag.get()] = flag->PropertyChanged.connect([this, weak](const QString& propertyName) {
        OnFlagChanged.emit(PlanFlagChangedEventArgs{weak.lock(), propertyName});
    });
}

void PlanFlagRepository::DetachFlag(const std::shared_ptr<PlanFlag>& flag)
{
    if (!flag)
        throw ArgumentNullError(QStringLiteral("flag"));
    FlagAddedOrRemoved.emit(FlagChange::remove({flag}));
    m_relays.erase(flag.get());
}

std::shared_ptr<PlanFlag> PlanFlagRepository::GetFlagById(std::optional<qint64> id) const
{
    if (!id)
        return nullptr;
    for (const auto& flag : m_flags.snapshot())
        if (isVisible(*flag) && flag->PlanFlagId() == id)
            return flag;
    return nullptr;
}

std::vector<std::shared_ptr<PlanFlag>> PlanFlagRepository::GetFlagsOnFloor(const Floor* floor) const
{
    std::vector<std::shared_ptr<PlanFlag>> result;
    for (const auto& flag : m_flags.snapshot())
        if (isVisible(*flag) && (!floor || flag->Floor().get() == floor))
            result.push_back(flag);
    return result;
}

} // namespace vanrik
