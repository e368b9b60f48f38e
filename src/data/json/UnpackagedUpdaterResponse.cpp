#include "data/json/UnpackagedUpdaterResponse.h"

namespace vanrik {

bool UnpackagedUpdaterResponse::HashMatches(QStringView computedHex) const
{
    // Manifests have been published with upper-case digests; case is no part of the digest's value.
    return !UpdateHash.isEmpty() && QStringView(UpdateHash).compare(computedHex, Qt::CaseInsensitive) == 0;
}

} // namespace vanrik
