// The PNG parser (dimensions, repair of truncated files) and the image header reader (PNG and JPEG sizes).

#include "FuzzSupport.h"
#include "utility/ImageHeaderReader.h"
#include "utility/PNGParser.h"

#include <QBuffer>

using namespace vanrik;
using namespace vanrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    expectOwnErrorsOnly([&] { ImageHeaderReader::Identify(bytes); });
    expectOwnErrorsOnly([&] { PNGParser::IsPNGFile(bytes); });
    expectOwnErrorsOnly([&] { PNGParser::GetDimensionFromPNGFile(bytes); });
    expectOwnErrorsOnly([&] {
        QByteArray copy = bytes;
        QBuffer stream(&copy);
        stream.open(QIODevice::ReadOnly);
        PNGParser::GetDimensionFromPNGFile(&stream);
    });
    expectOwnErrorsOnly([&] { PNGParser::FindIENDEnd(bytes); });
    expectOwnErrorsOnly([&] {
        QByteArray repaired = bytes;
        if (PNGParser::RepairIfNeeded(repaired))
            PNGParser::GetDimensionFromPNGFile(repaired);
    });
    return 0;
}
