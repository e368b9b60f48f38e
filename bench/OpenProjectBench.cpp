// Opening a large project: the open with the full model restore through the project scope, beside a
// bare SQLite loop that reads the same rows and columns.
//
// The project is the benchmarks' large project (LargeProjectGenerator) with a plan raster on every floor; the open
// decodes the first floor's plan and cuts its tiles.
//
// Both sides run in a child process of their own, started for each repetition: its first open (or read) is cold
// in the sense a user meets (the file is in the page cache, as after saving it, but nothing of it is in the
// process's heap or SQLite's cache), and the opens after it in the same process are the later ones. The child
// reports wall and CPU time of both and its peak resident set: once after the first open, and once more after
// every floor's tiles were calculated, which is the most memory the open project with its plans takes.
// The integrity check that a writable open runs is a row of its own.
#include "LargeProjectGenerator.h"
#include "data/model/FloorTiles.h"
#include "ProcessStatus.h"
#include "app/ProjectScopeSupport.h"
#include "data/model/Sensor.h"
#include "data/service/FloorTileCache.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <sqlite3.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Opens (or reads) per child process: the first and the later ones.
constexpr int kOpensPerProcess = 4;
using Generator = bench::LargeProjectGenerator;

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
        const double cpu = bench::processCpuMs();
        QElapsedTimer timer;
        timer.start();
        sqlite3* c = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return 1;
        sqlite3_exec(c, "PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
        rows = bareRead(c, sink);
        sqlite3_close_v2(c);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = bench::processCpuMs() - cpu;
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
    QTemporaryDir cacheFolder;
    ProjectHost host{LogLevel::Debug, [folder = cacheFolder.path()](ServiceCollection& s) {
                         s.Add<IFloorTileCache>(ServiceLifetime::Singleton, [folder](ServiceResolver&) {
                             return std::make_shared<FloorTileCache>([folder] { return folder; });
                         });
                     }};
    double laterMs = 0, laterCpuMs = 0;
    for (int i = 0; i < kOpensPerProcess; ++i) {
        const auto before = host.loggers->log->entries().size();
        auto scope = host.root->CreateScope();
        auto open = get<ProjectOpenService>(*scope);
        const double cpu = bench::processCpuMs();
        QElapsedTimer timer;
        timer.start();
        const auto result =
            runSync(open->DirectlyOpenProject(path, false, false, PreferredIcons::None, false, false));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = bench::processCpuMs() - cpu;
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
        if (elements->GetList().size() != std::size_t(Generator::kSensors + Generator::kActuators) ||
            connections != qint64(Generator::kSensors) * Generator::kConnectionsPerSensor ||
            get<IZoneRepository>(*scope)->GetList(nullptr).size() != Generator::kZones || allFloors.size() != Generator::kFloors ||
            plans != Generator::kFloors || allFloors.first()->Tiles().isEmpty()) {
            std::fprintf(stderr, "the restored model is incomplete\n");
            return 1;
        }
        if (i == 0) {
            report("first_open_ms", ms);
            report("first_open_cpu_ms", cpuMs);
            report("peak_first_open_MiB", double(bench::statusKb("VmHWM")) / 1024);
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
            report("peak_MiB", double(bench::statusKb("VmHWM")) / 1024);
        }
        const std::weak_ptr<PlanElement> anElement = elements->GetList().front();
        QElapsedTimer closing;
        closing.start();
        elements.reset();
        floors.reset();
        open.reset();
        ProjectServices::CloseProject(*scope);
        scope.reset();
        if (i == 0)
            report("close_ms", double(closing.elapsed()));
        // The tiles written beside the open are on disk before the next one, as between a user's opens.
        FloorTiles::Pool().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        // So is the closed project's model gone: the search warm-up, cancelled by the close, ends at its next
        // delay slice on this thread and lets go of the elements then, which would otherwise be charged to the
        // next open.
        QElapsedTimer settling;
        settling.start();
        while (!anElement.expired() && settling.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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
    const QString path = Generator::Get(Generator::Plans::Rasters).path;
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
    const QString path = Generator::Get(Generator::Plans::Rasters).path;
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

// Each iteration is one child process; the benchmark's time is its first open. The child keeps the first floor's
// tiles between opens in a cache folder of its own, empty at its first open, as a user's later opens find it.
void BM_OpenAndRestoreThroughTheScope(benchmark::State& state)
{
    const QString path = Generator::Get(Generator::Plans::Rasters).path;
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
