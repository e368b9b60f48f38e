#pragma once

#include <QCoroTask>
#include <QString>

namespace vanrik {

// One purge job of soft-deleted data.
class IDatabaseCleanupService
{
public:
    virtual ~IDatabaseCleanupService() = default;
    // Purges items soft-deleted more than `days` whole days ago; returns how many were purged.
    virtual QCoro::Task<int> DeleteOldItemsAsync(int days) = 0;
    virtual QString Name() const = 0;
};

} // namespace vanrik
