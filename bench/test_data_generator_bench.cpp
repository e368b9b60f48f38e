// 10,000 elements (5,000 sensors, then 5,000 actuators, every property, placed at random on the first floor)
// generated into a new project file through the test data page's view model, beside a bare SQLite loop that writes
// the same rows and values in the same number of transactions.
//
// The view model writes the new elements of each unit of 500, with their plain properties, in one commit, then the
// tag links of the unit (every element's system, the sensors' favourite mark) in a second one: 20 + 20 transactions.
// Argument: 0, the file as a project is opened, in the temporary folder (a memory file system under scripts/bench);
// 1, on a disk folder (VANRIK_BENCH_DISKDIR, default the folder of this binary), where every commit waits for the
// disk.
#include "TestDataGeneratorRun.h"
#include "BareSqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vanrik;
using namespace vanrik::bench;
using namespace vanrik::test;

namespace {

using Run = TestDataGeneratorRun;
constexpr int kPerKind = Run::kPerKind;
constexpr int kUnit = TestDataGeneratorVM::kElementsPerUnit;

std::unique_ptr<QTemporaryDir> folderFor(int mode)
{
    if (mode == 0)
        return std::make_unique<QTemporaryDir>();
    const QString disk = qEnvironmentVariableIsEmpty("VANRIK_BENCH_DISKDIR") ? QCoreApplication::applicationDirPath()
                                                                           : qEnvironmentVariable("VANRIK_BENCH_DISKDIR");
    return std::make_unique<QTemporaryDir>(disk + QStringLiteral("/bench-XXXXXX"));
}

void BM_GeneratorMakesTenThousandElements(benchmark::State& state)
{
    qint64 transactions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folderFor(int(state.range(0)));
        auto run = std::make_unique<Run>(dir->filePath(QStringLiteral("bench.vanrik")));
        state.ResumeTiming();

        runSync(run->makeElements());

        state.PauseTiming();
        ProjectModel::settle();
        auto& model = run->model;
        const int links = model->db->ExecuteCountQuery(QStringLiteral("SELECT COUNT(*) FROM Tag_Elements;"));
        transactions = 2 * ((2 * kPerKind + kUnit - 1) / kUnit);
        if (model->db->ExecuteCountQuery(QStringLiteral("SELECT COUNT(*) FROM PlanElements;")) != 2 * kPerKind
            || links != 3 * kPerKind)
            state.SkipWithError("rows missing");
        run.reset();
        state.ResumeTiming();
    }
    state.counters["elements"] = 2 * kPerKind;
    state.counters["transactions"] = double(transactions);
    state.SetLabel("peer=BM_BareSqliteSameRows");
}


// The rows the generator leaves: element rows with every property, a position on the first floor, the sensor or
// actuator row; units of 500 in one transaction each, each followed by one transaction with the unit's tag links.
void BM_BareSqliteSameRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folderFor(int(state.range(0)));
        const QString path = dir->filePath(QStringLiteral("bare.vanrik"));
        qint64 systemTag = 0;
        qint64 favouriteTag = 0;
        {
            auto model = Run::newProject(path);
            systemTag = model->tags->GetTag(Run::systemName())->TagId();
            favouriteTag = model->tags->GetTag(QStringLiteral("_vanrik_favorite"))->TagId();
        }
        sqlite3* c = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(c, 3000);
        exec(c, "PRAGMA foreign_keys=ON;");
        const qint64 floorId = sqlite3_int64(1);
        QRandomGenerator random(65);
        state.ResumeTiming();

        sqlite3_stmt* element = nullptr;
        sqlite3_stmt* location = nullptr;
        sqlite3_stmt* sensor = nullptr;
        sqlite3_stmt* actor = nullptr;
        sqlite3_stmt* link = nullptr;
        sqlite3_prepare_v2(c,
                           "INSERT INTO PlanElements (Name, IdentificationCode, SpecialVerificationProperties, "
                           "AlarmState, ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, "
                           "ZonesManualOverride, IsOutside, ConnectedBy, LocationKoppler, KopplerPositionInRoom, "
                           "KopplerISP, KopplerSteuergruppe, Koppelpunkt, Parent, ExportId, AlarmStateAbbreviation) "
                           "VALUES (?, NULL, 'random', 'random', ?, 'random', 'random', ?, 0, ?, ?, 'random', ?, "
                           "'random', 'random', 'random', NULL, ?, NULL);",
                           -1, &element, nullptr);
        sqlite3_prepare_v2(c, "INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) VALUES (?, ?, ?);", -1,
                           &location, nullptr);
        sqlite3_prepare_v2(c, "INSERT INTO Sensors (PlanElementId, Type, DetectorType, AlarmStateColor) "
                              "VALUES (?, 'type', 0, '#FF0000FF');",
                           -1, &sensor, nullptr);
        sqlite3_prepare_v2(c, "INSERT INTO Actors (PlanElementId, Type, IsAutonomous) VALUES (?, 'type', 0);", -1,
                           &actor, nullptr);
        sqlite3_prepare_v2(c, "INSERT INTO Tag_Elements (TagId, PlanElementId) VALUES (?, ?);", -1, &link, nullptr);

        std::vector<std::pair<qint64, bool>> unit;
        for (int i = 0; i < 2 * kPerKind; ++i) {
            const bool isSensor = i < kPerKind;
            if (unit.empty())
                exec(c, "BEGIN IMMEDIATE;");
            bind(element, 1, (isSensor ? QStringLiteral("Sensor_") : QStringLiteral("Actuator_"))
                                 + QString::number(i % kPerKind + 1));
            sqlite3_bind_int(element, 2, int(random.bounded(4)));
            sqlite3_bind_int(element, 3, int(random.bounded(7)));
            sqlite3_bind_int(element, 4, int(random.bounded(2)));
            sqlite3_bind_int(element, 5, int(random.bounded(3)));
            sqlite3_bind_int(element, 6, int(random.bounded(7)));
            bind(element, 7, Guid::newGuid().toString());
            step(element);
            const qint64 id = sqlite3_last_insert_rowid(c);
            sqlite3_bind_int64(location, 1, id);
            sqlite3_bind_int64(location, 2, floorId);
            bind(location, 3, QStringLiteral("(%1;%2)").arg(random.generateDouble() * 1189).arg(random.generateDouble() * 841));
            step(location);
            sqlite3_stmt* kind = isSensor ? sensor : actor;
            sqlite3_bind_int64(kind, 1, id);
            step(kind);
            unit.emplace_back(id, isSensor);
            if (int(unit.size()) == kUnit || i + 1 == 2 * kPerKind || i + 1 == kPerKind) {
                exec(c, "COMMIT;");
                exec(c, "BEGIN IMMEDIATE;");
                for (const auto& [made, favourite] : unit) {
                    for (const qint64 tag : {systemTag, favouriteTag}) {
                        if (tag == favouriteTag && !favourite)
                            continue;
                        sqlite3_bind_int64(link, 1, tag);
                        sqlite3_bind_int64(link, 2, made);
                        step(link);
                    }
                }
                exec(c, "COMMIT;");
                unit.clear();
            }
        }
        for (auto* s : {element, location, sensor, actor, link})
            sqlite3_finalize(s);

        state.PauseTiming();
        sqlite3_close_v2(c);
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(2 * ((2 * kPerKind + kUnit - 1) / kUnit));
}

} // namespace

BENCHMARK(BM_GeneratorMakesTenThousandElements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BareSqliteSameRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
