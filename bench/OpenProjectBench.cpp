// Opening a large project: the open with the full model restore through the project scope, beside a
// bare SQLite loop that reads the same rows and columns.
//
// The project (made once per run, in one transaction after a regular new-project open): 10 floors, each with a
// plan raster of 7 000 x 5 000 pixels (a PNG, as the import stores it; the open decodes the first floor's and cuts
// its tiles), 10 000 elements (5 000 sensors, 5 000 actuators, each placed on a floor inside a zone; every tenth
// has its zones set by hand, stored as a link), 30 000 connections (6 per sensor), 500 zones of two areas each,
// 200 plan flags and 2 000 comments (1 000 on flags, 1 000 on elements).
//
// Both sides run in a child process of their own, started for each repetition: its first open (or read) is cold
// in the sense a user meets (the file is in the page cache, as after saving it, but nothing of it is in the
// process's heap or SQLite's cache), and the opens after it in the same process are the later ones. The child
// reports wall and CPU time of both and its peak resident set: once after the first open, and once more after
// every floor's tiles were calculated, which is the most memory the open project with its plans takes.
// The integrity check that a writable open runs is a row of its own.
#include "app/ProjectScopeSupport.h"
#include "data/database/DatabaseSerialization.h"
#include "data/model/Actortype.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/service/IModelInitializationService.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <sqlite3.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kFloors = 10;
constexpr int kPlanWidth = 7000;
constexpr int kPlanHeight = 5000;
// Opens (or reads) per child process: the first and the later ones.
constexpr int kOpensPerProcess = 4;
constexpr int kSensors = 5000;
constexpr int kActuators = 5000;
constexpr int kConnectionsPerSensor = 6;
constexpr int kZones = 500;
constexpr int kAreasPerZone = 2;
constexpr int kFlags = 200;
constexpr int kFlagComments = 1000;
constexpr int kElementComments = 1000;

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

struct LargeProject
{
    TempXdg xdg;
    QString path = xdg.file(QStringLiteral("Großprojekt.vanrik"));
    ProjectHost host{LogLevel::Debug};
};

QString dbPoint(float x, float y) { return DatabaseSerialization::Dbformat(QVector2D(x, y)); }

// A plan raster as the import stores it: white paper, a wall grid and scattered thin lines (a different drawing on
// every floor), encoded as PNG.
QByteArray planRaster(int floor)
{
    QImage image(kPlanWidth, kPlanHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 6));
        for (int x = 100 + floor * 20; x < kPlanWidth; x += 700)
            p.drawLine(x, 0, x, kPlanHeight);
        for (int y = 80 + floor * 10; y < kPlanHeight; y += 500)
            p.drawLine(0, y, kPlanWidth, y);
        QRandomGenerator rng(quint32(42 + floor));
        p.setPen(QPen(QColor(200, 30, 30), 2));
        for (int i = 0; i < 12000; ++i) {
            const int x = rng.bounded(kPlanWidth);
            const int y = rng.bounded(kPlanHeight);
            p.drawLine(x, y, x + rng.bounded(-80, 80), y + rng.bounded(-80, 80));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A floor is a 100 x 100 grid of 40-unit cells; zone k of a floor covers a 5 x 4 block of cells, its
// second area the same block on the next floor. Elements sit in the cell centres.
void fillProject(IDatabase& db, const QList<std::shared_ptr<Floor>>& existingFloors, const QStringList& sensorTypes,
                 const QStringList& actorTypes)
{
    runSync(db.StartTransaction());
    try {
        const DateTime created(2026, 1, 5, 9, 0, 0, 0, DateTimeKind::Utc);
        std::vector<qint64> floorIds;
        for (const auto& f : existingFloors)
            floorIds.push_back(*f->Id());
        const QString paper = dbPoint(420, 297);
        for (int i = int(floorIds.size()); i < kFloors; ++i)
            floorIds.push_back(db.InsertQuery(
                QStringLiteral("INSERT INTO Floors (ShortName, SortIndex, PaperSizeMM, FloorType) "
                               "VALUES (@param1, @param2, @param3, @param4);"),
                SQLiteParameters({{QStringLiteral("@param1"), QStringLiteral("OG %1").arg(i)}, {QStringLiteral("@param2"), qint32(i + 1)}, {QStringLiteral("@param3"), paper},
                        {QStringLiteral("@param4"), qint32(0)}})));
        for (std::size_t i = 0; i < floorIds.size(); ++i) {
            const QByteArray plan = planRaster(int(i));
            SQLiteParameter background(QStringLiteral("@plan"), SQLiteValueKind::Blob, int(plan.size()));
            background.Value = plan;
            db.ExecuteQuery(QStringLiteral("UPDATE Floors SET Background = @plan, PlanHash = @hash, PaperSizeMM = @paper "
                                           "WHERE Id = @id;"),
                            SQLiteParameters({background,
                                              {QStringLiteral("@hash"), Floor::ComputePlanHash(plan)},
                                              {QStringLiteral("@paper"), paper},
                                              {QStringLiteral("@id"), qint64(floorIds[i])}}));
        }

        // Zones: 25 per floor, each with an area on its floor and one on the next.
        const int zonesPerFloor = kZones / kFloors;
        std::vector<qint64> zoneIds;
        for (int z = 0; z < kZones; ++z) {
            const qint64 zoneId = db.InsertQuery(
                QStringLiteral("INSERT INTO Zones (Name, Description, AdditionalDescription, Color, IsSensorless) "
                               "VALUES (@param1, @desc, @additionalDesc, @param2, @isSensorless);"),
                SQLiteParameters({{QStringLiteral("@param1"), QStringLiteral("M%1 Brandabschnitt").arg(z + 1)},
                        {QStringLiteral("@desc"), QStringLiteral("Meldebereich %1").arg(z + 1)},
                        {QStringLiteral("@additionalDesc"), QString()},
                        {QStringLiteral("@param2"), QStringLiteral("#FF8000A0")},
                        {QStringLiteral("@isSensorless"), false}}));
            zoneIds.push_back(zoneId);
            const int block = z % zonesPerFloor;
            const float x = float(block % 5) * 200, y = float(block / 5) * 160;
            for (int a = 0; a < kAreasPerZone; ++a) {
                const int floor = (z / zonesPerFloor + a) % kFloors;
                db.ExecuteQuery(
                    QStringLiteral("INSERT INTO Zones_Floors (Floor, Zone, Origin, Points, ManualZonePosition, "
                                   "LabelAlwaysHidden) VALUES (@floorId, @zoneId, @origin, @points, NULL, 0);"),
                    SQLiteParameters({{QStringLiteral("@floorId"), floorIds[std::size_t(floor)]},
                            {QStringLiteral("@zoneId"), zoneId},
                            {QStringLiteral("@origin"), dbPoint(x, y)},
                            {QStringLiteral("@points"), DatabaseSerialization::Dbformat(
                                            QList<QVector2D>{{0, 0}, {200, 0}, {200, 160}, {0, 160}})}}));
            }
        }

        // Elements: sensors first, then actuators, spread over the floors.
        const auto insertElement = [&](int i, bool sensor) {
            // Every tenth element has its zones set by hand; only those are stored as links.
            const bool manualZones = i % 10 == 0;
            const qint64 id = db.InsertQuery(
                QStringLiteral(
                    "INSERT INTO PlanElements (Name, IdentificationCode, SpecialVerificationProperties, AlarmState, "
                    "ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, ZonesManualOverride, IsOutside, "
                    "ConnectedBy, LocationKoppler, KopplerPositionInRoom, KopplerISP, KopplerSteuergruppe, Koppelpunkt, "
                    "Parent, ExportId, AlarmStateAbbreviation) VALUES (@name, NULL, NULL, @alarmState, 1, @product, "
                    "@location, 2, @override, 0, 0, NULL, 0, NULL, NULL, NULL, NULL, @exportId, NULL);"),
                SQLiteParameters({{QStringLiteral("@name"), QStringLiteral("%1%2").arg(sensor ? u'S' : u'A').arg(i + 1)},
                        {QStringLiteral("@alarmState"), QStringLiteral("Alarm")},
                        {QStringLiteral("@product"), QStringLiteral("Typ %1").arg(i % 17)},
                        {QStringLiteral("@location"), QStringLiteral("Raum %1.%2").arg(i % 40).arg(i % 13)},
                        {QStringLiteral("@override"), manualZones},
                        {QStringLiteral("@exportId"), Guid::newGuid().toString()}}));
            // Cells 0..499 of the floor, inside the zone blocks (5 x 4 cells of 40 units each per zone).
            const int onFloor = i % kFloors;
            const int cell = (i / kFloors) % 500;
            const int block = cell / 20, inBlock = cell % 20;
            const float x = float(block % 5) * 200 + float(inBlock % 5) * 40 + 20;
            const float y = float(block / 5) * 160 + float(inBlock / 5) * 40 + 20;
            db.ExecuteQuery(
                QStringLiteral("INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) "
                               "VALUES (@planElemId, @floorId, @point);"),
                SQLiteParameters({{QStringLiteral("@planElemId"), id}, {QStringLiteral("@floorId"), floorIds[std::size_t(onFloor)]}, {QStringLiteral("@point"), dbPoint(x, y)}}));
            const qint64 zoneId = zoneIds[std::size_t(onFloor * zonesPerFloor + block)];
            if (manualZones)
                db.ExecuteQuery(QStringLiteral("INSERT INTO PlanElements_Zones_Connections (PlanElement, Zone) "
                                           "VALUES (@id, @zone);"),
                            SQLiteParameters({{QStringLiteral("@id"), id}, {QStringLiteral("@zone"), zoneId}}));
            return id;
        };
        std::vector<qint64> sensorIds, actorIds, elementIds;
        for (int i = 0; i < kSensors; ++i) {
            const qint64 id = insertElement(i, true);
            elementIds.push_back(id);
            sensorIds.push_back(db.InsertQuery(
                QStringLiteral("INSERT INTO Sensors (PlanElementId, Type, DetectorType, AlarmStateColor) "
                               "VALUES (@elemId, @sensorType, 0, '#FF0000FF');"),
                SQLiteParameters({{QStringLiteral("@elemId"), id}, {QStringLiteral("@sensorType"), sensorTypes[i % sensorTypes.size()]}})));
        }
        for (int i = 0; i < kActuators; ++i) {
            const qint64 id = insertElement(i, false);
            elementIds.push_back(id);
            actorIds.push_back(db.InsertQuery(
                QStringLiteral("INSERT INTO Actors (PlanElementId, Type, IsAutonomous) VALUES (@elemId, @actorType, 0);"),
                SQLiteParameters({{QStringLiteral("@elemId"), id}, {QStringLiteral("@actorType"), actorTypes[i % actorTypes.size()]}})));
        }
        for (int i = 0; i < kSensors; ++i)
            for (int k = 0; k < kConnectionsPerSensor; ++k)
                db.ExecuteQuery(
                    QStringLiteral("INSERT INTO Sensor_Actor_Connections (Sensor, Actor) VALUES (@sensorId, @elemId);"),
                    SQLiteParameters({{QStringLiteral("@sensorId"), sensorIds[std::size_t(i)]},
                            {QStringLiteral("@elemId"), actorIds[std::size_t((i + k * 811) % kActuators)]}}));

        std::vector<qint64> flagIds;
        for (int i = 0; i < kFlags; ++i)
            flagIds.push_back(db.InsertQuery(
                QStringLiteral("INSERT INTO PlanFlags (FloorId, PositionX, PositionY, Created, Deleted) "
                               "VALUES (@floorId, @posX, @posY, @created, NULL);"),
                SQLiteParameters({{QStringLiteral("@floorId"), floorIds[std::size_t(i % kFloors)]},
                        {QStringLiteral("@posX"), double(i % 50) * 30 + 7},
                        {QStringLiteral("@posY"), double(i / 50) * 30 + 7},
                        {QStringLiteral("@created"), created.addSeconds(i)}})));
        const auto insertComment = [&](int i, qint32 type, qint64 owner) {
            db.ExecuteQuery(
                QStringLiteral("INSERT INTO Comments (Id, CommentType, ElementId, Message, IsDeleted, IsChecked, "
                               "Created, UserMail, Imported, Tokens) VALUES (@id, @type, @elementId, @message, NULL, "
                               "@isChecked, @created, @user, NULL, NULL);"),
                SQLiteParameters({{QStringLiteral("@id"), Guid::newGuid().toString()},
                        {QStringLiteral("@type"), type},
                        {QStringLiteral("@elementId"), owner},
                        {QStringLiteral("@message"), QStringLiteral("Prüfen: Abstand zur Decke, Anmerkung %1").arg(i)},
                        {QStringLiteral("@isChecked"), i % 3 == 0},
                        {QStringLiteral("@created"), created.addSeconds(1000 + i)},
                        {QStringLiteral("@user"), QStringLiteral("planer@example.com")}}));
        };
        for (int i = 0; i < kFlagComments; ++i)
            insertComment(i, 4, flagIds[std::size_t(i % kFlags)]);
        for (int i = 0; i < kElementComments; ++i)
            insertComment(kFlagComments + i, 0, elementIds[std::size_t(i * 7 % elementIds.size())]);
        db.CommitTransaction();
    } catch (...) {
        db.RollbackTransaction();
        throw;
    }
}

LargeProject& largeProject()
{
    static LargeProject* project = [] {
        auto* p = new LargeProject;
        QElapsedTimer timer;
        timer.start();
        auto scope = p->host.root->CreateScope();
        openProjectFile(*scope, p->path, true);
        auto restore = get<IModelInitializationService>(*scope);
        runSync(restore->Initialize(true, false));
        runSync(get<IElementConfigurationService>(*scope)->LoadDefaultConfig(true, shippedAssets(),
                                                                             PreferredIcons::International));
        runSync(restore->RestoreModel({}, true));
        QStringList sensorTypes, actorTypes;
        auto types = get<IElementTypeRepository>(*scope);
        for (const auto& t : types->Sensortypes().toVector())
            sensorTypes << t->Identifier().toString();
        for (const auto& t : types->Actortypes().toVector())
            actorTypes << t->Identifier().toString();
        if (sensorTypes.isEmpty() || actorTypes.isEmpty())
            throw std::runtime_error("the catalogue was not found");
        fillProject(*get<IDatabase>(*scope), get<IFloorRepository>(*scope)->AllFloors(), sensorTypes, actorTypes);
        ProjectServices::CloseProject(*scope);
        std::fprintf(stderr, "Generated %s (%lld KiB) in %lld ms\n", qPrintable(p->path),
                     QFileInfo(p->path).size() / 1024, timer.elapsed());
        return p;
    }();
    return *project;
}

// --- (a) the bare loop ---

// What the restore reads, statement by statement, with the same SQL.
const char* const kRestoreQueries[] = {
    "SELECT property, value FROM Project;",
    "SELECT ActorCategoryId, Name, SortIndex, Hidden FROM ActorCategories ORDER BY SortIndex;",
    "SELECT a.ActortypeId, p.ActorCategoryId, p.Id, p.Abbreviation, p.Identifier, p.InfoText, p.Name, "
    "p.DefaultAlarmState, p.Global, p.IconPath, p.Hidden, p.Icon, length(p.Icon), p.DefaultConnectedByWiringType, "
    "p.AddedToProject, p.IconMetaData, p.ConfigurationVersion, p.Availability "
    "FROM Actortypes a JOIN PlanElementTypes p ON a.PlanElementTypeId = p.Id;",
    "SELECT s.SensorTypeId, s.IsWaterRelated, s.DetectorType, p.Id, p.Abbreviation, p.Identifier, p.InfoText, p.Name, "
    "p.DefaultAlarmState, p.Global, p.IconPath, p.Hidden, p.Icon, length(p.Icon), p.DefaultConnectedByWiringType, "
    "p.AddedToProject, p.IconMetaData, p.ConfigurationVersion, p.Availability "
    "FROM SensorTypes s JOIN PlanElementTypes p ON s.PlanElementTypeId = p.Id;",
    "SELECT COUNT(*) FROM Floors WHERE Deleted IS NULL;",
    "SELECT Id, ShortName, SortIndex, PlanHash, PaperSizeMM, FloorType, PdfName, PdfImportTime FROM Floors "
    "WHERE Deleted IS NULL ORDER BY SortIndex ASC;",
    "SELECT Id, Name, Color, Description, IsSensorless, Deleted, AdditionalDescription FROM Zones;",
    "SELECT Id, Zone, Floor, Origin, Points, ManualZonePosition, LabelAlwaysHidden FROM Zones_Floors "
    "WHERE Deleted IS NULL;",
    "SELECT Id, FloorId, PositionX, PositionY, Created, Deleted FROM PlanFlags ORDER BY Created;",
    "SELECT ElementId, COUNT(*), SUM(CASE WHEN IsChecked = 1 THEN 1 ELSE 0 END) FROM Comments "
    "WHERE CommentType = 4 AND IsDeleted IS NULL GROUP BY ElementId;",
    "SELECT Sensors.Id, PlanElements.Id, InfoText, Name, Sensors.Type, SpecialVerificationProperties, AlarmState, "
    "ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, Sensors.DetectorType, ZonesManualOverride, "
    "IsOutside, CAST(Koppelpunkt AS TEXT), CAST(KopplerISP AS TEXT), CAST(KopplerSteuergruppe AS TEXT), "
    "Sensors.AlarmStateColor, Parent, ExportId, AlarmStateAbbreviation, ConnectedBy, ConnectedByWiringTypUpdated, "
    "ConnectionDetailsUpdated, ConnectedByWiringTypAuthor, ConnectionDetailsAuthor, LocationKoppler, "
    "KopplerPositionInRoom, IdentificationCode "
    "FROM Sensors INNER JOIN PlanElements ON Sensors.PlanElementId = PlanElements.Id WHERE Deleted IS NULL;",
    "SELECT Actors.Id, PlanElements.Id, InfoText, Name, Actors.Type, SpecialVerificationProperties, AlarmState, "
    "ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, ConnectedBy, LocationKoppler, "
    "KopplerPositionInRoom, ZonesManualOverride, IsOutside, CAST(Koppelpunkt AS TEXT), CAST(KopplerISP AS TEXT), "
    "CAST(KopplerSteuergruppe AS TEXT), Parent, ExportId, AlarmStateAbbreviation, ConnectedByWiringTypUpdated, "
    "ConnectionDetailsUpdated, ConnectedByWiringTypAuthor, ConnectionDetailsAuthor, Actors.IsAutonomous, "
    "IdentificationCode "
    "FROM Actors INNER JOIN PlanElements ON Actors.PlanElementId = PlanElements.Id WHERE Deleted IS NULL;",
    "SELECT PlanElementId, FloorId, Point FROM PlanElementLocation;",
    "SELECT Sensor, Actor FROM Sensor_Actor_Connections;",
    "SELECT PlanElement, Zone FROM PlanElements_Zones_Connections;",
    "SELECT Tags.tagId, Tags.Name, Systems.VanrikSystemId, Systems.ActorCategory, Systems.OnSiteKey "
    "FROM Tags JOIN Systems ON Systems.TagID = Tags.tagID WHERE Tags.Type = 'SYSTEM' AND Deleted IS NULL;",
    "SELECT tagId, Name, Type FROM Tags WHERE Type = 'TEXT' AND Deleted IS NULL;",
};

// Touches every column of every row the way a reader would take it; yields the number of rows.
qint64 readAll(sqlite3_stmt* statement, qint64& sink)
{
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                sink += sqlite3_column_int64(statement, c);
                break;
            case SQLITE_FLOAT:
                sink += qint64(sqlite3_column_double(statement, c));
                break;
            case SQLITE_TEXT:
                sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                          sqlite3_column_bytes(statement, c)).size();
                break;
            case SQLITE_BLOB:
                sink += QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                                   sqlite3_column_bytes(statement, c)).size();
                break;
            default:
                break;
            }
        }
    }
    sqlite3_reset(statement);
    return rows;
}

qint64 bareRead(sqlite3* c, qint64& sink)
{
    qint64 rows = 0;
    for (const char* sql : kRestoreQueries) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(c, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(c));
        rows += readAll(s, sink);
        sqlite3_finalize(s);
    }
    // Per floor its plan raster, per tag its elements.
    sqlite3_stmt* ids = nullptr;
    sqlite3_stmt* background = nullptr;
    sqlite3_prepare_v2(c, "SELECT Id FROM Floors WHERE Deleted IS NULL;", -1, &ids, nullptr);
    sqlite3_prepare_v2(c, "SELECT length(Background), Background FROM Floors WHERE Id = ?;", -1, &background, nullptr);
    while (sqlite3_step(ids) == SQLITE_ROW) {
        sqlite3_bind_int64(background, 1, sqlite3_column_int64(ids, 0));
        rows += readAll(background, sink);
    }
    sqlite3_finalize(ids);
    sqlite3_finalize(background);
    sqlite3_prepare_v2(c, "SELECT tagId FROM Tags WHERE Deleted IS NULL;", -1, &ids, nullptr);
    sqlite3_stmt* mappings = nullptr;
    sqlite3_prepare_v2(c, "SELECT PlanElementId FROM Tag_Elements WHERE TagId = ?;", -1, &mappings, nullptr);
    while (sqlite3_step(ids) == SQLITE_ROW) {
        sqlite3_bind_int64(mappings, 1, sqlite3_column_int64(ids, 0));
        rows += readAll(mappings, sink);
    }
    sqlite3_finalize(ids);
    sqlite3_finalize(mappings);
    return rows;
}

// CPU time of the whole process, every thread included.
double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void report(const char* key, double value)
{
    std::printf("%s=%.3f\n", key, value);
}

// --- the child processes: each prints key=value lines on standard output ---

int bareReadChild(const QString& path)
{
    qint64 rows = 0, sink = 0;
    double laterMs = 0, laterCpuMs = 0;
    for (int i = 0; i < kOpensPerProcess; ++i) {
        const double cpu = processCpuMs();
        QElapsedTimer timer;
        timer.start();
        sqlite3* c = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return 1;
        sqlite3_exec(c, "PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
        rows = bareRead(c, sink);
        sqlite3_close_v2(c);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = processCpuMs() - cpu;
        if (i == 0) {
            report("first_ms", ms);
            report("first_cpu_ms", cpuMs);
        } else {
            laterMs += ms;
            laterCpuMs += cpuMs;
        }
    }
    report("later_ms", laterMs / (kOpensPerProcess - 1));
    report("later_cpu_ms", laterCpuMs / (kOpensPerProcess - 1));
    report("rows", double(rows));
    report("sink", double(sink % 1000));
    return 0;
}

int openChild(const QString& path)
{
    ProjectHost host{LogLevel::Debug};
    double laterMs = 0, laterCpuMs = 0;
    for (int i = 0; i < kOpensPerProcess; ++i) {
        const auto before = host.loggers->log->entries().size();
        auto scope = host.root->CreateScope();
        auto open = get<ProjectOpenService>(*scope);
        const double cpu = processCpuMs();
        QElapsedTimer timer;
        timer.start();
        const auto result =
            runSync(open->DirectlyOpenProject(path, false, false, PreferredIcons::None, false, false));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = processCpuMs() - cpu;
        if (!result.Success) {
            std::fprintf(stderr, "the open failed\n");
            return 1;
        }
        auto elements = get<IElementRepository>(*scope);
        auto floors = get<IFloorRepository>(*scope);
        qint64 connections = 0;
        for (const auto& s : elements->GetListOfSensors())
            connections += s->RelatedElements().Count();
        const auto allFloors = floors->AllFloors();
        qint64 plans = 0;
        for (const auto& f : allFloors)
            plans += f->PlanHash() ? 1 : 0;
        if (elements->GetList().size() != std::size_t(kSensors + kActuators) ||
            connections != qint64(kSensors) * kConnectionsPerSensor ||
            get<IZoneRepository>(*scope)->GetList(nullptr).size() != kZones || allFloors.size() != kFloors ||
            plans != kFloors || allFloors.first()->Tiles().isEmpty()) {
            std::fprintf(stderr, "the restored model is incomplete\n");
            return 1;
        }
        if (i == 0) {
            report("first_open_ms", ms);
            report("first_open_cpu_ms", cpuMs);
            report("peak_first_open_MiB", double(statusKb("VmHWM")) / 1024);
            static const QRegularExpression phase(QStringLiteral("^RestoreModel phase '(\\w+)' took (\\d+)ms$"));
            const auto entries = host.loggers->log->entries();
            for (std::size_t e = before; e < entries.size(); ++e)
                if (const auto match = phase.match(entries[e].message); match.hasMatch())
                    report(qPrintable(match.captured(1) + QStringLiteral("_ms")), match.captured(2).toDouble());
        } else {
            laterMs += ms;
            laterCpuMs += cpuMs;
        }
        if (i == kOpensPerProcess - 1) {
            // Every plan drawn once: the tiles of all floors held at the same time.
            for (const auto& f : allFloors)
                runSync(floors->EnsureTilesCalculated(f));
            report("peak_MiB", double(statusKb("VmHWM")) / 1024);
        }
        QElapsedTimer closing;
        closing.start();
        elements.reset();
        floors.reset();
        open.reset();
        ProjectServices::CloseProject(*scope);
        scope.reset();
        if (i == 0)
            report("close_ms", double(closing.elapsed()));
    }
    report("later_opens_ms", laterMs / (kOpensPerProcess - 1));
    report("later_opens_cpu_ms", laterCpuMs / (kOpensPerProcess - 1));
    return 0;
}

// Runs this binary as a child in `mode` on the project and hands back what it reported.
std::map<std::string, double> runChild(benchmark::State& state, const char* mode, const QString& path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
    child.waitForFinished(-1);
    std::map<std::string, double> figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            figures[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        state.SkipWithError(("the child failed: " + child.readAllStandardError().right(400).toStdString()).c_str());
    return figures;
}

// Each iteration is one child process; the benchmark's time is its first read, its CPU (counter cpu_ms) the
// child's for that read.
void BM_BareSqliteReadsTheRestoreRows(benchmark::State& state)
{
    const QString path = largeProject().path;
    for (auto _ : state) {
        auto figures = runChild(state, "--bare-read-child", path);
        state.SetIterationTime(figures["first_ms"] / 1e3);
        for (const char* key : {"later_ms", "later_cpu_ms", "rows"})
            state.counters[key] = figures[key];
        state.counters["cpu_ms"] = figures["first_cpu_ms"];
    }
}

// The check every writable open runs before the model is read (on a worker, but the open waits for it).
// Not part of the bare read; reported on its own so the open's ratio can be read with and without it.
void BM_IntegrityCheckOfTheFile(benchmark::State& state)
{
    const QString path = largeProject().path;
    for (auto _ : state) {
        sqlite3* c = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c, "pragma integrity_check", -1, &s, nullptr);
        if (sqlite3_step(s) != SQLITE_ROW
            || std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") != 0)
            state.SkipWithError("the generated project is damaged");
        sqlite3_finalize(s);
        sqlite3_close_v2(c);
    }
}

// Each iteration is one child process; the benchmark's time is its first open.
void BM_OpenAndRestoreThroughTheScope(benchmark::State& state)
{
    const QString path = largeProject().path;
    for (auto _ : state) {
        auto figures = runChild(state, "--open-child", path);
        state.SetIterationTime(figures["first_open_ms"] / 1e3);
        for (const auto& [key, value] : figures)
            if (key != "first_open_ms" && key != "first_open_cpu_ms")
                state.counters[key] = value;
        state.counters["cpu_ms"] = figures["first_open_cpu_ms"];
    }
    state.SetLabel("peer=BM_BareSqliteReadsTheRestoreRows;rows=later_opens_ms:later_ms");
}

} // namespace

BENCHMARK(BM_BareSqliteReadsTheRestoreRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_IntegrityCheckOfTheFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_OpenAndRestoreThroughTheScope)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--bare-read-child") == 0)
        return bareReadChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--open-child") == 0)
        return openChild(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
