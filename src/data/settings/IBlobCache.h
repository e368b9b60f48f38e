#pragma once

#include "data/settings/CachedBlob.h"

#include <optional>

namespace vanrik {

// Downloaded data kept between runs by namespace and key; strictly best effort: no failure reaches a caller.
class IBlobCache
{
public:
    virtual ~IBlobCache() = default;
    virtual std::optional<CachedBlob> Get(const QString& ns, const QString& key) = 0;
    // Stamped with the current UTC time; with keepNewest > 0 only that many newest entries of the namespace stay.
    virtual void Set(const QString& ns, const QString& key, const QByteArray& data, const NText& etag,
                     const NText& origin, int keepNewest) = 0;
    virtual void Remove(const QString& ns, const QString& key) = 0;
    virtual void ClearNamespace(const QString& ns) = 0;
};

} // namespace vanrik
