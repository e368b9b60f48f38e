#pragma once

#include "utility/ILogger.h"

#include <memory>
#include <typeinfo>

namespace vanrik {

// Where SafeEnumerator reports an enumeration that could not start. Set once at start-up;
// until then nothing is logged.
class SafeEnumeratorDiagnostics
{
public:
    static void setLogger(std::shared_ptr<ILogger> logger);
    static std::shared_ptr<ILogger> logger();

    static void reportStartFailure(const std::type_info& itemType, const std::exception* error);
};

} // namespace vanrik
