#include "data/service/DirectlyOpenProjectResult.h"

#include "utility/DotNetFormat.h"

namespace vanrik {

QString DirectlyOpenProjectResult::toString() const
{
    constexpr auto boolText = &DotNetFormat::formatBoolean;
    return QStringLiteral("DirectlyOpenProjectResult { Success = %1, Retry = %2, RetryWithSkipUnsupportedClientCheck = %3 }")
        .arg(boolText(Success), boolText(Retry), boolText(RetryWithSkipUnsupportedClientCheck));
}

} // namespace vanrik
