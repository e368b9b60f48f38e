#pragma once

#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

#include <QByteArray>

namespace vanrik {

// A stored download with the entity tag and the address it came from.
struct CachedBlob
{
    QByteArray Data; // empty, never null, for an empty blob
    NText ETag;
    NText Origin;
    DateTimeOffset UpdatedUtc; // offset zero
};

} // namespace vanrik
