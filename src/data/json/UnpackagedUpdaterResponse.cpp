#include "data/json/UnpackagedUpdaterResponse.h"

namespace vanrik {

bool UnpackagedUpdaterResponse::HashMatches(QStringView computedHex) const
{
    // Ordinal: the manifest's digest is published in lower case, and nothing else counts as the same file.
    return !UpdateHash.isEmpty() && QStringView(UpdateHash) == computedHex;
}

} // namespace vanrik
