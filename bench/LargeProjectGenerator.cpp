#include "LargeProjectGenerator.h"

#include "app/services/ProjectOpenService.h"
#include "data/database/DatabaseSerialization.h"
#include "data/model/Actortype.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/service/IModelInitializationService.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>
#include <stdexcept>

namespace vanrik::bench {

using namespace vanrik::test;

namespace {

QString dbPoint(float x, float y) { return DatabaseSerialization::Dbformat(QVector2D(x, y)); }

} // namespace

std::shared_ptr<ServiceScope> LargeProjectGenerator::OpenInNewScope(Plans plans)
{
    Project& project = Get(plans);
    std::shared_ptr<ServiceScope> scope = project.host.root->CreateScope();
    const auto result = test::runSync(test::get<ProjectOpenService>(*scope)->DirectlyOpenProject(
        project.path, false, false, PreferredIcons::None, false, false));
    if (!result.Success)
        throw std::runtime_error("the open failed");
    return scope;
}

LargeProjectGenerator::Project& LargeProjectGenerator::Get(Plans plans)
{
    static const Plans made = plans;
    static Project* project = [plans] {
        auto* p = new Project;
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
        fill(*get<IDatabase>(*scope), get<IFloorRepository>(*scope)->AllFloors(), sensorTypes, actorTypes, plans);
        ProjectServices::CloseProject(*scope);
        std::fprintf(stderr, "Generated %s (%lld KiB) in %lld ms\n", qPrintable(p->path),
                     QFileInfo(p->path).size() / 1024, timer.elapsed());
        return p;
    }();
    if (plans != made)
        throw std::logic_error("the large project of this process was made with other plans");
    return *project;
}

// A plan raster as the import stores it: white paper, a wall grid and scattered thin lines (a different drawing on
// every floor), encoded as PNG.
QByteArray LargeProjectGenerator::planRaster(int floor)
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
void LargeProjectGenerator::fill(IDatabase& db, const QList<std::shared_ptr<Floor>>& existingFloors,
                                 const QStringList& sensorTypes, const QStringList& actorTypes, Plans plans)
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
        for (std::size_t i = 0; plans == Plans::Rasters && i < floorIds.size(); ++i) {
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

} // namespace vanrik::bench
