// The live preview's grid of a complete matrix of 300 sensors and 300 actuators (10 % of the pairs connected),
// answered by the local web API as HTML, beside saving the same document as .ods (the peer). Both build the
// document from the export page's exporter first. And the first sheet of the inspection plan of 600 sensors and
// 600 actuators, a scenario (a sheet) per sensor, beside building every sheet of that plan (the peer: what a
// preview of all sheets at once costs).
#include "api/VanrikApi.h"
#include "common/TestSupport.h"
#include "data/viewmodel/export/ExportPageFixture.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <benchmark/benchmark.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr int kSensors = 300;
constexpr int kActuators = 300;

// The local web API over the fixture's project and its latest export page.
std::unique_ptr<api::VanrikApi> apiOver(ExportPageFixture& fixture)
{
    auto& p = fixture.p;
    api::ApiServices services;
    services.types = p.model.types;
    services.elements = p.model.elements;
    services.zones = p.model.zones;
    services.tags = p.model.tags;
    services.project = p.model.project;
    services.settings = std::shared_ptr<IAppSettings>(&p.settings, [](IAppSettings*) {});
    services.registry = fixture.registry;
    return api::VanrikApi::Create(services);
}

// Asks the preview route for `path` in every iteration; the answer's size goes to `counter`.
void askPreviewRoute(benchmark::State& state, api::VanrikApi& api, const QString& path, const char* counter)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        api::RequestContext context(QUrl(QStringLiteral("vanrik-webclient://app") + path), QStringLiteral("GET"));
        const api::ApiResponse response = runSync(api.HandleApiRequestAsync(context));
        if (response.StatusCode != 200) {
            state.SkipWithError("the preview route failed");
            return;
        }
        const auto* text = std::get_if<api::StringContent>(&*response.Content);
        bytes = text ? text->Text.toUtf8().size() : std::get<api::ByteArrayContent>(*response.Content).Bytes.size();
    }
    state.counters[counter] = double(bytes) / (1024.0 * 1024.0);
}

struct Generated
{
    ExportPageFixture fixture;
    std::shared_ptr<MatrixExportPageVM> viewModel;
    std::unique_ptr<api::VanrikApi> api;

    Generated()
    {
        auto& p = fixture.p;
        for (int z = 0; z < 10; ++z)
            p.zone(QStringLiteral("Bereich %1").arg(z + 1), float(z * 100), VanrikColor(std::uint8_t(20 * z), 120, 200, 255));
        auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
        std::vector<std::shared_ptr<Actortype>> kinds;
        for (const char* c : {"Lüftung", "Türen", "Aufzüge"})
            kinds.push_back(p.actuatorKind(QString::fromUtf8(c).left(3).toUpper(), QString::fromUtf8(c), QString::fromUtf8(c)));
        std::vector<std::shared_ptr<Actor>> actuators;
        for (int i = 0; i < kActuators; ++i) {
            auto a = p.place<Actor>(kinds[std::size_t(i % 3)], QString::number(i + 1), float((i * 37) % 1000) + 5,
                                    QStringLiteral("zu"));
            a->setLocationInRoom(QStringLiteral("Raum %1").arg(i % 50));
            actuators.push_back(a);
        }
        for (int i = 0; i < kSensors; ++i) {
            auto s = p.place<Sensor>(smoke, QString::number(i + 1), float((i * 13) % 1000) + 5, QStringLiteral("Alarm"));
            s->setLocationInRoom(QStringLiteral("Flur %1").arg(i % 30));
            std::vector<std::shared_ptr<Actor>> connected;
            for (int j = 0; j < kActuators; ++j)
                if ((i * 7 + j * 13) % 10 == 0)
                    connected.push_back(actuators[std::size_t(j)]);
            s->AddRelatedActuators(connected);
        }
        ProjectModel::settle();
        viewModel = fixture.make();
        api = apiOver(fixture);
    }
};

Generated& generated()
{
    static Generated g;
    return g;
}

constexpr int kPlanSensors = 600;
constexpr int kPlanActuators = 600;

// Every sensor drives a tenth of the actuators and has an alarm state of its own: 600 scenarios.
struct GeneratedPlan
{
    ExportPageFixture fixture;
    std::shared_ptr<MatrixExportPageVM> viewModel;
    std::unique_ptr<api::VanrikApi> api;

    GeneratedPlan()
    {
        auto& p = fixture.p;
        auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
        auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
        std::vector<std::shared_ptr<Actor>> actuators;
        for (int i = 0; i < kPlanActuators; ++i)
            actuators.push_back(p.place<Actor>(damper, QString::number(i + 1), float((i * 37) % 1000) + 5, QStringLiteral("zu")));
        for (int i = 0; i < kPlanSensors; ++i) {
            auto s = p.place<Sensor>(smoke, QString::number(i + 1), float((i * 13) % 1000) + 5,
                                     QStringLiteral("Alarm %1").arg(i + 1));
            std::vector<std::shared_ptr<Actor>> connected;
            for (int j = 0; j < kPlanActuators; ++j)
                if ((i * 7 + j * 13) % 10 == 0)
                    connected.push_back(actuators[std::size_t(j)]);
            s->AddRelatedActuators(connected);
        }
        ProjectModel::settle();
        viewModel = fixture.make();
        viewModel->setSelectedExportType(ExportType::Pruefplan);
        api = apiOver(fixture);
    }
};

GeneratedPlan& generatedPlan()
{
    static GeneratedPlan g;
    return g;
}

void BM_InspectionPlanFirstSheet(benchmark::State& state)
{
    askPreviewRoute(state, *generatedPlan().api, QStringLiteral("/api/preview/5"), "answer_MiB");
    state.SetLabel("peer=BM_InspectionPlanAllSheets; goal: the first sheet within 1 s");
}

void BM_InspectionPlanAllSheets(benchmark::State& state)
{
    auto& g = generatedPlan();
    std::size_t sheets = 0;
    for (auto _ : state) {
        auto exporter = g.viewModel->Export(ExportType::Pruefplan);
        auto document = exporter->CreateDocument();
        exporter->CreateDocumentContent(document.get());
        sheets = document->Tables.size();
    }
    state.counters["sheets"] = double(sheets);
}

void BM_PreviewGrid(benchmark::State& state)
{
    askPreviewRoute(state, *generated().api, QStringLiteral("/api/preview/0"), "html_MiB");
    state.SetLabel("peer=BM_SaveOds; goal: within 1.5 times the peer");
}

void BM_SaveOds(benchmark::State& state)
{
    auto& g = generated();
    const QString path = g.fixture.p.dir.filePath(QStringLiteral("matrix.ods"));
    for (auto _ : state) {
        auto exporter = g.viewModel->Export(ExportType::CompleteMatrix);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open the output file");
            return;
        }
        runSync(exporter->CreateExportDocument(&file));
        file.commit();
    }
}

} // namespace

BENCHMARK(BM_PreviewGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_SaveOds)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_InspectionPlanFirstSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_InspectionPlanAllSheets)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(2);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
