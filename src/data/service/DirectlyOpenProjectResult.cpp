#include "data/service/DirectlyOpenProjectResult.h"

namespace vanrik {

namespace {
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

QString DirectlyOpenProjectResult::toString() const
{
    return QStringLiteral("DirectlyOpenProjectResult { Success = %1, Retry = %2, RetryWithSkipUnsupportedClientCheck = %3 }")
        .arg(boolText(Success), boolText(Retry), boolText(RetryWithSkipUnsupportedClientCheck));
}

} // namespace vanrik
