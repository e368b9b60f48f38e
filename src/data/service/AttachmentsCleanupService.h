#pragma once

#include "data/service/IDatabaseCleanupService.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class IAttachmentRepository;
class IClock;

class AttachmentsCleanupService : public IDatabaseCleanupService
{
public:
    AttachmentsCleanupService(IAttachmentRepository& attachments, std::shared_ptr<IClock> clock,
                              std::shared_ptr<ILogger> logger);
    QCoro::Task<int> DeleteOldItemsAsync(int days) override;
    QString Name() const override { return QStringLiteral("AttachmentsCleanupService"); }

private:
    IAttachmentRepository& m_attachments;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
