#include "app/ProgramPaths.h"

namespace vanrik::test {

QString programPath()
{
    return QStringLiteral(VANRIK_BINARY);
}

QString testPeerPath()
{
    return QStringLiteral(VANRIK_TEST_PEER);
}

} // namespace vanrik::test
