// Opening a large project: the open with the full model restore through the project scope, beside a
// bare SQLite loop that reads the same rows and columns.
//
// The project (made once per run, in one transaction after a regular new-project open): 20 floors,
// 10 000 elements (5 000 sensors, 5 000 actuators, each placed on a floor inside a zone; every tenth
// has its zones set by hand, stored as a link), 30 000 connections (6 per sensor), 500 zones of two areas each, 200 plan flags and
// 2 000 comments (1 000 on flags, 1 000 on elements).
//
// Reported: the time of each (and their ratio, printed at the end), the phases of the last restore
// as the restore logs them, and the memory of the restored model: resident set before the open and
// after it with the model held, and the peak while opening (VmHWM, reset before the open); and the
// time of closing the project again (the scope's disposal with the model), untimed otherwise.
#include "LargeProjectGenerator.h"
#include "app/ProjectScopeSupport.h"
#include "data/database/DatabaseSerialization.h"
#include "data/model/Actortype.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/service/IModelInitializationService.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>

using namespace vanrik;
using namespace vanrik::test;
using namespace vanrik::bench;

namespace {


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

// Resets VmHWM to the current resident set, so the next reading is the peak from here on.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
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

double g_bareMs = 0;
double g_openMs = 0;
// The first open of the run, and the mean of the later ones: the first also pays for fresh memory
// (page faults, a heap left fragmented by generating the project); the later ones reuse the freed model.
double g_firstOpenMs = 0;
double g_laterOpensMs = 0;
std::map<QString, qint64> g_phases;
QStringList g_completeLines;

void BM_BareSqliteReadsTheRestoreRows(benchmark::State& state)
{
    const QString path = largeProject().path;
    qint64 rows = 0, sink = 0;
    QElapsedTimer total;
    qint64 iterations = 0;
    double ms = 0;
    for (auto _ : state) {
        total.start();
        sqlite3* c = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(c, "PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
        rows = bareRead(c, sink);
        sqlite3_close_v2(c);
        ms += double(total.nsecsElapsed()) / 1e6;
        ++iterations;
    }
    g_bareMs = ms / double(iterations);
    benchmark::DoNotOptimize(sink);
    state.counters["rows"] = double(rows);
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

void BM_OpenAndRestoreThroughTheScope(benchmark::State& state)
{
    LargeProject& project = largeProject();
    bool first = true;
    qint64 iterations = 0;
    double openMs = 0, laterOpensMs = 0;
    qint64 laterOpens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto before = project.host.loggers->log->entries().size();
        auto scope = project.host.root->CreateScope();
        auto open = get<ProjectOpenService>(*scope);
        const qint64 rssBefore = statusKb("VmRSS");
        resetPeak();
        QElapsedTimer timer;
        state.ResumeTiming();

        timer.start();
        const auto result = runSync(open->DirectlyOpenProject(project.path, false, false, PreferredIcons::None, false, false));
        const double ms = double(timer.nsecsElapsed()) / 1e6;

        state.PauseTiming();
        openMs += ms;
        // The process's very first open stays the first, also over repetitions.
        if (g_firstOpenMs == 0)
            g_firstOpenMs = ms;
        else {
            laterOpensMs += ms;
            ++laterOpens;
        }
        ++iterations;
        if (!result.Success) {
            state.SkipWithError("the open failed");
            break;
        }
        auto elements = get<IElementRepository>(*scope);
        qint64 connections = 0;
        for (const auto& s : elements->GetListOfSensors())
            connections += s->RelatedElements().Count();
        if (elements->GetList().size() != std::size_t(kSensors + kActuators) ||
            connections != qint64(kSensors) * kConnectionsPerSensor ||
            get<IZoneRepository>(*scope)->GetList(nullptr).size() != kZones ||
            get<IFloorRepository>(*scope)->AllFloors().size() != kFloors) {
            state.SkipWithError("the restored model is incomplete");
            break;
        }
        if (first) {
            first = false;
            const qint64 rssAfter = statusKb("VmRSS");
            state.counters["rss_before_MiB"] = double(rssBefore) / 1024;
            state.counters["rss_after_MiB"] = double(rssAfter) / 1024;
            state.counters["model_MiB"] = double(rssAfter - rssBefore) / 1024;
            state.counters["peak_MiB"] = double(statusKb("VmHWM")) / 1024;
        }
        const auto entries = project.host.loggers->log->entries();
        static const QRegularExpression phase(QStringLiteral("^RestoreModel phase '(\\w+)' took (\\d+)ms$"));
        g_completeLines.clear();
        for (std::size_t i = before; i < entries.size(); ++i) {
            const QString& m = entries[i].message;
            if (const auto match = phase.match(m); match.hasMatch())
                g_phases[match.captured(1)] = match.captured(2).toLongLong();
            else if (m.startsWith(u"RestoreModel completed") || m.startsWith(u"OpenProject completed"))
                g_completeLines << m;
        }
        // VANRIK_BENCH_EACH=1 prints every open with its phases (the first differs from the later ones).
        if (qEnvironmentVariableIsSet("VANRIK_BENCH_EACH"))
            std::fprintf(stderr, "open %.1f ms: %s\n", ms, qPrintable(g_completeLines.join(QStringLiteral("; "))));
        QElapsedTimer closing;
        closing.start();
        elements.reset();
        open.reset();
        ProjectServices::CloseProject(*scope);
        scope.reset();
        state.counters["close_ms"] = double(closing.elapsed());
        state.ResumeTiming();
    }
    if (iterations)
        g_openMs = openMs / double(iterations);
    if (laterOpens > 0)
        g_laterOpensMs = laterOpensMs / double(laterOpens);
    state.counters["first_open_ms"] = g_firstOpenMs;
    state.counters["later_opens_ms"] = g_laterOpensMs;
    for (const auto& [name, ms] : g_phases)
        state.counters[name.toStdString() + "_ms"] = double(ms);
    state.SetLabel("peer=BM_BareSqliteReadsTheRestoreRows;rows=first_open_ms,later_opens_ms");
}

} // namespace

// The restore hands work to other threads: CPU time is the whole process's.
BENCHMARK(BM_BareSqliteReadsTheRestoreRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_IntegrityCheckOfTheFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_OpenAndRestoreThroughTheScope)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareMs > 0 && g_openMs > 0)
        std::fprintf(stderr,
                     "bare read %.1f ms, open + restore %.1f ms, ratio %.2f (first open %.1f ms, later opens %.1f ms, "
                     "ratio %.2f)\n",
                     g_bareMs, g_openMs, g_openMs / g_bareMs, g_firstOpenMs, g_laterOpensMs, g_laterOpensMs / g_bareMs);
    for (const auto& line : g_completeLines)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    return 0;
}
