#pragma once

#include "data/service/IDatabaseCleanupService.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class IAttachmentRepository;
class ICommentDatabaseService;
class IClock;
class IZoneRepository;

// Purges zones soft-deleted long ago with their attachments (first) and comments.
class ZonesCleanupService : public IDatabaseCleanupService
{
public:
    ZonesCleanupService(IZoneRepository& zones, IAttachmentRepository& attachments, ICommentDatabaseService& comments,
                        std::shared_ptr<IClock> clock, std::shared_ptr<ILogger> logger);
    QCoro::Task<int> DeleteOldItemsAsync(int days) override;
    QString Name() const override { return QStringLiteral("ZonesCleanupService"); }

private:
    IZoneRepository& m_zones;
    IAttachmentRepository& m_attachments;
    ICommentDatabaseService& m_comments;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
