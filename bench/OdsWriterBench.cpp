// Saves a 1000 x 1000 grid of short texts and numbers, under a row of 1000 styled header cells, as a spreadsheet
// file with our writer, beside the spreadsheet program converting the same data from CSV (its own .ods writer).
#include "opendocument/AutoGrid.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace vanrik;
using namespace vanrik::opendocument;

namespace {

constexpr int kColumns = 1000;
constexpr int kRows = 1000;

QString textAt(int x, int y)
{
    return QStringLiteral("M%1-%2").arg(y).arg(x);
}

double numberAt(int x, int y)
{
    return double(x * 7 + y) / 4.0;
}

QString headerAt(int x)
{
    return QStringLiteral("Melder %1").arg(x);
}

// Peak resident memory of the process since the last reset, in MiB.
double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vanrik-ods-bench-XXXXXX"));
    return dir;
}

void BM_OdsWriter(benchmark::State& state)
{
    const QString path = workDir().filePath(QStringLiteral("ours.ods"));
    double peak = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        resetPeak();
        OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
        auto header = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce2"), StyleFamily::TableCell);
        header->TextProperties.emplace().FontWeight = FontWeight::Bold;
        header->TableCellProperties.emplace().BackgroundColor = Color(0xDD, 0xEE, 0xFF);
        document.AddStyle(QStringLiteral("ce2"), header);
        document.AddStyle(QStringLiteral("ce1"), std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"),
                                                                                      StyleFamily::TableCell));
        auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, kColumns, kRows,
                                               QStringLiteral("50mm"));
        document.Tables.push_back(grid);
        for (int x = 0; x < kColumns; ++x)
            grid->WriteCell(x, 0, headerAt(x), header);
        for (int y = 1; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                if (x % 2 == 0)
                    grid->WriteCell(x, y, textAt(x, y));
                else
                    grid->WriteCell(x, y, numberAt(x, y));
            }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot open the output file");
            return;
        }
        vanrik::test::runSync(document.Save(&file, QStringLiteral("Arial")));
        file.close();
        bytes = QFileInfo(path).size();
        peak = std::max(peak, peakMiB());
    }
    state.counters["peak_MiB"] = peak;
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetLabel("peer=BM_SofficeCsvToOds");
}

// The same cells as CSV, converted by the spreadsheet program with a private profile made before timing.
void BM_SofficeCsvToOds(benchmark::State& state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice missing (scripts/install-deps installs libreoffice-calc-nogui)");
        return;
    }
    const QString csv = workDir().filePath(QStringLiteral("peer.csv"));
    {
        QFile file(csv);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray all;
        for (int x = 0; x < kColumns; ++x)
            all += (x ? "," : "") + headerAt(x).toUtf8();
        all += '\n';
        for (int y = 1; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                if (x)
                    all += ',';
                all += x % 2 == 0 ? textAt(x, y).toUtf8() : QByteArray::number(numberAt(x, y), 'g', 17);
            }
            all += '\n';
        }
        file.write(all);
    }
    const QString profile = workDir().filePath(QStringLiteral("profile"));
    const QString out = workDir().filePath(QStringLiteral("peer"));
    QDir().mkpath(out);
    const auto run = [&] {
        QProcess p;
        p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"), out, csv});
        return p.waitForFinished(600000) && p.exitCode() == 0;
    };
    if (!run()) {
        state.SkipWithError("soffice failed");
        return;
    }
    for (auto _ : state)
        if (!run())
            state.SkipWithError("soffice failed");
}

} // namespace

// Save writes on a worker thread: CPU time is the whole process's. The peer runs with the same options, so that
// scripts/bench pairs the two by name; its CPU time is ours only (the program runs in a process of its own).
BENCHMARK(BM_OdsWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_SofficeCsvToOds)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
