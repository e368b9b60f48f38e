// Imports a list of 50,000 sensors (type, number, room, product, position) into a project file through the
// importer, beside the same reader followed by bare SQLite inserts of the same rows in one transaction.
//
// Argument: 0, the project file on a disk folder (VANRIK_BENCH_DISKDIR, default the folder of this binary), so
// commits wait for the disk; 1, in the temporary folder (a memory file system under scripts/bench).
// Counters: read_ms (decoding, delimiter, records, rows), apply_ms (finding, creating, setting, writing).
#include "common/TestSupport.h"
#include "data/import/Importer.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Sensor.h"
#include "data/service/CreateElementService.h"
#include "data/service/ProjectModelFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include "BareSqlite.h"

using namespace vanrik;
using namespace vanrik::bench;
using namespace vanrik::test;

namespace {

constexpr int kLines = 50000;

std::unique_ptr<QTemporaryDir> folderFor(int mode)
{
    if (mode != 0)
        return std::make_unique<QTemporaryDir>();
    const QString disk = qEnvironmentVariableIsEmpty("VANRIK_BENCH_DISKDIR") ? QCoreApplication::applicationDirPath()
                                                                           : qEnvironmentVariable("VANRIK_BENCH_DISKDIR");
    return std::make_unique<QTemporaryDir>(disk + QStringLiteral("/bench-XXXXXX"));
}

const QByteArray& listFile()
{
    static const QByteArray bytes = [] {
        QByteArray b = "Typ;Nummer;Lage;Produkt;Position\r\n";
        b.reserve(kLines * 40);
        for (int i = 1; i <= kLines; ++i)
            b += "RM;" + QByteArray::number(i) + ";Raum " + QByteArray::number(i % 400) + ";Typ A;Wand\r\n";
        return b;
    }();
    return bytes;
}

std::vector<std::shared_ptr<ImportMapping>> mappingFor(const QStringList& headers)
{
    using P = PlanElementProperty;
    const P targets[] = {P::ElementTyp, P::Number, P::LocationInRoom, P::ProductName, P::PositionInRoom};
    std::vector<std::shared_ptr<ImportMapping>> mapping;
    for (int i = 0; i < 5; ++i)
        mapping.push_back(std::make_shared<ImportMapping>(QString(), targets[i], QStringList(), false, headers.value(i)));
    return mapping;
}

void BM_ImportFiftyThousandLines(benchmark::State& state)
{
    double readMs = 0;
    double applyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folderFor(int(state.range(0)));
        auto model = std::make_unique<ProjectModel>(dir->filePath(QStringLiteral("bench.vanrik")));
        model->initialize(true);
        model->restore(true);
        runSync(model->types->InsertSensorType(sensorType(QStringLiteral("RM"))));
        auto create = std::make_shared<CreateElementService>(model->types, model->floors, model->elements,
                                                             model->zones, model->tags, model->projectInfo,
                                                             model->analytics, nullptr);
        Importer importer(create, model->elements, model->floors, model->types, model->tags);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        Importer::ReadResult read = Importer::ReadFile(listFile(), false);
        readMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        runSync(importer.ImportSensors(std::move(read.Rows), mappingFor(read.Headers), nullptr, std::nullopt,
                                       std::nullopt));
        applyMs += double(clock.nsecsElapsed()) / 1e6;

        state.PauseTiming();
        if (model->db->ExecuteCountQuery(QStringLiteral("SELECT COUNT(*) FROM Sensors;")) != kLines)
            state.SkipWithError("sensors missing");
        ProjectModel::settle();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["read_ms"] = readMs / double(state.iterations());
    state.counters["apply_ms"] = applyMs / double(state.iterations());
    state.counters["lines"] = kLines;
    state.SetLabel("peer=BM_ReaderAndBareInserts;rows=read_ms,apply_ms");
}


// The same reader, then the rows a new sensor leaves in the file, with reused statements in one transaction.
void BM_ReaderAndBareInserts(benchmark::State& state)
{
    double readMs = 0;
    double applyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folderFor(int(state.range(0)));
        const QString path = dir->filePath(QStringLiteral("bare.vanrik"));
        {
            ProjectModel model(path);
            model.initialize(true);
            model.restore(true);
        }
        sqlite3* c = nullptr;
        sqlite3_open(path.toUtf8().constData(), &c);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        Importer::ReadResult read = Importer::ReadFile(listFile(), false);
        readMs += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        sqlite3_stmt* element = nullptr;
        sqlite3_stmt* location = nullptr;
        sqlite3_stmt* sensor = nullptr;
        sqlite3_prepare_v2(c,
                           "INSERT INTO PlanElements (Name, IdentificationCode, SpecialVerificationProperties, "
                           "AlarmState, ConnectionWiring, ProductName, LocationInRoom, PositionInRoom, "
                           "ZonesManualOverride, IsOutside, ConnectedBy, LocationKoppler, KopplerPositionInRoom, "
                           "KopplerISP, KopplerSteuergruppe, Koppelpunkt, Parent, ExportId, AlarmStateAbbreviation) "
                           "VALUES (?, NULL, NULL, NULL, 0, ?, ?, 5, 0, 0, 0, NULL, 0, NULL, NULL, NULL, NULL, ?, NULL);",
                           -1, &element, nullptr);
        sqlite3_prepare_v2(c, "INSERT INTO PlanElementLocation (PlanElementId, FloorId, Point) VALUES (?, 1, '(0;0)');",
                           -1, &location, nullptr);
        sqlite3_prepare_v2(c, "INSERT INTO Sensors (PlanElementId, Type, DetectorType, AlarmStateColor) "
                              "VALUES (?, 'type', 0, '#FF0000FF');",
                           -1, &sensor, nullptr);
        exec(c, "BEGIN IMMEDIATE;");
        for (const ImportCandidate& row : read.Rows) {
            const auto& cells = row.Columns();
            bind(element, 1, cells[1].second);
            bind(element, 2, cells[3].second);
            bind(element, 3, cells[2].second);
            bind(element, 4, Guid::newGuid().toString());
            step(element);
            const qint64 id = sqlite3_last_insert_rowid(c);
            sqlite3_bind_int64(location, 1, id);
            step(location);
            sqlite3_bind_int64(sensor, 1, id);
            step(sensor);
        }
        exec(c, "COMMIT;");
        sqlite3_finalize(element);
        sqlite3_finalize(location);
        sqlite3_finalize(sensor);
        applyMs += double(clock.nsecsElapsed()) / 1e6;

        state.PauseTiming();
        sqlite3_close(c);
        state.ResumeTiming();
    }
    state.counters["read_ms"] = readMs / double(state.iterations());
    state.counters["apply_ms"] = applyMs / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ImportFiftyThousandLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReaderAndBareInserts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
