#pragma once

#include "data/model/VanrikImage.h"

#include <QCoroTask>
#include <QString>

namespace vanrik {

// Small grey pictures of floor plans, keyed by the plan's hash: kept in memory for the open project and as files
// that outlive the process.
class IThumbnailCache
{
public:
    virtual ~IThumbnailCache() = default;

    // Makes sure a thumbnail for the key is in memory (read from its file or made from the raster); true when
    // one is. False for an empty key, after Dispose, and for a raster that is no image.
    virtual QCoro::Task<bool> AddAsync(QString key, VanrikImagePtr image) = 0;
    // The thumbnail in memory, or none; never touches the disk. InvalidOperationError before Initialize.
    virtual VanrikImagePtr GetThumbnailImmediately(const QString& key) const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool Contains(const QString& key) const = 0;
    virtual QCoro::Task<void> Initialize() = 0;
    virtual void Dispose() = 0;
};

} // namespace vanrik
