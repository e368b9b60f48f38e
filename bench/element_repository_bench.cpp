// Placing elements with six connections per sensor through the element repository into a project
// file, beside a bare SQLite loop that inserts the same rows in the same number of transactions.
//
// N actuators (element row, position, actuator row: one transaction each) and N sensors (element row, position,
// sensor row in one transaction; its six connections in a second).
// First argument: 0, the file as a project is opened, on a disk folder (VANRIK_BENCH_DISKDIR, default the folder of
// this binary), so every commit really waits for the disk; 1, the same in the temporary folder (a memory file
// system under scripts/bench), where the wait is gone and the CPU of the code shows; 2, there with
// "PRAGMA synchronous=OFF" on both sides. Second argument: N (on the disk a commit takes milliseconds, so fewer).
#include "common/TestSupport.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/ElementDatabaseService.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "data/database/ProjectDatabase.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/repositories/ElementRepository.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include "BareSqlite.h"

using namespace vanrik;
using namespace vanrik::bench;

namespace {

constexpr int kConnectionsPerSensor = 6;

enum Mode { OnDisk = 0, InMemory = 1, InMemoryNoSync = 2 };

// The folder for the project file of a run in `mode`.
std::unique_ptr<QTemporaryDir> folderFor(int mode)
{
    if (mode != OnDisk)
        return std::make_unique<QTemporaryDir>();
    const QString disk = qEnvironmentVariableIsEmpty("VANRIK_BENCH_DISKDIR") ? QCoreApplication::applicationDirPath()
                                                                           : qEnvironmentVariable("VANRIK_BENCH_DISKDIR");
    return std::make_unique<QTemporaryDir>(disk + QStringLiteral("/bench-XXXXXX"));
}

class NoZones final : public IZoneRepository
{
public:
    QCoro::Task<void> RestoreZones(const QList<std::shared_ptr<Floor>>&) override { co_return; }
    QCoro::Task<void> AddZone(std::shared_ptr<Zone>) override { co_return; }
    QList<std::shared_ptr<Zone>> GetList(const Floor*) const override { return {}; }
    std::shared_ptr<Zone> GetById(qint64) const override { return nullptr; }
    QList<std::shared_ptr<Zone>> DeletedZones() const override { return {}; }
    QCoro::Task<void> SoftDeleteZone(std::shared_ptr<Zone>) override { co_return; }
    QCoro::Task<void> UndeleteZone(std::shared_ptr<Zone>) override { co_return; }
    QCoro::Task<void> RestoreLastDeletedZone() override { co_return; }
    QCoro::Task<void> Remove(std::shared_ptr<Zone>) override { co_return; }
    QCoro::Task<void> DeleteZonesOnFloor(const Floor*) override { co_return; }
    void AttachZone(const std::shared_ptr<Zone>&) override {}
    void DetachZone(const std::shared_ptr<Zone>&) override {}
};

// A new project file with one floor (id 1), as the opener leaves it.
std::shared_ptr<ProjectDatabase> newProjectFile(const QString& path, bool noSync)
{
    auto db = std::make_shared<ProjectDatabase>(std::make_shared<DatabaseSchema>(), nullLogger());
    db->Configure(path, true, -1, false, true, true, {}, QStringLiteral(".vanrik"), {QStringLiteral(".vanrik")});
    test::runSync(db->Initialize());
    test::runSync(db->CompleteCreation());
    db->ExecuteQueryRaw(QStringLiteral("INSERT INTO Floors (Id, ShortName) VALUES (1, 'EG');"));
    if (noSync)
        db->ExecuteQueryRaw(QStringLiteral("PRAGMA synchronous=OFF;"));
    return db;
}

QCoro::Task<void> placeAll(ElementRepository& repo, std::shared_ptr<Sensortype> sensorType,
                           std::shared_ptr<Actortype> actorType, std::shared_ptr<Floor> floor, int count)
{
    std::vector<std::shared_ptr<Actor>> actuators;
    actuators.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto a = std::make_shared<Actor>(actorType);
        a->setNumber(QString::number(i));
        a->SetPosition(floor, QVector2D(float(i % 100) * 10, float(i / 100) * 10), nullptr, true);
        co_await repo.AddElement(a, true, true);
        actuators.push_back(std::move(a));
    }
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<Sensor>(sensorType);
        s->setNumber(QString::number(i));
        s->SetPosition(floor, QVector2D(float(i % 100) * 10 + 5, float(i / 100) * 10), nullptr, true);
        std::vector<std::shared_ptr<Actor>> targets;
        for (int k = 0; k < kConnectionsPerSensor; ++k)
            targets.push_back(actuators[std::size_t((i + k * 811) % count)]);
        s->AddRelatedActuators(targets);
        co_await repo.AddElement(s, true, true);
    }
}

void BM_RepositoryPlacesElements(benchmark::State& state)
{
    const int count = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folderFor(int(state.range(0)));
        auto db = newProjectFile(dir->filePath(QStringLiteral("bench.vanrik")), state.range(0) == InMemoryNoSync);
        auto types = std::make_shared<ElementTypeRepository>(std::make_shared<ElementTypeDatabaseService>(db));
        auto sensorType = std::make_shared<Sensortype>();
        sensorType->setName(QStringLiteral("Rauchmelder"));
        auto actorType = std::make_shared<Actortype>();
        actorType->setName(QStringLiteral("Brandschutzklappe"));
        test::runSync(types->InsertSensorType(sensorType));
        test::runSync(types->InsertActorType(actorType, std::nullopt));
        auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
        floor->SetId(1);
        auto service = std::make_shared<ElementDatabaseService>(db, nullptr);
        auto repo = std::make_shared<ElementRepository>(service, types, nullptr, std::make_shared<ProjectInfo>(),
                                                        std::make_shared<NoZones>(), nullptr);
        state.ResumeTiming();

        test::runSync(placeAll(*repo, sensorType, actorType, floor, count));

        state.PauseTiming();
        if (db->ExecuteCountQuery(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections;")) !=
            count * kConnectionsPerSensor)
            state.SkipWithError("connections missing");
        repo.reset();
        service.reset();
        db->Dispose();
        state.ResumeTiming();
    }
    state.counters["elements"] = 2 * count;
    state.counters["connections"] = count * kConnectionsPerSensor;
    state.counters["transactions"] = 3 * count;
    state.SetLabel("peer=BM_BareSqliteSameRows");
}


// The same rows with prepared statements reused, one transaction where the repository has one.
void bareLoop(sqlite3* c, int count)
{
    sqlite3_stmt* element = nullptr;
    sqlite3_stmt* location = nullptr;
    sqlite3_stmt* actor = nullptr;
    sqlite3_stmt* sensor = nullptr;
    sqlite3_stmt* connection = nullptr;
    sqlite3_prepare_v2(c,
                       "INSERT INTO PlanElements (Name, IdentificationCode, SpecialVerificationProperties, AlarmState, "
                       "ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, ZonesManualOverride, IsOutside, "
                       "ConnectedBy, LocationKoppler, KopplerPositionInRoom, KopplerISP, KopplerSteuergruppe, Koppelpunkt, "
                       "Parent, ExportId, AlarmStateAbbreviation) "
                       "VALUES (?, NULL, NULL, NULL, 0, NULL, NULL, 0, 0, 0, 0, NULL, 0, NULL, NULL, NULL, NULL, ?, NULL);",
                       -1, &element, nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) VALUES (?, 1, ?);", -1,
                       &location, nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO Actors (PlanElementId, Type, IsAutonomous) VALUES (?, 'type', 0);", -1, &actor,
                       nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO Sensors (PlanElementId, Type, DetectorType, AlarmStateColor) "
                          "VALUES (?, 'type', 0, '#FF0000FF');",
                       -1, &sensor, nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO Sensor_Actor_Connections (Sensor, Actor) VALUES (?, ?);", -1, &connection,
                       nullptr);

    std::vector<qint64> actorIds;
    actorIds.reserve(count);
    const auto insertElement = [&](int i, sqlite3_stmt* kindRow) {
        const QByteArray name = QByteArray::number(i);
        const QByteArray exportId = Guid::newGuid().toString().toUtf8();
        sqlite3_bind_text(element, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(element, 2, exportId.constData(), int(exportId.size()), SQLITE_TRANSIENT);
        step(element);
        const qint64 id = sqlite3_last_insert_rowid(c);
        const QByteArray point = QByteArray("(") + QByteArray::number(i % 100 * 10) + ";" +
                                 QByteArray::number(i / 100 * 10) + ")";
        sqlite3_bind_int64(location, 1, id);
        sqlite3_bind_text(location, 2, point.constData(), int(point.size()), SQLITE_TRANSIENT);
        step(location);
        sqlite3_bind_int64(kindRow, 1, id);
        step(kindRow);
        return sqlite3_last_insert_rowid(c);
    };
    for (int i = 0; i < count; ++i) {
        exec(c, "BEGIN IMMEDIATE;");
        actorIds.push_back(insertElement(i, actor));
        exec(c, "COMMIT;");
    }
    for (int i = 0; i < count; ++i) {
        exec(c, "BEGIN IMMEDIATE;");
        const qint64 sensorId = insertElement(i, sensor);
        exec(c, "COMMIT;");
        exec(c, "BEGIN IMMEDIATE;");
        for (int k = 0; k < kConnectionsPerSensor; ++k) {
            sqlite3_bind_int64(connection, 1, sensorId);
            sqlite3_bind_int64(connection, 2, actorIds[std::size_t((i + k * 811) % count)]);
            step(connection);
        }
        exec(c, "COMMIT;");
    }
    for (auto* s : {element, location, actor, sensor, connection})
        sqlite3_finalize(s);
}

void BM_BareSqliteSameRows(benchmark::State& state)
{
    const int count = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folderFor(int(state.range(0)));
        const QString path = dir->filePath(QStringLiteral("bench.vanrik"));
        newProjectFile(path, false)->Dispose();
        sqlite3* c = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(c, 3000);
        exec(c, "PRAGMA foreign_keys=ON;");
        if (state.range(0) == InMemoryNoSync)
            exec(c, "PRAGMA synchronous=OFF;");
        state.ResumeTiming();

        bareLoop(c, count);

        state.PauseTiming();
        sqlite3_close_v2(c);
        state.ResumeTiming();
    }
    state.counters["transactions"] = 3 * count;
}

} // namespace

BENCHMARK(BM_RepositoryPlacesElements)
    ->Args({OnDisk, 500})->Args({InMemory, 5000})->Args({InMemoryNoSync, 5000})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BareSqliteSameRows)
    ->Args({OnDisk, 500})->Args({InMemory, 5000})->Args({InMemoryNoSync, 5000})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
