// The decoder of the compressed floor tiles stored in project files.

#include "FuzzSupport.h"
#include "data/service/ImageLoader.h"

using namespace vanrik;
using namespace vanrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    expectOwnErrorsOnly([&] {
        if (const auto tile = ImageLoader::DecodeTileData(bytes))
            ImageLoader::CreateBitmapFromTile(*tile);
        if (!bytes.isNull())
            ImageLoader::DecodeTileBitmap(std::make_shared<const VanrikImage>(bytes));
    });
    return 0;
}
