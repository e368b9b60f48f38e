// The element list reader: any bytes as a file to import, read as a sensor or actuator list (headers numbered)
// and as a connection matrix (headers kept), and every value of the rows resolved as the column checks do.

#include "FuzzSupport.h"
#include "data/import/BoolImport.h"
#include "data/import/ImportTextDecoder.h"
#include "data/import/ImportValueResolver.h"
#include "data/import/Importer.h"

using namespace vanrik;
using namespace vanrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    for (const bool keepHeaders : {false, true}) {
        const Importer::ReadResult read = Importer::ReadFile(bytes, keepHeaders);
        if (read.Failure)
            expectOwnErrorsOnly([&] { std::rethrow_exception(read.Failure); });
        for (const auto& row : read.Rows) {
            if (row.Columns().size() > std::size_t(read.Headers.size()))
                fault("a row with more cells than headers");
            for (const auto& [header, cell] : row.Columns()) {
                if (cell != cell.trimmed())
                    fault("an untrimmed cell");
                ImportValueResolver::ResolvePositionInRoom(cell);
                ImportValueResolver::ResolveWiringType(cell);
                ImportValueResolver::ResolveConnectionType(cell);
                BoolImport::InterpretString(cell);
            }
        }
    }
    return 0;
}
