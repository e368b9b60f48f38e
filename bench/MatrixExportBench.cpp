// Exports the complete control matrix of a generated project (1000 sensors in 20 zones, 1000 actuators in four
// categories, 10 % of the sensor-actuator pairs connected) to a file, beside the bare writer saving a grid of the
// same texts (1000 rows of 1010 cells, the actuator rows of that matrix) without styles or header.
#include "common/TestSupport.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/service/ProjectModelFixture.h"
#include "data/export/ExportTestSupport.h"
#include "opendocument/AutoGrid.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_CompleteMatrixExport)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_CompleteMatrixContentOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_BareWriterSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
