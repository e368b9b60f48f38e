// The checks a plan import runs before it touches a floor: a PDF loaded and one page rendered, copied and measured;
// an image identified from its header, decoded and cut into tiles. Bad input ends in an empty result, never in a
// crash or an error of another kind.

#include "FuzzSupport.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "uicomponents/PDFImportService.h"

#include <QCoreApplication>

using namespace vanrik;
using namespace vanrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_plan_import";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray bytes = bytesOf(data, size);
    expectOwnErrorsOnly([&] {
        const PdfImportResult result = PDFImportService::ImportPage(bytes, 0, 90, 300.0, std::nullopt, std::nullopt);
        if (result.Image.isEmpty() && (!result.RawData.isEmpty() || result.PaperSizeInMM != QVector2D(0, 0)))
            fault("a failed import returned part of a result");
    });
    expectOwnErrorsOnly([&] { PDFImportService::ExtractPageToPDF(bytes, 0, 270); });
    expectOwnErrorsOnly([&] {
        const auto prepared = FloorSelectorViewModel::PrepareRaster(bytes, QImage());
        if (prepared.Ok && prepared.Tiles.Tiles.isEmpty())
            fault("a prepared raster without tiles");
    });
    return 0;
}
