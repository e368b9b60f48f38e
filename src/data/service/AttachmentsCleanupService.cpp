#include "data/service/AttachmentsCleanupService.h"

#include "data/repositories/IAttachmentRepository.h"
#include "utility/IClock.h"

namespace vanrik {

AttachmentsCleanupService::AttachmentsCleanupService(IAttachmentRepository& attachments, std::shared_ptr<IClock> clock,
                                                     std::shared_ptr<ILogger> logger)
    : m_attachments(attachments), m_clock(std::move(clock)), m_logger(std::move(logger)) {}

QCoro::Task<int> AttachmentsCleanupService::DeleteOldItemsAsync(int days)
{
    auto loading = m_attachments.LoadAllAttachments();
    const auto all = co_await std::move(loading);
    const std::int64_t cutOff = m_clock->utcNow().ticks() - std::int64_t(days) * DateTime::TicksPerDay;
    int count = 0;
    if (!all)
        co_return 0;
    std::vector<AttachmentPtr> old;
    for (const auto& a : *all)
        if (a && a->IsDeleted() && a->IsDeleted()->ticks() < cutOff)
            old.push_back(a);
    for (const auto& a : old) {
        try {
            auto deleting = m_attachments.DeleteAttachment(a);
            co_await std::move(deleting);
            ++count;
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Failed to delete attachment {Id}."), {a->Id().value_or(QString())}, &e);
        }
    }
    co_return count;
}

} // namespace vanrik
