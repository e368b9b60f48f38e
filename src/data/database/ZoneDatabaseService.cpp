#include "data/database/ZoneDatabaseService.h"

#include "data/database/DatabaseSerialization.h"
#include "data/database/SerializationHelper.h"
#include "data/model/DefaultColorPalette.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

namespace {

const QString kInsertZone = QStringLiteral(
    "INSERT INTO Zones (Name, Description, AdditionalDescription, Color, IsSensorless) "
    "VALUES (@param1, @desc, @additionalDesc, @param2, @isSensorless);");
const QString kInsertArea = QStringLiteral(
    "INSERT INTO Zones_Floors (Floor, Zone, Origin, Points, ManualZonePosition, LabelAlwaysHidden) "
    "VALUES (@floorId, @zoneId, @origin, @points, @manualZonePosition, @labelAlwaysHidden);");
const QString kUpdateZone = QStringLiteral(
    "UPDATE Zones SET Name = @name, Color = @zoneArea, Description = @desc, AdditionalDescription = @additionalDesc, "
    "IsSensorless = @isSensorless, Deleted = @deleted WHERE Id = @zoneId;");
const QString kStoredAreaIds = QStringLiteral("SELECT Id FROM Zones_Floors WHERE Zone = @zoneId AND Deleted IS NULL;");
const QString kUpdateArea = QStringLiteral(
    "UPDATE Zones_Floors SET Zone = @zoneId, Floor = @floorId, Origin = @origin, Points = @points, "
    "ManualZonePosition = @manualZonePosition, LabelAlwaysHidden = @labelAlwaysHidden WHERE Id = @zoneAreaId;");
const QString kDeleteArea = QStringLiteral("DELETE FROM Zones_Floors WHERE Id = @zoneAreaId;");
const QString kDeleteZone = QStringLiteral("DELETE FROM Zones WHERE Id = @zoneId;");
const QString kDeleteZoneAreas = QStringLiteral("DELETE FROM Zones_Floors WHERE Zone = @zoneId;");
const QString kMoveAreas = QStringLiteral("UPDATE Zones_Floors SET Zone = @target WHERE Zone = @merged;");
const QString kMoveComments =
    QStringLiteral("UPDATE Comments SET ElementId = @target WHERE CommentType = 1 AND ElementId = @merged;");
const QString kMoveAttachments =
    QStringLiteral("UPDATE Attachments SET ElementId = @target WHERE AttachmentType = 1 AND ElementId = @merged;");
const QString kMoveElementLinks = QStringLiteral(
    "UPDATE PlanElements_Zones_Connections SET Zone = @target WHERE Zone = @merged AND PlanElement NOT IN "
    "(SELECT PlanElement FROM PlanElements_Zones_Connections WHERE Zone = @target);");
const QString kDeleteElementLinks = QStringLiteral("DELETE FROM PlanElements_Zones_Connections WHERE Zone = @merged;");
const QString kSelectZones =
    QStringLiteral("SELECT Id, Name, Color, Description, IsSensorless, Deleted, AdditionalDescription FROM Zones;");
const QString kSelectZone = QStringLiteral(
    "SELECT Id, Name, Color, Description, IsSensorless, Deleted, AdditionalDescription FROM Zones WHERE Id = @zoneId;");
const QString kSelectArea = QStringLiteral(
    "SELECT Id, Zone, Floor, Origin, Points FROM Zones_Floors WHERE Id = @zoneAreaId;");
const QString kSelectAreas = QStringLiteral(
    "SELECT Id, Zone, Floor, Origin, Points, ManualZonePosition, LabelAlwaysHidden FROM Zones_Floors "
    "WHERE Deleted IS NULL;");

// The colour a zone gets when its stored one is missing or unreadable: the first colour new zones get.
VanrikColor fallbackZoneColor()
{
    return DefaultColorPalette().GetSemiTransparentColors().value(0, VanrikColor(255, 0, 0, 64));
}

} // namespace

ZoneDatabaseService::ZoneDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

std::vector<ZoneDatabaseService::AreaRow> ZoneDatabaseService::enumerateAreas(const Zone& zone)
{
    std::vector<AreaRow> rows;
    for (const std::shared_ptr<Floor>& floor : zone.GetFloors()) {
        for (const std::shared_ptr<ZoneArea>& area : zone.GetZoneAreas(floor.get()))
            rows.push_back(AreaRow {floor.get(), area});
    }
    return rows;
}

SQLiteParameters ZoneDatabaseService::areaParameters(const Zone& zone, const AreaRow& row)
{
    const ZoneArea& area = *row.area;
    const NText manual = area.ManualZonePositionStorage()
        ? NText(DatabaseSerialization::Dbformat(*area.ManualZonePositionStorage()))
        : NText();
    return {
        {QStringLiteral("@floorId"), row.floor->Id()},
        {QStringLiteral("@zoneId"), zone.Id()},
        {QStringLiteral("@origin"), DatabaseSerialization::Dbformat(area.OriginStorage())},
        {QStringLiteral("@points"), DatabaseSerialization::Dbformat(area.StoragePoints())},
        {QStringLiteral("@manualZonePosition"), manual},
        {QStringLiteral("@labelAlwaysHidden"), area.LabelAlwaysHidden()},
    };
}

void ZoneDatabaseService::insertArea(const Zone& zone, const AreaRow& row, UnitRollback& rollback)
{
    rollback.KeepId(*row.area);
    const qint64 id = Database().InsertQuery(kInsertArea, areaParameters(zone, row));
    row.area->SetId(id);
    m_knownAreaIds.insert(id);
    rollback.OnRollback([this, id] { m_knownAreaIds.remove(id); });
}

QCoro::Task<void> ZoneDatabaseService::InsertZone(Zone* zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    co_await InTransaction([&](IDatabase& db, UnitRollback& rollback) {
        rollback.KeepId(*zone);
        zone->SetId(db.InsertQuery(kInsertZone, {
            {QStringLiteral("@param1"), zone->Name()},
            {QStringLiteral("@desc"), zone->Description()},
            {QStringLiteral("@additionalDesc"), zone->AdditionalDescription()},
            {QStringLiteral("@param2"), zone->ZoneColor().ToString()},
            {QStringLiteral("@isSensorless"), zone->IsSensorless()},
        }));
        for (const AreaRow& row : enumerateAreas(*zone))
            insertArea(*zone, row, rollback);
    });
}

QCoro::Task<void> ZoneDatabaseService::UpdateZone(Zone* zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    co_await InTransaction([&](IDatabase& db, UnitRollback& rollback) {
        db.ExecuteQuery(kUpdateZone, {
            {QStringLiteral("@name"), zone->Name()},
            {QStringLiteral("@zoneArea"), zone->ZoneColor().ToString()},
            {QStringLiteral("@desc"), zone->Description()},
            {QStringLiteral("@additionalDesc"), zone->AdditionalDescription()},
            {QStringLiteral("@isSensorless"), zone->IsSensorless()},
            {QStringLiteral("@deleted"), zone->IsDeleted()},
            {QStringLiteral("@zoneId"), zone->Id()},
        });
        std::vector<qint64> stored = db.ExecuteLongArrayQuery(kStoredAreaIds, {{QStringLiteral("@zoneId"), zone->Id()}});
        for (const AreaRow& row : enumerateAreas(*zone)) {
            if (row.area->Id()) {
                SQLiteParameters parameters = areaParameters(*zone, row);
                parameters.emplace_back(QStringLiteral("@zoneAreaId"), row.area->Id());
                db.ExecuteQuery(kUpdateArea, parameters);
                const auto it = std::find(stored.begin(), stored.end(), *row.area->Id());
                if (it != stored.end())
                    stored.erase(it);
            } else {
                insertArea(*zone, row, rollback);
            }
        }
        for (const qint64 gone : stored) {
            if (!m_knownAreaIds.contains(gone))
                continue;
            db.ExecuteQuery(kDeleteArea, {{QStringLiteral("@zoneAreaId"), gone}});
            rollback.OnRollback([this, gone] { m_knownAreaIds.insert(gone); });
            m_knownAreaIds.remove(gone);
        }
    });
}

QCoro::Task<void> ZoneDatabaseService::DeleteZone(Zone* zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    co_await InTransaction([&](IDatabase& db) {
        db.ExecuteQuery(kDeleteZone, {{QStringLiteral("@zoneId"), zone->Id()}});
        db.ExecuteQuery(kDeleteZoneAreas, {{QStringLiteral("@zoneId"), zone->Id()}});
    });
}

QCoro::Task<void> ZoneDatabaseService::CombineZones(Zone* target, QList<Zone*> merged)
{
    if (!target)
        throw ArgumentNullError(QStringLiteral("target"));
    if (!target->Id())
        throw InvalidOperationError(QStringLiteral("The target zone is not stored."));
    co_await InTransaction([&](IDatabase& db) {
        for (Zone* zone : merged) {
            if (!zone || zone == target || !zone->Id())
                continue;
            const SQLiteParameters ids{{QStringLiteral("@target"), target->Id()}, {QStringLiteral("@merged"), zone->Id()}};
            db.ExecuteQuery(kMoveAreas, ids);
            db.ExecuteQuery(kMoveComments, ids);
            db.ExecuteQuery(kMoveAttachments, ids);
            db.ExecuteQuery(kMoveElementLinks, ids);
            db.ExecuteQuery(kDeleteElementLinks, {{QStringLiteral("@merged"), zone->Id()}});
            db.ExecuteQuery(kDeleteZone, {{QStringLiteral("@zoneId"), zone->Id()}});
        }
    });
}

QList<std::shared_ptr<Zone>> ZoneDatabaseService::readZones(const QList<std::shared_ptr<Floor>>& floors)
{
    QList<std::shared_ptr<Zone>> zones;
    {
        SQLiteReader reader = Database().ExecuteSelectQuery(kSelectZones);
        while (reader.Read()) {
            auto zone = std::make_shared<Zone>(QString());
            zone->SetId(reader.GetInt64(0));
            if (!reader.IsDBNull(1))
                zone->SetName(*reader.GetString(1));
            // One bad row must not make the project unopenable: a missing or unreadable colour
            // becomes the first colour of new zones.
            try {
                if (reader.IsDBNull(2))
                    throw FormatError(QStringLiteral("The zone has no colour."));
                zone->SetZoneColor(SerializationHelper::DeserializeColor(reader.GetString(2)));
            } catch (const VanrikError& e) {
                zone->SetZoneColor(fallbackZoneColor());
                m_logger->LogWarning(QStringLiteral("Zone {ZoneId} has no readable colour; it gets {Color}"),
                                     {*zone->Id(), zone->ZoneColor().ToString()}, &e);
            }
            if (!reader.IsDBNull(3))
                zone->SetDescription(reader.GetString(3));
            zone->SetIsSensorless(ReadFlag(reader, 4));
            try {
                zone->SetIsDeleted(ReadDateTime(reader, 5, DateTimeKind::Utc));
            } catch (const VanrikError& e) {
                // Whether the zone was deleted is unknown: leave it out rather than bring it back.
                m_logger->LogWarning(QStringLiteral("Zones row {ZoneId} has an unreadable deletion time; the zone is "
                                                    "not loaded"),
                                     {*zone->Id()}, &e);
                continue;
            }
            zone->SetAdditionalDescription(reader.GetString(6));
            zones.append(std::move(zone));
        }
    }

    SQLiteReader reader = Database().ExecuteSelectQuery(kSelectAreas);
    while (reader.Read()) {
        const qint64 areaId = reader.GetInt64(0);
        const qint64 zoneId = reader.GetInt64(1);
        const qint64 floorId = reader.GetInt64(2);
        const auto zone = std::find_if(zones.begin(), zones.end(), [&](const auto& z) { return z->Id() == zoneId; });
        const auto floor = std::find_if(floors.begin(), floors.end(), [&](const auto& f) { return f && f->Id() == floorId; });
        if (zone == zones.end() || floor == floors.end()) {
            m_logger->LogWarning(QStringLiteral("Zone area {AreaId} of zone {ZoneId} on floor {FloorId} is not loaded: "
                                                "its zone or floor is not there"),
                                 {areaId, zoneId, floorId});
            continue;
        }
        try {
            const QVector2D origin = SerializationHelper::DeserializePoint(reader.GetString(3));
            const QList<QVector2D> points = SerializationHelper::DeserializePoints(reader.GetString(4).value_or(QString()));
            const std::optional<QVector2D> manual = reader.IsDBNull(5)
                ? std::nullopt
                : std::optional<QVector2D>(SerializationHelper::DeserializePoint(reader.GetString(5)));
            const auto area = (*zone)->AddZoneAreaAtStorage(*floor, origin);
            area->SetId(areaId);
            area->SetPoints(points);
            if (manual)
                area->SetManualZonePositionStorage(manual);
            area->SetLabelAlwaysHidden(ReadFlag(reader, 6));
            m_knownAreaIds.insert(areaId);
        } catch (const VanrikError& e) {
            m_logger->LogWarning(QStringLiteral("Zone area {AreaId} of zone {ZoneId} has unreadable points; it is skipped"),
                                 {areaId, zoneId}, &e);
        }
    }
    return zones;
}

void ZoneDatabaseService::ShowStored(Zone& zone)
{
    if (!zone.Id())
        return;
    {
        SQLiteReader reader = Database().ExecuteSelectQuery(kSelectZone, {{QStringLiteral("@zoneId"), zone.Id()}});
        if (!reader.Read())
            return;
        if (!reader.IsDBNull(1))
            zone.SetName(*reader.GetString(1));
        if (!reader.IsDBNull(2))
            zone.SetZoneColor(SerializationHelper::DeserializeColor(reader.GetString(2)));
        zone.SetDescription(reader.GetString(3));
        zone.SetIsSensorless(ReadFlag(reader, 4));
        zone.SetAdditionalDescription(reader.GetString(6));
    }
    for (const AreaRow& row : enumerateAreas(zone)) {
        if (!row.area->Id())
            continue;
        SQLiteReader reader = Database().ExecuteSelectQuery(kSelectArea, {{QStringLiteral("@zoneAreaId"), row.area->Id()}});
        if (!reader.Read())
            continue;
        row.area->SetOriginStorage(SerializationHelper::DeserializePoint(reader.GetString(3)));
        row.area->SetPoints(SerializationHelper::DeserializePoints(reader.GetString(4).value_or(QString())));
    }
}

QCoro::Task<QList<std::shared_ptr<Zone>>> ZoneDatabaseService::RestoreZones(const QList<std::shared_ptr<Floor>>& floors)
{
    QList<std::shared_ptr<Zone>> zones = readZones(floors);
    co_return zones;
}

} // namespace vanrik
