#include "data/database/PlanFlagDatabaseService.h"

#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "utility/Errors.h"

#include <map>

namespace vanrik {

namespace {

const QString kSelectPlanFlags =
    QStringLiteral("SELECT Id, FloorId, PositionX, PositionY, Created, Deleted FROM PlanFlags ORDER BY Created;");
const QString kInsertPlanFlag = QStringLiteral(
    "INSERT INTO PlanFlags (FloorId, PositionX, PositionY, Created, Deleted) "
    "VALUES (@floorId, @posX, @posY, @created, @deleted);");
const QString kUpdatePlanFlag = QStringLiteral(
    "UPDATE PlanFlags SET FloorId = @floorId, PositionX = @posX, PositionY = @posY, Deleted = @deleted "
    "WHERE Id = @id;");
const QString kDeletePlanFlag = QStringLiteral("DELETE FROM PlanFlags WHERE Id = @id;");
const QString kSelectPlanFlag =
    QStringLiteral("SELECT FloorId, PositionX, PositionY, Deleted FROM PlanFlags WHERE Id = @id;");

void requireFlag(const std::shared_ptr<PlanFlag>& flag)
{
    if (!flag)
        throw ArgumentNullError(QStringLiteral("flag"));
}

SQLiteParameters placement(const PlanFlag& flag)
{
    return {
        {QStringLiteral("@floorId"), flag.Floor()->Id()},
        {QStringLiteral("@posX"), double(flag.StoragePosition().x())},
        {QStringLiteral("@posY"), double(flag.StoragePosition().y())},
        {QStringLiteral("@deleted"), flag.IsDeleted()},
    };
}

} // namespace

PlanFlagDatabaseService::PlanFlagDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<IClock> clock,
                                                 std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_clock(clock ? std::move(clock) : systemClock()),
      m_logger(logger ? std::move(logger) : nullLogger())
{
}

QCoro::Task<std::vector<std::shared_ptr<PlanFlag>>> PlanFlagDatabaseService::RestorePlanFlags(
    QList<std::shared_ptr<Floor>> floors)
{
    std::map<qint64, std::shared_ptr<Floor>> byId;
    for (const auto& floor : floors)
        if (floor && floor->Id())
            byId.emplace(*floor->Id(), floor);

    std::vector<std::shared_ptr<PlanFlag>> flags;
    SQLiteReader r = Database().ExecuteSelectQuery(kSelectPlanFlags);
    while (r.Read()) {
        const qint64 id = r.GetInt64(0);
        const auto floor = byId.find(r.GetInt64(1));
        if (floor == byId.end()) {
            m_logger->LogWarning(QStringLiteral("PlanFlags row {Id} is on floor {FloorId}, which is not loaded; the flag "
                                                "is not loaded"),
                                 {id, r.IsDBNull(1) ? QVariant() : QVariant(r.GetInt64(1))});
            continue;
        }
        auto flag = std::make_shared<PlanFlag>(m_clock);
        flag->setPlanFlagId(id);
        try {
            if (const auto created = ReadDateTime(r, 4, DateTimeKind::Utc))
                flag->setCreated(*created);
            flag->setIsDeleted(ReadDateTime(r, 5, DateTimeKind::Utc));
        } catch (const VanrikError& e) {
            m_logger->LogWarning(QStringLiteral("PlanFlags row {Id} has an unreadable time; the flag is not loaded"),
                                 {id}, &e);
            continue;
        }
        flag->setFloor(floor->second);
        flag->setStoragePosition(QVector2D(float(r.GetDouble(2)), float(r.GetDouble(3))));
        flags.push_back(std::move(flag));
    }
    co_return flags;
}

QCoro::Task<void> PlanFlagDatabaseService::InsertPlanFlag(std::shared_ptr<PlanFlag> flag)
{
    requireFlag(flag);
    if (!flag->Floor())
        throw InvalidOperationError(QStringLiteral("Flag must be placed on a floor before inserting."));
    SQLiteParameters parameters = placement(*flag);
    parameters.emplace_back(QStringLiteral("@created"), flag->Created());
    co_await InTransaction([&](IDatabase& db, UnitRollback& rollback) {
        rollback.Keep([&] { return flag->PlanFlagId(); }, [&](std::optional<qint64> id) { flag->setPlanFlagId(id); });
        flag->setPlanFlagId(db.InsertQuery(kInsertPlanFlag, parameters));
    });
}

QCoro::Task<void> PlanFlagDatabaseService::UpdatePlanFlag(std::shared_ptr<PlanFlag> flag)
{
    requireFlag(flag);
    if (!flag->PlanFlagId())
        throw InvalidOperationError(QStringLiteral("Flag must have an ID before updating."));
    if (!flag->Floor())
        throw InvalidOperationError(QStringLiteral("Flag must be on a floor."));
    SQLiteParameters parameters = placement(*flag);
    parameters.emplace_back(QStringLiteral("@id"), *flag->PlanFlagId());
    co_await Database().ExecuteSingle(kUpdatePlanFlag, std::move(parameters));
}

void PlanFlagDatabaseService::ShowStored(PlanFlag& flag,
                                         const std::function<std::shared_ptr<Floor>(qint64)>& floorWithId)
{
    if (!flag.PlanFlagId())
        return;
    SQLiteReader r = Database().ExecuteSelectQuery(kSelectPlanFlag, {{QStringLiteral("@id"), *flag.PlanFlagId()}});
    if (!r.Read())
        return;
    const qint64 floorId = r.GetInt64(0);
    if (!flag.Floor() || flag.Floor()->Id() != floorId)
        if (auto floor = floorWithId ? floorWithId(floorId) : nullptr)
            flag.setFloor(std::move(floor));
    flag.setStoragePosition(QVector2D(float(r.GetDouble(1)), float(r.GetDouble(2))));
    flag.setIsDeleted(ReadDateTime(r, 3, DateTimeKind::Utc));
}

QCoro::Task<void> PlanFlagDatabaseService::DeletePlanFlag(std::shared_ptr<PlanFlag> flag)
{
    requireFlag(flag);
    if (!flag->PlanFlagId())
        co_return;
    SQLiteParameters parameters{{QStringLiteral("@id"), *flag->PlanFlagId()}};
    co_await Database().ExecuteSingle(kDeletePlanFlag, std::move(parameters));
}

} // namespace vanrik
