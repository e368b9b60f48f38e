// The catalogue (config_default.json and the catalogues the user picks).

#include "FuzzSupport.h"
#include "data/config/VanrikConfig.h"

using namespace vanrik;
using namespace vanrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    expectOwnErrorsOnly([&] { VanrikConfig::parse(QByteArrayView(bytes)); });
    return 0;
}
