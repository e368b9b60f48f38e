#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IAttachmentDatabaseService.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class AttachmentDatabaseService final : public GenericDatabaseService, public IAttachmentDatabaseService
{
public:
    AttachmentDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullLogger(),
                              std::shared_ptr<IClock> clock = systemClock());

    QCoro::Task<AttachmentPtr> InsertAttachment(AttachmentPtr attachment) override;
    QCoro::Task<AttachmentPtr> Update(AttachmentPtr attachment) override;
    void ShowStored(Attachment& attachment) override;
    QCoro::Task<void> UpdateData(AttachmentPtr a, QByteArray data, QString mimeType) override;
    QCoro::Task<std::optional<QByteArray>> LoadData(AttachmentPtr attachment) override;
    QCoro::Task<bool> RemoveAttachment(NText id) override;
    QCoro::Task<std::vector<AttachmentPtr>> LoadAttachmentsInternal(qint64 elementId, AttachmentType type) override;

private:
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IClock> m_clock;
};

} // namespace vanrik
