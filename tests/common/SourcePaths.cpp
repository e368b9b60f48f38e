#include "common/SourcePaths.h"

namespace vanrik::test {

QString sourceRoot()
{
    return QStringLiteral(VANRIK_SOURCE_ROOT);
}

QString shippedAssets()
{
    return sourceRoot() + QStringLiteral("/assets");
}

} // namespace vanrik::test
