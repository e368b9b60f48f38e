// Exports the complete control matrix of a generated project (1000 sensors in 20 zones, 1000 actuators in four
// categories, 10 % of the sensor-actuator pairs connected) to a file, beside the bare writer saving a grid of the
// same texts (1000 rows of 1010 cells, the actuator rows of that matrix) without styles or header.
//
// Then the complete matrix of the large project (LargeProjectGenerator: 10 000 elements, 30 000 connections, 500
// zones) exported to an .ods file, beside the bare writer writing a grid of as many cells (the matrix's columns
// and rows, with a short text in as many cells as the matrix has texts). Each of these two runs in a child process
// of its own, so that its peak resident memory (VmHWM) is its own; peak_MiB is the child's peak, over_open_MiB
// the part of it above what the child held before the export (the open project, or nothing for the bare writer);
// stored_cells is how many cell objects the rows keep for all their cells (one per run of equal cells).
// Then the inspection book of the large project (a sheet per zone, each listing every actuator) through the
// export's own path, which writes each sheet aside once built, beside the same book built whole before the file
// is written (its peer); their children are stopped above 4 GiB.
// A child that takes longer than 5 minutes, or holds more than 6 GiB, is stopped and its row says so. Goal: the
// export's peak below 1 GB.
#include "common/TestSupport.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/export/PruefbuchExporter.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/service/ProjectModelFixture.h"
#include "data/export/ExportTestSupport.h"
#include "opendocument/AutoGrid.h"
#include "LargeProjectGenerator.h"
#include "ProcessStatus.h"
#include "app/ProjectScopeSupport.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

constexpr int kSensors = 1000;
constexpr int kActuators = 1000;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vanrik-matrix-bench-XXXXXX"));
    return dir;
}

struct Generated
{
    std::unique_ptr<ProjectModel> model;
    MapSettings settings;
    std::vector<std::vector<QString>> rowTexts;

    Generated()
    {
        model = std::make_unique<ProjectModel>(workDir().filePath(QStringLiteral("bench.vanrik")));
        model->initialize(true);
        auto floor = model->restore(true);
        std::vector<std::shared_ptr<Zone>> zones;
        for (int z = 0; z < 20; ++z) {
            auto zone = squareZone(floor, QStringLiteral("Bereich %1").arg(z + 1), float(z * 100), 0, 100);
            zone->SetZoneColor(VanrikColor(std::uint8_t(40 * z), 120, 200, 255));
            runSync(model->zones->AddZone(zone));
        }
        auto smoke = sensorType(QStringLiteral("RM"));
        runSync(model->types->InsertSensorType(smoke));
        std::vector<std::shared_ptr<Actortype>> kinds;
        for (const char* c : {"Lüftung", "Türen", "Aufzüge", "Elektro"}) {
            auto t = actorType(QString::fromUtf8(c).left(3).toUpper());
            t->setName(QString::fromUtf8(c));
            runSync(model->types->InsertActorType(t, QString::fromUtf8(c)));
            kinds.push_back(t);
        }
        std::vector<std::shared_ptr<Actor>> actuators;
        for (int i = 0; i < kActuators; ++i) {
            auto a = std::make_shared<Actor>(kinds[std::size_t(i % 4)]);
            a->setNumber(QString::number(i + 1));
            a->SetPosition(floor, QVector2D(float((i * 37) % 2000) + 5, 50), model->zones.get());
            runSync(model->elements->AddElement(a, true, true));
            a->setAlarmState(QStringLiteral("zu"));
            a->setLocationInRoom(QStringLiteral("Raum %1").arg(i % 50));
            actuators.push_back(a);
        }
        for (int i = 0; i < kSensors; ++i) {
            auto s = std::make_shared<Sensor>(smoke);
            s->setNumber(QString::number(i + 1));
            s->SetPosition(floor, QVector2D(float((i * 13) % 2000) + 5, 50), model->zones.get());
            runSync(model->elements->AddElement(s, true, true));
            s->setAlarmState(QStringLiteral("Alarm"));
            s->setLocationInRoom(QStringLiteral("Flur %1").arg(i % 30));
            std::vector<std::shared_ptr<Actor>> connected;
            for (int j = 0; j < kActuators; ++j)
                if ((i * 7 + j * 13) % 10 == 0)
                    connected.push_back(actuators[std::size_t(j)]);
            s->AddRelatedActuators(connected);
        }
        ProjectModel::settle();
    }

    std::unique_ptr<CompleteMatrixExporter> exporter()
    {
        return std::make_unique<CompleteMatrixExporter>(
            std::nullopt, std::nullopt, std::make_shared<DefaultMatrixDesign>(settings), model->tags.get(),
            model->elements.get(), true, false, &settings, model->project.get(), nullptr, ExportSortOrder::Standard);
    }
};

Generated& generated()
{
    static Generated g;
    return g;
}

void BM_CompleteMatrixExport(benchmark::State& state)
{
    auto& g = generated();
    const QString path = workDir().filePath(QStringLiteral("matrix.ods"));
    qint64 bytes = 0;
    for (auto _ : state) {
        auto exporter = g.exporter();
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open the output file");
            return;
        }
        runSync(exporter->CreateExportDocument(&file));
        file.commit();
        bytes = QFileInfo(path).size();
    }
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetLabel("peer=BM_BareWriterSameTexts");
}

// The part of the export before the package is written: the document with its styles and the sheet.
void BM_CompleteMatrixContentOnly(benchmark::State& state)
{
    auto& g = generated();
    for (auto _ : state) {
        auto exporter = g.exporter();
        auto document = exporter->CreateDocument();
        exporter->CreateDocumentContent(document.get());
        benchmark::DoNotOptimize(document);
    }
}

// The same texts as the matrix's actuator rows, written cell by cell into a bare grid and saved.
void BM_BareWriterSameTexts(benchmark::State& state)
{
    auto& g = generated();
    if (g.rowTexts.empty()) {
        auto exporter = g.exporter();
        auto document = exporter->CreateDocument();
        exporter->CreateDocumentContent(document.get());
        const auto grid = std::dynamic_pointer_cast<AutoGrid>(document->Tables.front());
        // The actuator rows are the ones that start with a description cell.
        for (const auto& row : grid->Rows) {
            if (row.Count() < 1010 || !row[0].Style || row[0].Style->Name != QStringLiteral("ce1_border_middle"))
                continue;
            std::vector<QString> texts;
            for (int x = 0; x < 1010; ++x)
                texts.push_back(row[x].Text.value_or(QString()));
            g.rowTexts.push_back(std::move(texts));
        }
    }
    const QString path = workDir().filePath(QStringLiteral("bare.ods"));
    for (auto _ : state) {
        OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
        auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 1010, int(g.rowTexts.size()),
                                               QStringLiteral("50mm"));
        document.Tables.push_back(grid);
        for (int y = 0; y < int(g.rowTexts.size()); ++y)
            for (int x = 0; x < 1010; ++x)
                grid->WriteCell(x, y, g.rowTexts[std::size_t(y)][std::size_t(x)]);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open the output file");
            return;
        }
        runSync(document.Save(&file, QStringLiteral("Calibri")));
        file.commit();
    }
    state.counters["rows"] = double(g.rowTexts.size());
}

// ---- the large project, each run in a child process ----

constexpr int kChildLimitMs = 300000;
constexpr qint64 kChildMemoryLimitKb = 6LL * 1024 * 1024;



void report(const char* key, double value)
{
    std::printf("%s=%.3f\n", key, value);
    std::fflush(stdout);
}

// The child's side: the large project opened, its complete matrix built and written (timed in two parts).
int exportChild(const QString& project, const QString& out)
{
    ProjectHost host(LogLevel::Warning);
    auto scope = host.root->CreateScope();
    if (!(openProject(*scope, project, false, PreferredIcons::None) == DirectlyOpenProjectResult::Opened()))
        throw std::runtime_error("the project did not open");
    MapSettings settings;
    CompleteMatrixExporter exporter(std::nullopt, std::nullopt, std::make_shared<DefaultMatrixDesign>(settings),
                                    get<ITagRepository>(*scope).get(), get<IElementRepository>(*scope).get(), true,
                                    false, &settings, get<IProjectRepository>(*scope).get(), nullptr,
                                    ExportSortOrder::Standard);
    report("before_MiB", double(bench::statusKb("VmRSS")) / 1024);
    bench::resetPeakMemory();
    const double cpu = bench::processCpuMs();
    QElapsedTimer timer;
    timer.start();
    auto document = exporter.CreateDocument();
    exporter.CreateDocumentContent(document.get());
    report("build_ms", double(timer.nsecsElapsed()) / 1e6);
    report("built_MiB", double(bench::statusKb("VmRSS")) / 1024);
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open the output file");
    runSync(exporter.SaveDocument(*document, &file));
    if (!file.commit())
        throw std::runtime_error("the file was not written");
    report("ms", double(timer.nsecsElapsed()) / 1e6);
    report("cpu_ms", bench::processCpuMs() - cpu);
    report("peak_MiB", double(bench::statusKb("VmHWM")) / 1024);
    qint64 width = 0, height = 0, cells = 0, texts = 0, stored = 0;
    for (const auto& table : document->Tables)
        if (const auto grid = std::dynamic_pointer_cast<AutoGrid>(table)) {
            width = std::max<qint64>(width, grid->ColumnCount());
            height += grid->RowCount();
            for (const auto& row : grid->Rows) {
                stored += row.StoredCells();
                for (const auto& run : row.Runs()) {
                    cells += run.Count;
                    if (run.Cell().Text && !run.Cell().Text->isEmpty())
                        texts += run.Count;
                }
            }
        }
    report("columns", double(width));
    report("rows", double(height));
    report("cells", double(cells));
    report("texts", double(texts));
    report("stored_cells", double(stored));
    report("file_MiB", double(QFileInfo(out).size()) / (1024.0 * 1024.0));
    return 0;
}

// The bare writer's side: a grid of the columns and rows given, with a short text in as many cells as given,
// spread evenly, saved as the export saves.
int bareChild(int columns, int rows, qint64 texts, const QString& out)
{
    report("before_MiB", double(bench::statusKb("VmRSS")) / 1024);
    bench::resetPeakMemory();
    const double cpu = bench::processCpuMs();
    QElapsedTimer timer;
    timer.start();
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, columns, rows, QStringLiteral("50mm"));
    document.Tables.push_back(grid);
    const qint64 cells = qint64(columns) * rows;
    const QString text = QStringLiteral("X");
    qint64 written = 0;
    for (qint64 i = 0; i < cells; ++i)
        if ((i + 1) * texts / cells > written) {
            ++written;
            grid->WriteCell(int(i % columns), int(i / columns), text);
        }
    report("build_ms", double(timer.nsecsElapsed()) / 1e6);
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open the output file");
    runSync(document.Save(&file, QStringLiteral("Calibri")));
    if (!file.commit())
        throw std::runtime_error("the file was not written");
    report("ms", double(timer.nsecsElapsed()) / 1e6);
    report("cpu_ms", bench::processCpuMs() - cpu);
    report("peak_MiB", double(bench::statusKb("VmHWM")) / 1024);
    qint64 stored = 0;
    for (const auto& row : grid->Rows)
        stored += row.StoredCells();
    report("cells", double(cells));
    report("texts", double(written));
    report("stored_cells", double(stored));
    report("file_MiB", double(QFileInfo(out).size()) / (1024.0 * 1024.0));
    return 0;
}

// The child's side of the book: the large project opened, its inspection book built and written as the export
// page does, sheet after sheet; or `whole`: every sheet built first, then the file written.
int bookChild(const QString& project, const QString& out, bool whole)
{
    ProjectHost host(LogLevel::Warning);
    auto scope = host.root->CreateScope();
    if (!(openProject(*scope, project, false, PreferredIcons::None) == DirectlyOpenProjectResult::Opened()))
        throw std::runtime_error("the project did not open");
    MapSettings settings;
    PruefbuchExporter exporter(std::nullopt, std::nullopt, std::make_shared<DefaultMatrixDesign>(settings),
                               get<ITagRepository>(*scope).get(), get<IElementRepository>(*scope).get(),
                               get<IZoneRepository>(*scope).get(), true, &settings,
                               get<IProjectRepository>(*scope).get(), nullptr, ExportSortOrder::Standard);
    report("before_MiB", double(bench::statusKb("VmRSS")) / 1024);
    report("zones", double(get<IZoneRepository>(*scope)->GetList(nullptr).size()));
    bench::resetPeakMemory();
    const double cpu = bench::processCpuMs();
    QElapsedTimer timer;
    timer.start();
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open the output file");
    if (whole) {
        auto document = exporter.CreateDocument();
        exporter.CreateDocumentContent(document.get());
        report("built_MiB", double(bench::statusKb("VmRSS")) / 1024);
        runSync(exporter.SaveDocument(*document, &file));
    } else {
        runSync(exporter.CreateExportDocument(&file));
    }
    if (!file.commit())
        throw std::runtime_error("the file was not written");
    report("ms", double(timer.nsecsElapsed()) / 1e6);
    report("cpu_ms", bench::processCpuMs() - cpu);
    report("peak_MiB", double(bench::statusKb("VmHWM")) / 1024);
    report("file_MiB", double(QFileInfo(out).size()) / (1024.0 * 1024.0));
    return 0;
}

using Figures = std::map<std::string, double>;

// Runs this binary as a child with the arguments; stopped past the time or memory limit (said in the error).
Figures runChild(const QStringList& arguments, std::string& error, qint64 memoryLimitKb = kChildMemoryLimitKb)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    if (!child.waitForStarted()) {
        error = "the child did not start";
        return {};
    }
    QElapsedTimer timer;
    timer.start();
    qint64 peakKb = 0;
    const QString status = QStringLiteral("/proc/%1/status").arg(child.processId());
    while (!child.waitForFinished(200)) {
        QFile file(status);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    peakKb = std::max(peakKb, line.mid(6).trimmed().split(' ').first().toLongLong());
        const bool late = timer.elapsed() > kChildLimitMs;
        if (late || peakKb > memoryLimitKb) {
            child.kill();
            child.waitForFinished();
            char text[160];
            std::snprintf(text, sizeof text, "%s after %.0f s (resident %.0f MiB)",
                          late ? "timed out" : "over the memory limit", double(timer.elapsed()) / 1e3,
                          double(peakKb) / 1024);
            error = text;
            return {};
        }
    }
    Figures figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            figures[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        error = "the child failed: " + child.readAllStandardError().right(600).trimmed().toStdString();
    return figures;
}

// The export's figures, run once for both rows (the bare writer takes its shape from them).
const Figures& largeExport(std::string& error)
{
    static std::string failed;
    static const Figures figures = [] {
        const QString project = bench::LargeProjectGenerator::Get(bench::LargeProjectGenerator::Plans::None).path;
        return runChild({QStringLiteral("export"), project, workDir().filePath(QStringLiteral("large.ods"))}, failed);
    }();
    error = failed;
    return figures;
}

void publishChild(benchmark::State& state, const Figures& figures, const std::string& error)
{
    for (auto _ : state) {
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(figures.at("ms") / 1e3);
        for (const auto& [key, value] : figures)
            if (key != "ms")
                state.counters[key] = value;
        state.counters["over_open_MiB"] = figures.at("peak_MiB") - figures.at("before_MiB");
    }
}

void BM_LargeProjectCompleteMatrixExport(benchmark::State& state)
{
    std::string error;
    const Figures& figures = largeExport(error);
    publishChild(state, figures, error);
    state.SetLabel("peer=BM_BareWriterSameCellCount;rows=build_ms:build_ms");
}

void BM_BareWriterSameCellCount(benchmark::State& state)
{
    std::string error;
    const Figures& matrix = largeExport(error);
    Figures figures;
    if (error.empty())
        figures = runChild({QStringLiteral("bare"), QString::number(qint64(matrix.at("columns"))),
                            QString::number(qint64(matrix.at("rows"))), QString::number(qint64(matrix.at("texts"))),
                            workDir().filePath(QStringLiteral("large-bare.ods"))},
                           error);
    else
        error = "no shape without the export: " + error;
    publishChild(state, figures, error);
}

// The inspection book of the large project, in a child stopped above 4 GiB.
void runBook(benchmark::State& state, const QString& mode)
{
    std::string error;
    const QString project = bench::LargeProjectGenerator::Get(bench::LargeProjectGenerator::Plans::None).path;
    const Figures figures =
        runChild({mode, project, workDir().filePath(mode + QStringLiteral(".ods"))}, error, 4LL * 1024 * 1024);
    publishChild(state, figures, error);
}

void BM_LargeProjectInspectionBookExport(benchmark::State& state)
{
    runBook(state, QStringLiteral("book"));
    state.SetLabel("peer=BM_LargeProjectInspectionBookBuiltWhole");
}

void BM_LargeProjectInspectionBookBuiltWhole(benchmark::State& state)
{
    runBook(state, QStringLiteral("book-whole"));
}

} // namespace

BENCHMARK(BM_CompleteMatrixExport)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_CompleteMatrixContentOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_BareWriterSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_LargeProjectCompleteMatrixExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LargeProjectInspectionBookExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LargeProjectInspectionBookBuiltWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BareWriterSameCellCount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        int status = 1;
        try {
            if (std::strcmp(argv[2], "export") == 0 && argc == 5)
                status = exportChild(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
            else if ((std::strcmp(argv[2], "book") == 0 || std::strcmp(argv[2], "book-whole") == 0) && argc == 5)
                status = bookChild(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                                   std::strcmp(argv[2], "book-whole") == 0);
            else if (std::strcmp(argv[2], "bare") == 0 && argc == 7)
                status = bareChild(std::atoi(argv[3]), std::atoi(argv[4]), std::atoll(argv[5]),
                                   QString::fromLocal8Bit(argv[6]));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the child failed: %s\n", e.what());
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // The teardown of the project is no part of the figures.
        std::_Exit(status);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
