#include "data/database/ElementDatabaseService.h"

#include "data/database/DatabaseSerialization.h"
#include "data/database/SerializationHelper.h"
#include "data/model/Actor.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/ILoginService.h"
#include "data/service/IVanrikTelemetry.h"
#include "sqlite/IDatabase.h"
#include "sqlite/RowPrefetch.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>

namespace vanrik {

namespace {

const QString kInsertElement = QStringLiteral(
    "INSERT INTO PlanElements (Name, IdentificationCode, SpecialVerificationProperties, AlarmState, ConnectionWiring, "
    "ProductName, LocationInRoom, PositionInRoom, ZonesManualOverride, IsOutside, ConnectedBy, LocationKoppler, "
    "KopplerPositionInRoom, KopplerISP, KopplerSteuergruppe, Koppelpunkt, Parent, ExportId, AlarmStateAbbreviation) "
    "VALUES (@elemName, @identificationCode, @elemSpecialVerificationProperties, @elemAlarmState, "
    "@elemConnectionWiring, @elemProductName, @elemLocationInRoom, @elemPositionInRoom, @elemOverrideZones, "
    "@elemIsOutside, @ConnectedBy, @LocationKoppler, @KopplerPosition, @KopplerISP, @KopplerSteuergruppe, "
    "@Koppelpunkt, @Parent, @exportId, @alarmStateAbbreviation);");

const QString kUpdateElement = QStringLiteral(
    "UPDATE PlanElements SET Name = @elemName, AlarmState = @elemAlarmState, IdentificationCode = @identificationCode, "
    "SpecialVerificationProperties = @elemSpecialVerificationProperties, ConnectionWiring = @elemConnectedWiring, "
    "ProductName = @elemProductName, LocationInRoom = @elemLocationInRoom, PositionInRoom = @elemPositionInRoom, "
    "ZonesManualOverride = @elemOverrideZones, IsOutside = @elemIsOutside, ConnectedBy = @ConnectedBy, "
    "LocationKoppler = @LocationKoppler, KopplerPositionInRoom = @KopplerPositionInRoom, Koppelpunkt = @Koppelpunkt, "
    "KopplerSteuergruppe = @KopplerSteuergruppe, KopplerISP = @KopplerISP, Parent = @Parent, ExportId = @exportId, "
    "AlarmStateAbbreviation = @alarmStateAbbreviation, ConnectionDetailsUpdated = @connectionDetailsUpdated, "
    "ConnectedByWiringTypUpdated = @connectedByWiringTypUpdated, ConnectionDetailsAuthor = @connectionDetailsAuthor, "
    "ConnectedByWiringTypAuthor = @connectedByWiringTypAuthor WHERE Id = @elemId;");

const QString kInsertSensor = QStringLiteral(
    "INSERT INTO Sensors (PlanElementId, Type, DetectorType, AlarmStateColor) "
    "VALUES (@elemId, @sensorType, @DetectorType, @AlarmColor);");
const QString kInsertActor =
    QStringLiteral("INSERT INTO Actors (PlanElementId, Type, IsAutonomous) VALUES (@elemId, @actorType, @isAutonomous);");
const QString kUpdateSensor = QStringLiteral(
    "UPDATE Sensors SET DetectorType = @elemDetectorType, AlarmStateColor = @AlarmColor WHERE Id = @sensorId;");
const QString kUpdateActor = QStringLiteral("UPDATE Actors SET IsAutonomous = @isAutonomous WHERE Id = @actorId;");

const QString kCountLocation = QStringLiteral(
    "SELECT COUNT(*) FROM PlanElementLocation WHERE PlanElementId = @planElemId AND FloorId = @floorId;");
const QString kInsertLocation = QStringLiteral(
    "INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) VALUES (@planElemId, @floorId, @point);");
const QString kUpdateLocation = QStringLiteral(
    "UPDATE PlanElementLocation SET Point = @point WHERE PlanElementId = @planElemId AND FloorId = @floorId;");
const QString kSelectLocationFloors = QStringLiteral(
    "SELECT FloorId FROM PlanElementLocation WHERE PlanElementId = @planElemId AND FloorId IS NOT NULL;");
const QString kDeleteLocation =
    QStringLiteral("DELETE FROM PlanElementLocation WHERE PlanElementId = @planElemId AND FloorId = @floorId;");

const QString kSelectConnections = QStringLiteral("SELECT Actor FROM Sensor_Actor_Connections WHERE Sensor = @sensorId;");
const QString kInsertConnection =
    QStringLiteral("INSERT INTO Sensor_Actor_Connections (Sensor, Actor) VALUES (@sensorId, @elemId);");
const QString kDeleteConnection =
    QStringLiteral("DELETE FROM Sensor_Actor_Connections WHERE Sensor = @sensorId AND Actor = @elemId;");

const QString kInsertZoneLink =
    QStringLiteral("INSERT INTO PlanElements_Zones_Connections (PlanElement, Zone) VALUES (@id, @zone);");
const QString kDeleteZoneLink =
    QStringLiteral("DELETE FROM PlanElements_Zones_Connections WHERE PlanElement = @id AND Zone = @zone;");
const QString kDeleteZoneLinks = QStringLiteral("DELETE FROM PlanElements_Zones_Connections WHERE PlanElement = @id;");

const QString kDeleteElement = QStringLiteral("DELETE FROM PlanElements WHERE Id = @id;");
const QString kSelectIdsByName = QStringLiteral("SELECT Id FROM PlanElements WHERE TRIM(Name) = TRIM(@name);");

const QString kLoadSensors = QStringLiteral(
    "SELECT Sensors.Id, PlanElements.Id, InfoText, Name, Sensors.Type, SpecialVerificationProperties, AlarmState, "
    "ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, Sensors.DetectorType, ZonesManualOverride, "
    "IsOutside, CAST(Koppelpunkt AS TEXT), CAST(KopplerISP AS TEXT), CAST(KopplerSteuergruppe AS TEXT), "
    "Sensors.AlarmStateColor, Parent, ExportId, AlarmStateAbbreviation, ConnectedBy, ConnectedByWiringTypUpdated, "
    "ConnectionDetailsUpdated, ConnectedByWiringTypAuthor, ConnectionDetailsAuthor, LocationKoppler, "
    "KopplerPositionInRoom, IdentificationCode "
    "FROM Sensors INNER JOIN PlanElements ON Sensors.PlanElementId = PlanElements.Id WHERE Deleted IS NULL;");

const QString kLoadActors = QStringLiteral(
    "SELECT Actors.Id, PlanElements.Id, InfoText, Name, Actors.Type, SpecialVerificationProperties, AlarmState, "
    "ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, ConnectedBy, LocationKoppler, "
    "KopplerPositionInRoom, ZonesManualOverride, IsOutside, CAST(Koppelpunkt AS TEXT), CAST(KopplerISP AS TEXT), "
    "CAST(KopplerSteuergruppe AS TEXT), Parent, ExportId, AlarmStateAbbreviation, ConnectedByWiringTypUpdated, "
    "ConnectionDetailsUpdated, ConnectedByWiringTypAuthor, ConnectionDetailsAuthor, Actors.IsAutonomous, "
    "IdentificationCode "
    "FROM Actors INNER JOIN PlanElements ON Actors.PlanElementId = PlanElements.Id WHERE Deleted IS NULL;");

// One element's row, as the loads read it.
const QString kLoadOneSensor = QString(kLoadSensors).replace(QStringLiteral("WHERE Deleted IS NULL;"),
                                                             QStringLiteral("WHERE PlanElements.Id = @id;"));
const QString kLoadOneActor = QString(kLoadActors).replace(QStringLiteral("WHERE Deleted IS NULL;"),
                                                           QStringLiteral("WHERE PlanElements.Id = @id;"));
const QString kSelectLocationPoint = QStringLiteral(
    "SELECT Point FROM PlanElementLocation WHERE PlanElementId = @planElemId AND FloorId = @floorId;");

const QString kLoadLocations = QStringLiteral("SELECT PlanElementId, FloorId, Point FROM PlanElementLocation;");
const QString kLoadConnections = QStringLiteral("SELECT Sensor, Actor FROM Sensor_Actor_Connections;");
const QString kLoadZoneLinks = QStringLiteral("SELECT PlanElement, Zone FROM PlanElements_Zones_Connections;");

// Column positions of the values both element queries read.
struct ElementColumns
{
    int name, type, specialVerification, alarmState, connectionWiring, productName, locationInRoom, positionInRoom,
        zonesManualOverride, isOutside, koppelpunkt, kopplerIsp, kopplerSteuergruppe, parent, exportId,
        alarmStateAbbreviation, connectedBy, wiringUpdated, detailsUpdated, wiringAuthor, detailsAuthor,
        locationKoppler, kopplerPositionInRoom, identificationCode;
};

constexpr ElementColumns kSensorColumns{3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19,
                                        20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr ElementColumns kActorColumns{3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20,
                                       21, 11, 22, 23, 24, 25, 12, 13, 27};
constexpr int kSensorDetectorTypeColumn = 11;
constexpr int kSensorColorColumn = 17;
constexpr int kActorAutonomousColumn = 26;

bool isStored(const std::optional<qint64>& id)
{
    return id.has_value() && *id != std::numeric_limits<qint64>::min();
}

qint64 requireElementId(const PlanElement& element)
{
    if (!isStored(element.PlanElementId()))
        throw ArgumentError(QStringLiteral("Element was not saved jet."));
    return *element.PlanElementId();
}

qint64 requireFloorId(const Floor& floor)
{
    if (!floor.Id())
        throw InvalidOperationError(QStringLiteral("Nullable object must have a value."));
    return *floor.Id();
}

template <typename E, typename Reader>
E readEnum(const Reader& r, int column, int last, ILogger& logger, qint64 elementId, const char* what)
{
    return E(GenericDatabaseService::ReadEnumNumber(r, column, last, logger, "PlanElements", elementId, what));
}

template <typename Reader>
std::optional<DateTime> readDateTime(const Reader& r, int column)
{
    return GenericDatabaseService::ReadDateTime(r, column, DateTimeKind::Unspecified);
}

// Sets the values of the element's row that the statements read; the row's parent id, when it names one. A load
// sets the manual zone flag quietly (the zones are not computed yet).
template <typename Reader>
std::optional<qint64> readElementRow(PlanElement& e, const Reader& r, const ElementColumns& c, qint64 elementId,
                                     ILogger& logger, bool loading)
{
    e.setPlanElementId(elementId);
    e.setNumber(r.GetString(c.name));
    e.setSpecialVerificationProperties(r.GetString(c.specialVerification));
    e.setAlarmState(r.GetString(c.alarmState));
    e.setConnectedByWiringTyp(readEnum<WiringType>(r, c.connectionWiring, 3, logger, elementId, "wiring type"));
    e.setProductName(r.GetString(c.productName));
    e.setLocationInRoom(r.GetString(c.locationInRoom));
    e.setPositionInRoom(readEnum<PositionInRoom>(r, c.positionInRoom, 6, logger, elementId, "position in room"));
    if (loading)
        e.initZonesManualOverride(GenericDatabaseService::ReadFlag(r, c.zonesManualOverride));
    else
        e.setZonesManualOverride(GenericDatabaseService::ReadFlag(r, c.zonesManualOverride));
    e.setIsOutside(GenericDatabaseService::ReadFlag(r, c.isOutside));
    e.setKoppelpunkt(r.GetString(c.koppelpunkt));
    e.setKopplerISP(r.GetString(c.kopplerIsp));
    e.setKopplerSteuergruppe(r.GetString(c.kopplerSteuergruppe));
    // A blank identifier is left empty; the repository gives the element a new one and stores it.
    const NText exportId = r.GetString(c.exportId);
    if (isNullOrWhiteSpace(exportId))
        e.setExportId(Guid::empty());
    else
        e.setExportId(Guid::parse(exportId->trimmed()));
    e.setAlarmStateAbbreviation(r.GetString(c.alarmStateAbbreviation));
    e.setConnectedBy(readEnum<ConnectionType>(r, c.connectedBy, 2, logger, elementId, "connection type"));
    e.setConnectedByWiringTypUpdated(readDateTime(r, c.wiringUpdated));
    e.setConnectionDetailsUpdated(readDateTime(r, c.detailsUpdated));
    e.setConnectedByWiringTypAuthor(r.GetString(c.wiringAuthor));
    e.setConnectionDetailsAuthor(r.GetString(c.detailsAuthor));
    e.setLocationKoppler(r.GetString(c.locationKoppler));
    e.setKopplerPositionInRoom(
        readEnum<PositionInRoom>(r, c.kopplerPositionInRoom, 6, logger, elementId, "coupler position in room"));
    e.setIdentificationCode(r.GetString(c.identificationCode));
    if (r.IsDBNull(c.parent))
        return std::nullopt;
    return r.GetInt64(c.parent);
}

// The values of an element's row, named as the statements name them (in their order in the insert's text), handed
// to `value(name, value)` one by one.
template <typename Visit>
void visitRow(const PlanElement& e, bool update, Visit&& value)
{
    const auto parent = e.Parent();
    const std::optional<qint64> parentId =
        parent && isStored(parent->PlanElementId()) ? parent->PlanElementId() : std::nullopt;
    value(QStringLiteral("@elemName"), e.Number());
    value(QStringLiteral("@identificationCode"), e.IdentificationCode());
    value(QStringLiteral("@elemSpecialVerificationProperties"), e.SpecialVerificationProperties());
    value(QStringLiteral("@elemAlarmState"), e.AlarmState());
    value(update ? QStringLiteral("@elemConnectedWiring") : QStringLiteral("@elemConnectionWiring"),
          qint32(e.ConnectedByWiringTyp()));
    value(QStringLiteral("@elemProductName"), e.ProductName());
    value(QStringLiteral("@elemLocationInRoom"), e.LocationInRoom());
    value(QStringLiteral("@elemPositionInRoom"), qint32(e.PositionInRoom()));
    value(QStringLiteral("@elemOverrideZones"), e.ZonesManualOverride());
    value(QStringLiteral("@elemIsOutside"), e.IsOutside());
    value(QStringLiteral("@ConnectedBy"), qint32(e.ConnectedBy()));
    value(QStringLiteral("@LocationKoppler"), e.LocationKoppler());
    value(update ? QStringLiteral("@KopplerPositionInRoom") : QStringLiteral("@KopplerPosition"),
          qint32(e.KopplerPositionInRoom()));
    value(QStringLiteral("@KopplerISP"), e.KopplerISP());
    value(QStringLiteral("@KopplerSteuergruppe"), e.KopplerSteuergruppe());
    value(QStringLiteral("@Koppelpunkt"), e.Koppelpunkt());
    value(QStringLiteral("@Parent"), parentId);
    value(QStringLiteral("@exportId"), e.ExportId().toString());
    value(QStringLiteral("@alarmStateAbbreviation"), e.AlarmStateAbbreviation());
    if (update) {
        value(QStringLiteral("@connectionDetailsUpdated"), e.ConnectionDetailsUpdated());
        value(QStringLiteral("@connectedByWiringTypUpdated"), e.ConnectedByWiringTypUpdated());
        value(QStringLiteral("@connectionDetailsAuthor"), e.ConnectionDetailsAuthor());
        value(QStringLiteral("@connectedByWiringTypAuthor"), e.ConnectedByWiringTypAuthor());
        value(QStringLiteral("@elemId"), *e.PlanElementId());
    }
}

// How the load reads the columns of an element query: the numbers and the texts of both kinds, and the extra ones of
// one kind; the columns named nowhere are not read.
std::vector<RowPrefetch::Column> elementColumnKinds(const ElementColumns& c, std::initializer_list<int> numbers,
                                                    std::initializer_list<int> texts)
{
    using Column = RowPrefetch::Column;
    std::vector<Column> kinds;
    const auto declare = [&](int i, Column kind) {
        if (std::size_t(i) >= kinds.size())
            kinds.resize(std::size_t(i) + 1, Column::Skipped);
        kinds[std::size_t(i)] = kind;
    };
    for (const int i : {0, 1, c.connectionWiring, c.positionInRoom, c.zonesManualOverride, c.isOutside, c.parent,
                        c.connectedBy, c.wiringUpdated, c.detailsUpdated, c.kopplerPositionInRoom})
        declare(i, Column::Number);
    for (const int i : numbers)
        declare(i, Column::Number);
    for (const int i : {c.name, c.type, c.specialVerification, c.alarmState, c.productName, c.locationInRoom,
                        c.koppelpunkt, c.kopplerIsp, c.kopplerSteuergruppe, c.exportId, c.alarmStateAbbreviation,
                        c.wiringAuthor, c.detailsAuthor, c.locationKoppler, c.identificationCode})
        declare(i, Column::Text);
    for (const int i : texts)
        declare(i, Column::Text);
    return kinds;
}

SQLiteParameters rowParameters(const PlanElement& e, bool update)
{
    SQLiteParameters p;
    p.reserve(24);
    visitRow(e, update, [&p](const QString& name, const auto& value) { p.emplace_back(name, value); });
    return p;
}

} // namespace

ElementDatabaseService::ElementDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILoginService> loginService,
                                               std::shared_ptr<IVanrikTelemetry> telemetry,
                                               std::shared_ptr<IClock> clock, std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_loginService(std::move(loginService)), m_telemetry(std::move(telemetry)),
      m_clock(clock ? std::move(clock) : systemClock()), m_logger(logger ? std::move(logger) : nullLogger())
{
}

ElementDatabaseService::~ElementDatabaseService()
{
    *m_alive = false;
}

const QStringList& ElementDatabaseService::RowPropertyNames()
{
    static const QStringList names{
        QStringLiteral("Number"), QStringLiteral("Parent"), QStringLiteral("ExportId"), QStringLiteral("IsOutside"),
        QStringLiteral("KopplerISP"), QStringLiteral("AlarmState"), QStringLiteral("ConnectedBy"),
        QStringLiteral("ProductName"), QStringLiteral("Koppelpunkt"), QStringLiteral("PositionInRoom"),
        QStringLiteral("LocationInRoom"), QStringLiteral("LocationKoppler"), QStringLiteral("IdentificationCode"),
        QStringLiteral("ZonesManualOverride"), QStringLiteral("KopplerSteuergruppe"),
        QStringLiteral("ConnectedByWiringTyp"), QStringLiteral("KopplerPositionInRoom"),
        QStringLiteral("AlarmStateAbbreviation"), QStringLiteral("ConnectionDetailsUpdated"),
        QStringLiteral("ConnectedByWiringTypUpdated"), QStringLiteral("SpecialVerificationProperties"),
    };
    return names;
}

// Asked for every property change of every element: a hash lookup, not a walk through the list.
static bool isRowProperty(const QString& name)
{
    static const QSet<QString> names(ElementDatabaseService::RowPropertyNames().cbegin(),
                                     ElementDatabaseService::RowPropertyNames().cend());
    return names.contains(name);
}

// --- loading ---

bool ElementDatabaseService::IsReadOnly() const
{
    return DatabaseIsReadOnly();
}

// One bad row must not make the project unopenable: the element is left out and the open says so.
void ElementDatabaseService::skipUnreadableElement(qint64 elementId, const VanrikError& failure)
{
    ++m_leftOut.Unreadable;
    m_logger->LogWarning(QStringLiteral("PlanElements row {ElementId} is unreadable; the element is not loaded"),
                         {elementId}, &failure);
}

void ElementDatabaseService::skipUnknownType(qint64 elementId, const NText& type)
{
    ++m_leftOut.TypeMissing;
    m_logger->LogWarning(QStringLiteral("PlanElements row {ElementId} has the type {Type}, which is not loaded; the "
                                        "element is not loaded"),
                         {elementId, type.value_or(QString())});
}

namespace {

// The zones as the load sees them: every element asks for the zones of its floors and its linked
// zones by id, and the zones do not change while the rows are read (the load never suspends), so
// each floor's list and the id index are taken from the repository once.
class LoadingZoneLookup final : public IZoneRepository
{
public:
    explicit LoadingZoneLookup(IZoneRepository& inner) : m_inner(inner)
    {
        for (const auto& zone : inner.GetList(nullptr))
            if (zone && zone->Id())
                m_byId.emplace(*zone->Id(), zone);
    }

    QList<std::shared_ptr<Zone>> GetList(const Floor* floor) const override
    {
        if (!floor)
            return m_inner.GetList(nullptr);
        auto it = m_byFloor.find(floor);
        if (it == m_byFloor.end())
            it = m_byFloor.emplace(floor, m_inner.GetList(floor)).first;
        return it->second;
    }
    std::shared_ptr<Zone> GetById(qint64 id) const override
    {
        const auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }

    // Each element is tested against the zones of its floor; the box test that rules out nearly all
    // of them is done here on the areas directly, with the point converted once.
    QList<std::shared_ptr<Zone>> GetListNear(const Floor* floor, const QVector2D& canvasPoint) const override
    {
        if (!floor)
            return GetList(floor);
        const FloorIndex& index = indexOf(floor);
        if (!index.toStorage)
            return index.zones;
        QVector2D storagePoint;
        try {
            storagePoint = index.toStorage->ScreenToStorage(canvasPoint);
        } catch (const VanrikError&) {
            // The zones' own tests report it.
            return index.zones;
        }
        const auto holds = [&](const ZoneEntry& entry) {
            return entry.always || std::any_of(entry.reaches.begin(), entry.reaches.end(),
                                               [&](const ZoneArea::Reach& reach) { return reach.Holds(storagePoint); });
        };
        QList<std::shared_ptr<Zone>> near;
        if (!index.grid.usable || !std::isfinite(storagePoint.x()) || !std::isfinite(storagePoint.y())) {
            for (const auto& entry : index.entries) {
                if (holds(entry))
                    near.append(entry.zone);
            }
            return near;
        }
        // Only the zones whose boxes cover the point's cell, and those left to their own tests, in the order of
        // the floor's list: the same zones a test of every box finds.
        const std::vector<std::uint32_t>& inCell = index.grid.cells[index.grid.cellOf(storagePoint)];
        auto a = inCell.begin();
        auto b = index.grid.always.begin();
        while (a != inCell.end() || b != index.grid.always.end()) {
            std::uint32_t next;
            if (b == index.grid.always.end() || (a != inCell.end() && *a < *b))
                next = *a++;
            else
                next = *b++;
            if (holds(index.entries[next]))
                near.append(index.entries[next].zone);
        }
        return near;
    }

    QCoro::Task<void> RestoreZones(const QList<std::shared_ptr<Floor>>& floors) override { return m_inner.RestoreZones(floors); }
    QCoro::Task<void> AddZone(std::shared_ptr<Zone> zone) override { return m_inner.AddZone(std::move(zone)); }
    QList<std::shared_ptr<Zone>> DeletedZones() const override { return m_inner.DeletedZones(); }
    QCoro::Task<void> SoftDeleteZone(std::shared_ptr<Zone> zone) override { return m_inner.SoftDeleteZone(std::move(zone)); }
    QCoro::Task<void> UndeleteZone(std::shared_ptr<Zone> zone) override { return m_inner.UndeleteZone(std::move(zone)); }
    QCoro::Task<void> RestoreLastDeletedZone() override { return m_inner.RestoreLastDeletedZone(); }
    QCoro::Task<void> Remove(std::shared_ptr<Zone> zone) override { return m_inner.Remove(std::move(zone)); }
    QCoro::Task<void> DeleteZonesOnFloor(const Floor* floor) override { return m_inner.DeleteZonesOnFloor(floor); }
    void AttachZone(const std::shared_ptr<Zone>& zone) override { m_inner.AttachZone(zone); }
    void DetachZone(const std::shared_ptr<Zone>& zone) override { m_inner.DetachZone(zone); }

private:
    struct ZoneEntry
    {
        std::shared_ptr<Zone> zone;
        // Left to the zone's own tests: no usable areas on this floor to rule it out by.
        bool always = false;
        std::vector<ZoneArea::Reach> reaches;
    };
    // The entries' boxes by the cells of a grid over all of them, so that a point is tested against the few boxes
    // near it. Boxes are widened by a little, and points outside the grid go to its edge cells: a box that holds a
    // point is always listed in the point's cell, whatever the rounding.
    struct Grid
    {
        static constexpr int kSide = 32;
        bool usable = false;
        float left = 0, top = 0, cellWidth = 1, cellHeight = 1;
        // Entry positions, ascending, per cell (row by row), and those of the entries left to their own tests.
        std::vector<std::vector<std::uint32_t>> cells;
        std::vector<std::uint32_t> always;

        // Clamped before the conversion: a far point must not overflow the integer.
        static int cellIndex(float offset, float size)
        {
            return int(std::clamp(std::floor(offset / size), 0.0f, float(kSide - 1)));
        }
        int column(float x) const { return cellIndex(x - left, cellWidth); }
        int row(float y) const { return cellIndex(y - top, cellHeight); }
        std::size_t cellOf(const QVector2D& p) const { return std::size_t(row(p.y()) * kSide + column(p.x())); }

        void build(const std::vector<ZoneEntry>& entries)
        {
            float minX = std::numeric_limits<float>::max(), minY = minX;
            float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
            bool any = false;
            for (const auto& entry : entries) {
                if (entry.always)
                    continue;
                for (const auto& r : entry.reaches) {
                    const float values[] = {r.origin.x() + r.left, r.origin.x() + r.right, r.origin.y() + r.top,
                                            r.origin.y() + r.bottom};
                    if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }))
                        return; // left to the test of every box
                    minX = std::min(minX, values[0]);
                    maxX = std::max(maxX, values[1]);
                    minY = std::min(minY, values[2]);
                    maxY = std::max(maxY, values[3]);
                    any = true;
                }
            }
            if (!any)
                return;
            left = minX;
            top = minY;
            cellWidth = std::max((maxX - minX) / kSide, 1e-3f);
            cellHeight = std::max((maxY - minY) / kSide, 1e-3f);
            cells.assign(std::size_t(kSide * kSide), {});
            for (std::uint32_t i = 0; i < entries.size(); ++i) {
                const ZoneEntry& entry = entries[i];
                if (entry.always) {
                    always.push_back(i);
                    continue;
                }
                for (const auto& r : entry.reaches) {
                    const float slackX = 1e-4f * (1 + std::abs(r.origin.x()) + std::abs(r.left) + std::abs(r.right));
                    const float slackY = 1e-4f * (1 + std::abs(r.origin.y()) + std::abs(r.top) + std::abs(r.bottom));
                    const int c0 = column(r.origin.x() + r.left - slackX), c1 = column(r.origin.x() + r.right + slackX);
                    const int r0 = row(r.origin.y() + r.top - slackY), r1 = row(r.origin.y() + r.bottom + slackY);
                    for (int y = r0; y <= r1; ++y) {
                        for (int x = c0; x <= c1; ++x) {
                            auto& cell = cells[std::size_t(y * kSide + x)];
                            if (cell.empty() || cell.back() != i)
                                cell.push_back(i);
                        }
                    }
                }
            }
            usable = true;
        }
    };
    struct FloorIndex
    {
        QList<std::shared_ptr<Zone>> zones;
        std::vector<ZoneEntry> entries;
        // The floor the areas convert canvas points with.
        std::shared_ptr<Floor> toStorage;
        Grid grid;
    };

    const FloorIndex& indexOf(const Floor* floor) const
    {
        auto it = m_indexes.find(floor);
        if (it != m_indexes.end())
            return it->second;
        FloorIndex index;
        index.zones = GetList(floor);
        for (const auto& zone : index.zones) {
            ZoneEntry entry{zone, !zone || !zone->IsOnFloor(floor), {}};
            if (!entry.always) {
                for (const auto& area : zone->GetZoneAreas(floor)) {
                    const auto areaFloor = area ? area->Floor() : nullptr;
                    if (!areaFloor || areaFloor.get() != floor) {
                        entry.always = true;
                        break;
                    }
                    index.toStorage = areaFloor;
                    if (const auto reach = area->GetReach())
                        entry.reaches.push_back(*reach);
                }
            }
            index.entries.push_back(std::move(entry));
        }
        index.grid.build(index.entries);
        return m_indexes.emplace(floor, std::move(index)).first->second;
    }

    IZoneRepository& m_inner;
    mutable std::unordered_map<const Floor*, FloorIndex> m_indexes;
    mutable std::unordered_map<const Floor*, QList<std::shared_ptr<Zone>>> m_byFloor;
    std::unordered_map<qint64, std::shared_ptr<Zone>> m_byId;
};

} // namespace

QCoro::Task<std::vector<ElementDatabaseService::Ptr>> ElementDatabaseService::LoadPlanElements(
    std::vector<std::shared_ptr<Sensortype>> sensortypes, std::vector<std::shared_ptr<Actortype>> actortypes,
    QList<std::shared_ptr<Floor>> floors, IZoneRepository* zoneRepo)
{
    if (!zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    LoadingZoneLookup zones(*zoneRepo);
    m_leftOut = {};
    m_parentsNotLoaded.clear();

    struct Resume
    {
        ElementDatabaseService* self;
        ~Resume() { self->m_writeThroughSuspended = false; }
    } resume{this};
    m_writeThroughSuspended = true;

    std::unordered_map<qint64, Ptr> byElementId;
    std::vector<qint64> loadOrder;
    std::unordered_map<qint64, std::shared_ptr<Sensor>> bySensorId;
    std::unordered_map<qint64, std::shared_ptr<Actor>> byActorId;
    std::vector<std::pair<qint64, qint64>> childToParent;

    // Each query's rows are read whole and their texts decoded on a worker (the next query's while the elements are
    // built here from the rows before), so that no statement stays open across the turns the building takes. The
    // statements are prepared here, in the order they are read; one that cannot be prepared fails where its rows
    // would have been read, after everything read before it.
    using Column = RowPrefetch::Column;
    std::vector<RowPrefetch::Query> queries;
    bool unprepared = false;
    const auto query = [&](const QString& sql, std::vector<Column> columns) {
        RowPrefetch::Query q;
        q.columns = std::move(columns);
        if (!unprepared) {
            try {
                q.reader = db().ExecuteSelectQuery(sql);
            } catch (...) {
                q.failure = std::current_exception();
                unprepared = true;
            }
        }
        queries.push_back(std::move(q));
    };
    query(kLoadSensors, elementColumnKinds(kSensorColumns, {kSensorDetectorTypeColumn}, {kSensorColorColumn}));
    query(kLoadActors, elementColumnKinds(kActorColumns, {kActorAutonomousColumn}, {}));
    query(kLoadLocations, {Column::Number, Column::Number, Column::Text});
    query(kLoadConnections, {Column::Number, Column::Number});
    query(kLoadZoneLinks, {Column::Number, Column::Number});
    RowPrefetch r(std::move(queries));

    const auto readCommon = [&](PlanElement& e, const ElementColumns& c, qint64 elementId) {
        if (const auto parent = readElementRow(e, r, c, elementId, *m_logger, true))
            childToParent.emplace_back(elementId, *parent);
    };

    // The loaded type a row names; null when it names none of them. A project uses a handful of types
    // for thousands of rows, so each distinct text is parsed and looked up once.
    const auto typeOf = [&r](int column, const auto& types, auto& seen) {
        const NText text = r.GetString(column);
        const QString key = text.value_or(QString());
        for (const auto& [known, type] : seen) {
            if (known == key)
                return type;
        }
        const std::optional<Guid> typeId = text ? Guid::tryParse(text->trimmed()) : std::nullopt;
        typename std::decay_t<decltype(types)>::value_type found;
        for (const auto& t : types) {
            if (t && typeId && t->Identifier() == *typeId) {
                found = t;
                break;
            }
        }
        seen.emplace_back(key, found);
        return found;
    };
    std::vector<std::pair<QString, std::shared_ptr<Sensortype>>> seenSensortypes;
    std::vector<std::pair<QString, std::shared_ptr<Actortype>>> seenActortypes;
    // Thousands of elements are built on the window's thread: the window answers between the turns they take.
    EventLoopTurn turn;

    {
        co_await r.NextQuery();
        while (r.Read()) {
            co_await turn.IfDue();
            const qint64 elementId = r.GetInt64(1);
            const std::shared_ptr<Sensortype> type = typeOf(kSensorColumns.type, sensortypes, seenSensortypes);
            if (!type) {
                skipUnknownType(elementId, r.GetString(kSensorColumns.type));
                continue;
            }
            auto sensor = std::make_shared<Sensor>(type, true);
            try {
                sensor->setSensorId(r.GetInt64(0));
                readCommon(*sensor, kSensorColumns, elementId);
                sensor->setDetectorType(readEnum<DetectorType>(r, kSensorDetectorTypeColumn, 5, *m_logger, elementId, "detector type"));
                if (r.IsDBNull(kSensorColorColumn)) {
                    sensor->setAlarmStateColor(r.IsDBNull(kSensorColumns.parent) ? VanrikColor(0xFF, 0x00, 0x00, 0xFF)
                                                                                 : VanrikColor(0xFF, 0xFF, 0x00, 0xFF));
                } else {
                    sensor->setAlarmStateColor(SerializationHelper::DeserializeColor(r.GetString(kSensorColorColumn)));
                }
            } catch (const VanrikError& e) {
                skipUnreadableElement(elementId, e);
                continue;
            }
            byElementId.emplace(elementId, sensor);
            loadOrder.push_back(elementId);
            bySensorId.emplace(sensor->SensorId(), sensor);
        }
    }
    {
        co_await r.NextQuery();
        while (r.Read()) {
            co_await turn.IfDue();
            const qint64 elementId = r.GetInt64(1);
            const std::shared_ptr<Actortype> type = typeOf(kActorColumns.type, actortypes, seenActortypes);
            if (!type) {
                skipUnknownType(elementId, r.GetString(kActorColumns.type));
                continue;
            }
            auto actor = std::make_shared<Actor>(type, true);
            try {
                actor->setActorId(r.GetInt64(0));
                readCommon(*actor, kActorColumns, elementId);
                actor->setIsAutonomous(ReadFlag(r, kActorAutonomousColumn));
            } catch (const VanrikError& e) {
                skipUnreadableElement(elementId, e);
                continue;
            }
            byElementId.emplace(elementId, actor);
            loadOrder.push_back(elementId);
            byActorId.emplace(actor->ActorId(), actor);
            m_knownActorIds.insert(actor->ActorId());
        }
    }

    for (const auto& [childId, parentId] : childToParent) {
        const auto child = byElementId.find(childId);
        const auto parent = byElementId.find(parentId);
        if (child == byElementId.end())
            continue;
        if (parent == byElementId.end()) {
            // The parent was deleted or its type is missing: the alarm state stays usable on its own.
            m_logger->LogWarning(QStringLiteral("Plan element {ElementId} refers to parent {ParentId}, which is not "
                                                "loaded; it is loaded without parent."),
                                 {childId, parentId});
            // The file keeps naming the parent: a row left out at the open stays as it is.
            m_parentsNotLoaded.emplace(childId, parentId);
            continue;
        }
        // A parent chain that comes back to the child would leave every element of the ring without a top-level
        // ancestor, so that none of them showed: the link that closes the ring is left out.
        bool ring = false;
        for (PlanElement* above = parent->second.get(); above && !ring; above = above->Parent().get())
            ring = above == child->second.get();
        if (ring) {
            m_logger->LogWarning(QStringLiteral("Plan element {ElementId} refers to parent {ParentId}, which descends "
                                                "from it; it is loaded without parent."),
                                 {childId, parentId});
            continue;
        }
        child->second->setParent(parent->second);
        parent->second->Children().Add(child->second);
    }

    {
        co_await r.NextQuery();
        while (r.Read()) {
            co_await turn.IfDue();
            const qint64 elementId = r.IsDBNull(0) ? 0 : r.GetInt64(0);
            const qint64 floorId = r.IsDBNull(1) ? 0 : r.GetInt64(1);
            const auto element = byElementId.find(elementId);
            if (element == byElementId.end()) {
                m_logger->LogDebug(QStringLiteral("When loading planElements could not set Element Position. Element "
                                                  "does not exist. Element: {Element} Floor: {Floor}"),
                                   {elementId, floorId});
                continue;
            }
            std::shared_ptr<Floor> floor;
            for (const auto& f : floors) {
                if (f && f->Id() && *f->Id() == floorId && !r.IsDBNull(1)) {
                    floor = f;
                    break;
                }
            }
            if (!floor) {
                // A row without floor names nothing that could have gone missing.
                if (!r.IsDBNull(1))
                    m_logger->LogWarning(QStringLiteral("PlanElementLocation row of element {ElementId} is on floor "
                                                        "{FloorId}, which is not loaded; the element is not placed there"),
                                         {elementId, floorId});
                continue;
            }
            QVector2D point;
            try {
                point = SerializationHelper::DeserializePoint(r.GetString(2));
            } catch (const VanrikError& e) {
                m_logger->LogWarning(QStringLiteral("PlanElementLocation row of element {ElementId} on floor {FloorId} is "
                                                    "unreadable; the element is not placed there"),
                                     {elementId, floorId}, &e);
                continue;
            }
            element->second->SetPosition(floor, point, &zones, true);
        }
    }
    {
        co_await r.NextQuery();
        while (r.Read()) {
            co_await turn.IfDue();
            const qint64 sensorId = r.IsDBNull(0) ? 0 : r.GetInt64(0);
            const qint64 actorId = r.IsDBNull(1) ? 0 : r.GetInt64(1);
            const auto sensor = bySensorId.find(sensorId);
            const auto actor = byActorId.find(actorId);
            if (sensor == bySensorId.end() || actor == byActorId.end()) {
                m_logger->LogDebug(QStringLiteral("When loading planElements could not connect Elements. Sensor: "
                                                  "{Sensor} Actuator: {Actuator}"),
                                   {sensorId, actorId});
                continue;
            }
            sensor->second->RelatedElements().Add(actor->second);
        }
    }
    {
        co_await r.NextQuery();
        while (r.Read()) {
            co_await turn.IfDue();
            const qint64 elementId = r.GetInt64(0);
            const qint64 zoneId = r.GetInt64(1);
            const auto element = byElementId.find(elementId);
            if (element == byElementId.end()) {
                m_logger->LogDebug(QStringLiteral("When loading planElements could not link zone to element. Element "
                                                  "does not exist. Element: {Element} Zone: {Zone}"),
                                   {elementId, zoneId});
                continue;
            }
            // A soft-deleted zone is not offered by the repository; its link stays in the file.
            const auto zone = zones.GetById(zoneId);
            if (!zone || element->second->Zones().Contains(zone))
                continue;
            element->second->Zones().Add(zone);
        }
    }

    // The write-through listens only from here on: while the rows are read it would ignore every
    // change anyway, and an element nobody listens to announces its properties for free.
    std::vector<Ptr> result;
    result.reserve(loadOrder.size());
    m_listeners.reserve(m_listeners.size() + loadOrder.size());
    for (qint64 id : loadOrder) {
        result.push_back(byElementId.at(id));
        AddChangedListeners(result.back());
        co_await turn.IfDue();
    }
    co_return result;
}

// --- inserting and deleting ---

QCoro::Task<void> ElementDatabaseService::InsertPlanElement(Ptr element)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    if (isStored(element->PlanElementId()))
        co_return;

    auto* sensor = dynamic_cast<Sensor*>(element.get());
    auto* actor = dynamic_cast<Actor*>(element.get());

    if (m_deferDepth > 0) {
        // Written with its state of the flush; its changes until then need no writes of their own.
        if (m_pendingInsertSet.insert(element.get()).second)
            m_pendingInserts.push_back(element);
        AddChangedListeners(element);
        co_return;
    }

    // The insert may wait in the write queue: until it runs, the element's changes are in the row it writes then.
    m_pendingInsertSet.insert(element.get());
    AddChangedListeners(element);
    std::function<void()> insert = [this, element, actor] {
        m_pendingInsertSet.erase(element.get());
        InsertStatements statements = prepareInserts(*element);
        insertRows(*element, statements);
        if (actor)
            m_knownActorIds.insert(actor->ActorId());
    };
    std::function<void()> notInserted = [this, element] {
        // Nothing of the unit is in the file, so the element counts as new again.
        m_pendingInsertSet.erase(element.get());
        forgetInsert(*element);
        ReleaseChangedListeners(element.get());
    };
    // The write may end after the file closed and this service is gone.
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    QCoro::Task<void> inserting = write(std::move(insert), std::move(notInserted));
    co_await std::move(inserting);

    if (sensor && *alive) {
        // A failure here leaves the element in the file and written through; it passes on.
        std::function<void()> connections = [this, element] {
            if (m_writeThroughSuspended)
                return;
            ConnectionStatements statements;
            writeConnections(static_cast<const Sensor&>(*element), statements);
        };
        std::function<void()> notConnected = [this, weak = std::weak_ptr<PlanElement>(element)] {
            forgetLedgers({weak});
        };
        QCoro::Task<void> connecting = write(std::move(connections), std::move(notConnected));
        co_await std::move(connecting);
    }
}

ElementDatabaseService::InsertStatements ElementDatabaseService::prepareInserts(const PlanElement& sample)
{
    QStringList rowNames;
    visitRow(sample, false, [&rowNames](const QString& name, const auto&) { rowNames.append(name); });
    InsertStatements statements;
    statements.element = db().Prepare(kInsertElement, rowNames);
    statements.location = db().Prepare(kInsertLocation, {QStringLiteral("@planElemId"), QStringLiteral("@floorId"),
                                                         QStringLiteral("@point")});
    statements.sensor = db().Prepare(kInsertSensor, {QStringLiteral("@elemId"), QStringLiteral("@sensorType"),
                                                     QStringLiteral("@DetectorType"), QStringLiteral("@AlarmColor")});
    statements.actor = db().Prepare(kInsertActor, {QStringLiteral("@elemId"), QStringLiteral("@actorType"),
                                                   QStringLiteral("@isAutonomous")});
    return statements;
}

const QString& ElementDatabaseService::InsertStatements::identifierOf(const PlanElementType& type)
{
    for (const auto& [known, text] : typeIdentifiers) {
        if (known == &type)
            return text;
    }
    return typeIdentifiers.emplace_back(&type, type.Identifier().toString()).second;
}

const QString& ElementDatabaseService::InsertStatements::textOf(const VanrikColor& color)
{
    for (const auto& [known, text] : colors) {
        if (known == color)
            return text;
    }
    return colors.emplace_back(color, color.ToString()).second;
}

void ElementDatabaseService::insertRows(PlanElement& element, InsertStatements& statements)
{
    auto* sensor = dynamic_cast<Sensor*>(&element);
    auto* actor = dynamic_cast<Actor*>(&element);
    int index = 0;
    visitRow(element, false, [&](const QString&, const auto& value) { statements.element->Bind(++index, value); });
    const qint64 id = statements.element->Insert();
    element.setPlanElementId(id);
    // Element ids are never handed out twice (AUTOINCREMENT): a new element has no location rows to update yet.
    for (const auto& floor : element.GetFloors()) {
        statements.location->Bind(1, id);
        statements.location->Bind(2, requireFloorId(*floor));
        statements.location->Bind(3, DatabaseSerialization::Dbformat(element.GetPosition(floor.get())));
        statements.location->Execute();
    }
    if (sensor) {
        statements.sensor->Bind(1, id);
        statements.sensor->Bind(2, statements.identifierOf(*sensor->ElementType()));
        statements.sensor->Bind(3, qint32(sensor->DetectorType()));
        statements.sensor->Bind(4, statements.textOf(sensor->AlarmStateColor()));
        sensor->setSensorId(statements.sensor->Insert());
    } else if (actor) {
        statements.actor->Bind(1, id);
        statements.actor->Bind(2, statements.identifierOf(*actor->ElementType()));
        statements.actor->Bind(3, actor->IsAutonomous());
        actor->setActorId(statements.actor->Insert());
    }
}

void ElementDatabaseService::forgetInsert(PlanElement& element)
{
    element.setPlanElementId(std::nullopt);
    if (auto* sensor = dynamic_cast<Sensor*>(&element))
        sensor->setSensorId(Sensor::kNotStored);
    if (auto* actor = dynamic_cast<Actor*>(&element)) {
        m_knownActorIds.erase(actor->ActorId());
        actor->setActorId(Actor::kNotStored);
    }
}

QCoro::Task<void> ElementDatabaseService::FlushDeferredWrites()
{
    if (m_deferDepth == 0 || --m_deferDepth > 0)
        co_return;
    m_bundleDeferred = false;
    std::vector<Ptr> inserts = std::move(m_pendingInserts);
    std::vector<PendingWrites> writes = std::move(m_pendingWrites);
    m_pendingInserts.clear();
    m_pendingWrites.clear();
    m_pendingWriteIndex.clear();
    if (inserts.empty() && writes.empty())
        co_return;
    // The stored sensors whose connections the unit writes; a rollback leaves the file where it was before them.
    std::vector<std::weak_ptr<PlanElement>> connected;
    for (const auto& pending : writes) {
        if (pending.connections)
            connected.push_back(pending.element);
    }

    // The elements to insert stay in m_pendingInsertSet until the unit runs: their changes meanwhile are in their
    // rows then.
    std::function<void()> unit = [this, inserts, writes = std::move(writes)] {
        for (const auto& element : inserts)
            m_pendingInsertSet.erase(element.get());
        if (!inserts.empty()) {
            InsertStatements statements = prepareInserts(*inserts.front());
            for (const auto& element : inserts) {
                insertRows(*element, statements);
                if (auto* actor = dynamic_cast<Actor*>(element.get()))
                    m_knownActorIds.insert(actor->ActorId());
            }
        }
        // Connections last: they name actuators that may have been inserted just now.
        ConnectionStatements connections;
        for (const auto& element : inserts) {
            if (auto* sensor = dynamic_cast<Sensor*>(element.get()))
                writeConnections(*sensor, connections);
        }
        for (const auto& pending : writes) {
            const Ptr element = pending.element.lock();
            if (!element || !isStored(element->PlanElementId()) || !m_listeners.contains(element.get()))
                continue;
            if (pending.row)
                db().ExecuteQuery(kUpdateElement, rowUpdateParameters(*element));
            if (auto* sensor = dynamic_cast<Sensor*>(element.get())) {
                if (pending.sensorColumns)
                    db().ExecuteQuery(kUpdateSensor,
                                      {{QStringLiteral("@elemDetectorType"), qint32(sensor->DetectorType())},
                                       {QStringLiteral("@AlarmColor"), sensor->AlarmStateColor().ToString()},
                                       {QStringLiteral("@sensorId"), sensor->SensorId()}});
                if (pending.connections)
                    writeConnections(*sensor, connections);
            } else if (auto* actor = dynamic_cast<Actor*>(element.get()); actor && pending.actorColumn) {
                db().ExecuteQuery(kUpdateActor, {{QStringLiteral("@isAutonomous"), actor->IsAutonomous()},
                                                 {QStringLiteral("@actorId"), actor->ActorId()}});
            }
            if (pending.positions) {
                RemoveUnusedFloors(*element);
                for (const auto& floor : element->GetFloors())
                    SaveLocation(*element, *floor);
            }
        }
    };
    std::function<void()> notInserted = [this, inserts, connected = std::move(connected)] {
        for (const auto& element : inserts) {
            m_pendingInsertSet.erase(element.get());
            forgetInsert(*element);
            ReleaseChangedListeners(element.get());
        }
        forgetLedgers(connected);
    };
    QCoro::Task<void> writing = write(std::move(unit), std::move(notInserted));
    co_await std::move(writing);
}

QCoro::Task<void> ElementDatabaseService::DeletePlanElement(Ptr elem)
{
    if (!elem)
        throw ArgumentNullError(QStringLiteral("elem"));
    std::function<void()> unit = [this, id = elem->PlanElementId()] {
        db().ExecuteQuery(kDeleteElement, {{QStringLiteral("@id"), id}});
    };
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    QCoro::Task<void> deleting = write(std::move(unit));
    co_await std::move(deleting);
    if (!*alive)
        co_return;
    ReleaseChangedListeners(elem.get());
    if (auto* actor = dynamic_cast<Actor*>(elem.get()))
        m_knownActorIds.erase(actor->ActorId());
    if (elem->PlanElementId())
        m_parentsNotLoaded.erase(*elem->PlanElementId());
}

SQLiteParameters ElementDatabaseService::rowUpdateParameters(const PlanElement& element)
{
    SQLiteParameters parameters = rowParameters(element, true);
    const auto kept = m_parentsNotLoaded.find(*element.PlanElementId());
    if (kept == m_parentsNotLoaded.end())
        return parameters;
    // A parent given in memory replaces the one the file named; until then the file keeps its own.
    if (element.Parent()) {
        m_parentsNotLoaded.erase(kept);
        return parameters;
    }
    for (SQLiteParameter& parameter : parameters) {
        if (parameter.Name == u"@Parent")
            parameter = SQLiteParameter(parameter.Name, std::optional<qint64>(kept->second));
    }
    return parameters;
}

// --- rows inside the caller's transaction ---

void ElementDatabaseService::SaveLocation(const PlanElement& element, const Floor& floor)
{
    const qint64 elementId = requireElementId(element);
    const SQLiteParameters p{
        {QStringLiteral("@planElemId"), elementId},
        {QStringLiteral("@floorId"), requireFloorId(floor)},
        {QStringLiteral("@point"), DatabaseSerialization::Dbformat(element.GetPosition(&floor))},
    };
    const int count = db().ExecuteCountQuery(kCountLocation, p);
    if (count == 0)
        db().ExecuteQuery(kInsertLocation, p);
    else if (count == 1)
        db().ExecuteQuery(kUpdateLocation, p);
    else
        throw InvalidOperationError(QStringLiteral("In PlanElementLocation table PlanElementId and FloorId are not unique."));
}

void ElementDatabaseService::RemoveUnusedFloors(const PlanElement& element)
{
    const qint64 elementId = requireElementId(element);
    const auto stored = db().ExecuteLongArrayQuery(kSelectLocationFloors, {{QStringLiteral("@planElemId"), elementId}});
    std::unordered_set<qint64> current;
    for (const auto& floor : element.GetFloors()) {
        if (floor->Id())
            current.insert(*floor->Id());
    }
    for (qint64 floorId : stored) {
        if (!current.contains(floorId))
            db().ExecuteQuery(kDeleteLocation,
                              {{QStringLiteral("@planElemId"), elementId}, {QStringLiteral("@floorId"), floorId}});
    }
}

void ElementDatabaseService::UpdateRelatedElements(const Sensor& sensor)
{
    if (m_writeThroughSuspended)
        return;
    ConnectionStatements statements;
    compareConnections(sensor, statements);
    // The caller's transaction may still be undone without this service hearing of it.
    if (const auto it = m_listeners.find(&sensor); it != m_listeners.end())
        it->second.ledger.forget();
}

QCoro::Task<void> ElementDatabaseService::WriteConnectionsAsOneUnit(std::vector<std::shared_ptr<Sensor>> sensors)
{
    auto unit = InTransaction([this, &sensors](IDatabase&, UnitRollback& rollback) {
        std::vector<std::weak_ptr<PlanElement>> written(sensors.begin(), sensors.end());
        rollback.OnRollback([this, written = std::move(written)] { forgetLedgers(written); });
        ConnectionStatements statements;
        for (const auto& sensor : sensors)
            writeConnections(*sensor, statements, true);
    });
    co_await std::move(unit);
}

void ElementDatabaseService::ConnectionLedger::note(const std::shared_ptr<Actor>& actuator, bool added)
{
    // A change that undoes a noted one cancels it: the stored rows still say what the set says again.
    if (!added || removals > 0) {
        const auto undone = std::find_if(changes.begin(), changes.end(), [&](const auto& change) {
            return change.first == actuator && change.second != added;
        });
        if (undone != changes.end()) {
            if (!undone->second)
                --removals;
            *undone = std::move(changes.back());
            changes.pop_back();
            return;
        }
    }
    changes.emplace_back(actuator, added);
    if (!added)
        ++removals;
}

void ElementDatabaseService::onConnectionsChanged(const PlanElement* element,
                                                  const CollectionChange<std::shared_ptr<Actor>>& change)
{
    const auto it = m_listeners.find(element);
    if (it == m_listeners.end() || !it->second.ledger.inStep)
        return;
    ConnectionLedger& ledger = it->second.ledger;
    const int count = static_cast<const Sensor*>(element)->RelatedElements().Count();
    const bool added = change.action == CollectionChangeAction::Add;
    const bool oneItem = added ? change.newItems.size() == 1 && change.newItems.front()
                               : change.action == CollectionChangeAction::Remove && change.oldItems.size() == 1
                                     && change.oldItems.front();
    // While nothing is written, the change reaches the file some other way or not at all; a reset or a batch does
    // not say which actuators came or went.
    if (m_writeThroughSuspended || !oneItem) {
        ledger.forget();
        return;
    }
    if (count == ledger.count + (added ? 1 : -1))
        ledger.note(added ? change.newItems.front() : change.oldItems.front(), added);
    else if (count != ledger.count)
        ledger.forget();
    ledger.count = count;
}

void ElementDatabaseService::forgetLedgers(const std::vector<std::weak_ptr<PlanElement>>& sensors)
{
    for (const auto& weak : sensors) {
        const Ptr sensor = weak.lock();
        if (!sensor)
            continue;
        if (const auto it = m_listeners.find(sensor.get()); it != m_listeners.end())
            it->second.ledger.forget();
    }
}

void ElementDatabaseService::insertConnection(qint64 sensorId, qint64 actorId, ConnectionStatements& statements)
{
    if (!statements.insert)
        statements.insert = db().Prepare(kInsertConnection, {QStringLiteral("@sensorId"), QStringLiteral("@elemId")});
    statements.insert->Bind(1, sensorId);
    statements.insert->Bind(2, actorId);
    statements.insert->Execute();
}

void ElementDatabaseService::writeConnections(const Sensor& sensor, ConnectionStatements& statements, bool compare)
{
    const auto listener = m_listeners.find(&sensor);
    ConnectionLedger* ledger = listener == m_listeners.end() ? nullptr : &listener->second.ledger;
    // An actuator not stored yet has no row id to name; the comparison writes what it always wrote for one.
    const bool fromChanges = !compare && ledger && ledger->inStep
        && std::all_of(ledger->changes.begin(), ledger->changes.end(), [](const auto& change) {
               return !change.second || change.first->ActorId() != Actor::kNotStored;
           });
    if (fromChanges) {
        // Each actuator is noted once at most: a change that undoes another cancels it.
        const qint64 sensorId = sensor.SensorId();
        for (const auto& [actuator, added] : ledger->changes) {
            const qint64 actorId = actuator->ActorId();
            if (added)
                insertConnection(sensorId, actorId, statements);
            else if (actorId != Actor::kNotStored && m_knownActorIds.contains(actorId))
                db().ExecuteQuery(kDeleteConnection,
                                  {{QStringLiteral("@sensorId"), sensorId}, {QStringLiteral("@elemId"), actorId}});
        }
    } else {
        compareConnections(sensor, statements);
    }
    if (!ledger)
        return;
    ledger->changes.clear();
    ledger->removals = 0;
    ledger->count = sensor.RelatedElements().Count();
    // A part of somebody else's unit is undone with that unit, and nobody tells this service.
    ledger->inStep = !db().UnitJoined();
}

void ElementDatabaseService::compareConnections(const Sensor& sensor, ConnectionStatements& statements)
{
    const qint64 sensorId = sensor.SensorId();
    const auto stored = db().ExecuteLongArrayQuery(kSelectConnections, {{QStringLiteral("@sensorId"), sensorId}});
    const std::unordered_set<qint64> storedSet(stored.begin(), stored.end());

    std::unordered_set<qint64> wanted;
    std::vector<qint64> toInsert;
    for (const auto& actuator : sensor.RelatedElements().toVector()) {
        const qint64 actorId = actuator->ActorId();
        if (!wanted.insert(actorId).second)
            continue;
        if (!storedSet.contains(actorId))
            toInsert.push_back(actorId);
    }
    for (qint64 actorId : toInsert)
        insertConnection(sensorId, actorId, statements);
    std::unordered_set<qint64> deleted;
    for (qint64 actorId : stored) {
        if (wanted.contains(actorId) || !m_knownActorIds.contains(actorId) || !deleted.insert(actorId).second)
            continue;
        db().ExecuteQuery(kDeleteConnection, {{QStringLiteral("@sensorId"), sensorId}, {QStringLiteral("@elemId"), actorId}});
    }
}

// --- write-through ---

void ElementDatabaseService::AddChangedListeners(const Ptr& element)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    std::weak_ptr<PlanElement> weak = element;
    Listeners listeners;
    listeners.properties =
        element->PropertyChanged.connect([this, weak](const QString& name) { onElementPropertyChanged(weak, name); });
    listeners.zones = element->ZonesChanged.connect(
        [this, weak](const CollectionChange<std::shared_ptr<Zone>>& change) { onZonesChanged(weak, change); });
    if (auto* sensor = dynamic_cast<Sensor*>(element.get())) {
        listeners.connections = sensor->RelatedElementsChanged.connect(
            [this, sensor](const CollectionChange<std::shared_ptr<Actor>>& change) {
                onConnectionsChanged(sensor, change);
            });
    }
    m_listeners[element.get()] = std::move(listeners);
}

void ElementDatabaseService::ReleaseChangedListeners(const PlanElement* element)
{
    m_listeners.erase(element);
}

void ElementDatabaseService::onElementPropertyChanged(const std::weak_ptr<PlanElement>& weak, const QString& name)
{
    if (m_writeThroughSuspended)
        return;
    Ptr element = weak.lock();
    if (!element)
        return;
    const bool sensor = dynamic_cast<Sensor*>(element.get()) != nullptr;
    const bool actor = !sensor && dynamic_cast<Actor*>(element.get()) != nullptr;
    if (!sensor && !actor)
        return;
    if (m_pendingInsertSet.contains(element.get())) {
        // Its insert has not run yet and writes the element as it is then.
        if (isRowProperty(name))
            stampChange(*element, name);
        return;
    }
    if (!isStored(element->PlanElementId())) {
        // Listeners are attached only to stored elements, so this is a programming error.
        reportUnhandledFailure(std::make_exception_ptr(ArgumentError(QStringLiteral("Element was not saved jet."))));
        return;
    }

    // A change made while an import's unit waits for its turn is somebody else's: it is written after the unit,
    // never as a part of it, so a rollback of the import does not take it along.
    if (m_deferDepth > 0 && !db().WritesWaitForUnit()) {
        deferChange(element, name, sensor, actor);
        return;
    }
    if (isRowProperty(name))
        fireAndForget(WriteRow(element, name));
    else if (sensor && (name == QLatin1String(Sensor::DetectorTypeProperty) ||
                        name == QLatin1String(Sensor::AlarmStateColorProperty)))
        fireAndForget(WriteSensorColumns(element));
    else if (actor && name == QLatin1String(Actor::IsAutonomousProperty))
        fireAndForget(WriteActorColumn(element));
    else if (name == QLatin1String(PlanElement::PositionsProperty))
        fireAndForget(WritePositions(element));
    else if (sensor && name == QLatin1String(PlanElement::RelatedElementsProperty))
        fireAndForget(WriteConnections(element));
}

void ElementDatabaseService::stampChange(PlanElement& element, const QString& name)
{
    if (name == QLatin1String(PlanElement::ConnectedByWiringTypProperty)) {
        element.setConnectedByWiringTypUpdated(m_clock->now());
        element.setConnectedByWiringTypAuthor(m_loginService ? m_loginService->LoginMail() : std::nullopt);
    } else if (name == QLatin1String(PlanElement::ConnectedByProperty) ||
               name == QLatin1String(PlanElement::LocationKopplerProperty) ||
               name == QLatin1String(PlanElement::KopplerPositionInRoomProperty) ||
               name == QLatin1String(PlanElement::KopplerISPProperty) ||
               name == QLatin1String(PlanElement::KopplerSteuergruppeProperty) ||
               name == QLatin1String(PlanElement::KoppelpunktProperty)) {
        element.setConnectionDetailsUpdated(m_clock->now());
        element.setConnectionDetailsAuthor(m_loginService ? m_loginService->LoginMail() : std::nullopt);
    }
}

void ElementDatabaseService::deferChange(const Ptr& element, const QString& name, bool sensor, bool actor)
{
    const bool row = isRowProperty(name);
    if (row)
        stampChange(*element, name);
    auto [it, added] = m_pendingWriteIndex.try_emplace(element.get(), m_pendingWrites.size());
    if (added)
        m_pendingWrites.push_back(PendingWrites{element});
    PendingWrites& pending = m_pendingWrites[it->second];
    if (row)
        pending.row = true;
    else if (sensor && (name == QLatin1String(Sensor::DetectorTypeProperty) ||
                        name == QLatin1String(Sensor::AlarmStateColorProperty)))
        pending.sensorColumns = true;
    else if (actor && name == QLatin1String(Actor::IsAutonomousProperty))
        pending.actorColumn = true;
    else if (name == QLatin1String(PlanElement::PositionsProperty))
        pending.positions = true;
    else if (sensor && name == QLatin1String(PlanElement::RelatedElementsProperty))
        pending.connections = true;
}

QCoro::Task<void> ElementDatabaseService::write(std::function<void()> unit, std::function<void()> rolledBack)
{
    // The unit may run when the file closes, after this service is gone: it then writes nothing of it.
    std::shared_ptr<std::atomic<bool>> alive = m_alive;
    std::function<void()> guardedUnit = [alive, unit = std::move(unit)] {
        if (*alive)
            unit();
    };
    std::function<void()> guardedRollback;
    if (rolledBack)
        guardedRollback = [alive, rolledBack = std::move(rolledBack)] {
            if (*alive)
                rolledBack();
        };
    QCoro::Task<void> writing = db().Write(std::move(guardedUnit), std::move(guardedRollback));
    co_await std::move(writing);
}

QCoro::Task<void> ElementDatabaseService::writeThrough(Ptr element, std::function<void()> unit)
{
    std::weak_ptr<PlanElement> weak = element;
    std::function<void()> putBack = [this, weak] {
        if (const Ptr refused = weak.lock())
            showStored(*refused);
    };
    QCoro::Task<void> writing = write(std::move(unit), std::move(putBack));
    co_await std::move(writing);
}

void ElementDatabaseService::showStored(PlanElement& element) noexcept
{
    if (!isStored(element.PlanElementId()))
        return;
    const qint64 id = *element.PlanElementId();
    // What is read back is what the file holds already: it writes nothing.
    const bool suspended = std::exchange(m_writeThroughSuspended, true);
    try {
        auto* sensor = dynamic_cast<Sensor*>(&element);
        auto* actor = dynamic_cast<Actor*>(&element);
        {
            SQLiteReader r = db().ExecuteSelectQuery(sensor ? kLoadOneSensor : kLoadOneActor, {{QStringLiteral("@id"), id}});
            if (r.Read()) {
                readElementRow(element, r, sensor ? kSensorColumns : kActorColumns, id, *m_logger, false);
                if (sensor) {
                    sensor->setDetectorType(
                        readEnum<DetectorType>(r, kSensorDetectorTypeColumn, 5, *m_logger, id, "detector type"));
                    if (!r.IsDBNull(kSensorColorColumn))
                        sensor->setAlarmStateColor(SerializationHelper::DeserializeColor(r.GetString(kSensorColorColumn)));
                } else if (actor) {
                    actor->setIsAutonomous(ReadFlag(r, kActorAutonomousColumn));
                }
            }
        }
        for (const auto& floor : element.GetFloors()) {
            if (!floor->Id())
                continue;
            const NText point = db().ExecuteStringQuery(
                kSelectLocationPoint, {{QStringLiteral("@planElemId"), id}, {QStringLiteral("@floorId"), *floor->Id()}});
            if (point)
                element.SetPosition(floor, SerializationHelper::DeserializePoint(point), nullptr);
        }
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Element {ElementId} could not be read back after a failed write"), {id}, &e);
    }
    m_writeThroughSuspended = suspended;
}

QCoro::Task<void> ElementDatabaseService::WriteRow(Ptr element, QString name)
{
    stampChange(*element, name);
    // The values the element has when the unit runs: a unit that waited for an import's end must not write what
    // the import set and then took back.
    std::function<void()> unit = [this, element] {
        if (isStored(element->PlanElementId()))
            db().ExecuteQuery(kUpdateElement, rowUpdateParameters(*element));
    };
    QCoro::Task<void> writing = writeThrough(element, std::move(unit));
    co_await std::move(writing);
}

QCoro::Task<void> ElementDatabaseService::WriteSensorColumns(Ptr element)
{
    std::function<void()> unit = [this, element] {
        const auto& sensor = static_cast<const Sensor&>(*element);
        db().ExecuteQuery(kUpdateSensor, {{QStringLiteral("@elemDetectorType"), qint32(sensor.DetectorType())},
                                          {QStringLiteral("@AlarmColor"), sensor.AlarmStateColor().ToString()},
                                          {QStringLiteral("@sensorId"), sensor.SensorId()}});
    };
    QCoro::Task<void> writing = writeThrough(element, std::move(unit));
    co_await std::move(writing);
}

QCoro::Task<void> ElementDatabaseService::WriteActorColumn(Ptr element)
{
    std::function<void()> unit = [this, element] {
        const auto& actor = static_cast<const Actor&>(*element);
        db().ExecuteQuery(kUpdateActor, {{QStringLiteral("@isAutonomous"), actor.IsAutonomous()},
                                         {QStringLiteral("@actorId"), actor.ActorId()}});
    };
    QCoro::Task<void> writing = writeThrough(element, std::move(unit));
    co_await std::move(writing);
}

QCoro::Task<void> ElementDatabaseService::WritePositions(Ptr element)
{
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    try {
        // The positions the element has when the unit runs.
        std::function<void()> unit = [this, element] {
            RemoveUnusedFloors(*element);
            for (const auto& floor : element->GetFloors())
                SaveLocation(*element, *floor);
        };
        QCoro::Task<void> writing = writeThrough(element, std::move(unit));
        co_await std::move(writing);
    } catch (const std::exception&) {
        // A failed position write is reported, not raised; the element shows again where the file has it.
        if (*alive && m_telemetry)
            m_telemetry->TrackException(std::current_exception());
    }
}

QCoro::Task<void> ElementDatabaseService::WriteConnections(Ptr element)
{
    if (m_groupTransactionOpen) {
        if (std::find(m_bundledSensors.begin(), m_bundledSensors.end(), element) == m_bundledSensors.end())
            m_bundledSensors.push_back(element);
        co_return;
    }
    std::function<void()> unit = [this, element] {
        if (m_writeThroughSuspended)
            return;
        ConnectionStatements statements;
        writeConnections(static_cast<const Sensor&>(*element), statements);
    };
    std::function<void()> refused = [this, weak = std::weak_ptr<PlanElement>(element)] {
        forgetLedgers({weak});
        if (const Ptr refusedElement = weak.lock())
            showStored(*refusedElement);
    };
    QCoro::Task<void> writing = write(std::move(unit), std::move(refused));
    co_await std::move(writing);
}

void ElementDatabaseService::onZonesChanged(const std::weak_ptr<PlanElement>& weak,
                                            const CollectionChange<std::shared_ptr<Zone>>& change)
{
    if (m_writeThroughSuspended)
        return;
    Ptr element = weak.lock();
    if (!element || !element->ZonesManualOverride())
        return;
    fireAndForget(WriteZoneLink(element, change));
}

QCoro::Task<void> ElementDatabaseService::WriteZoneLink(Ptr element, CollectionChange<std::shared_ptr<Zone>> change)
{
    const qint64 elementId = requireElementId(*element);
    const auto zoneIdOf = [](const std::vector<std::shared_ptr<Zone>>& items) -> std::optional<qint64> {
        return items.empty() || !items.front() ? std::nullopt : items.front()->Id();
    };
    QString sql;
    SQLiteParameters parameters{{QStringLiteral("@id"), elementId}};
    switch (change.action) {
    case CollectionChangeAction::Add:
        sql = kInsertZoneLink;
        parameters.emplace_back(QStringLiteral("@zone"), zoneIdOf(change.newItems));
        break;
    case CollectionChangeAction::Remove:
        sql = kDeleteZoneLink;
        parameters.emplace_back(QStringLiteral("@zone"), zoneIdOf(change.oldItems));
        break;
    case CollectionChangeAction::Reset:
        sql = kDeleteZoneLinks;
        break;
    default:
        throw InvalidOperationError(QStringLiteral("Zones can only be added and deleted from PlanElements"));
    }
    std::function<void()> unit = [this, sql, parameters = std::move(parameters)] { db().ExecuteQuery(sql, parameters); };
    QCoro::Task<void> writing = writeThrough(element, std::move(unit));
    co_await std::move(writing);
}

// --- group transaction and lookups ---

void ElementDatabaseService::BeginBundledTransaction()
{
    if (m_deferDepth > 0) {
        // The connection changes of the bundle are kept for the flush like every other change.
        m_bundleDeferred = true;
        return;
    }
    m_groupTransactionOpen = true;
}

QCoro::Task<void> ElementDatabaseService::CommitBundledTransaction()
{
    if (m_bundleDeferred) {
        m_bundleDeferred = false;
        co_return;
    }
    m_groupTransactionOpen = false;
    std::vector<Ptr> sensors = std::move(m_bundledSensors);
    m_bundledSensors.clear();
    if (sensors.empty())
        co_return;
    std::vector<std::weak_ptr<PlanElement>> written(sensors.begin(), sensors.end());
    std::function<void()> unit = [this, sensors = std::move(sensors)] {
        if (m_writeThroughSuspended)
            return;
        ConnectionStatements statements;
        for (const auto& sensor : sensors) {
            if (m_listeners.contains(sensor.get()))
                writeConnections(static_cast<const Sensor&>(*sensor), statements);
        }
    };
    std::function<void()> notWritten = [this, written = std::move(written)] { forgetLedgers(written); };
    QCoro::Task<void> writing = write(std::move(unit), std::move(notWritten));
    co_await std::move(writing);
}

std::vector<qint64> ElementDatabaseService::GetElementIdsByName(const QString& name)
{
    return db().ExecuteLongArrayQuery(kSelectIdsByName, {{QStringLiteral("@name"), name}});
}

} // namespace vanrik
