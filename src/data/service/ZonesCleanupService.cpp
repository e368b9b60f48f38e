#include "data/service/ZonesCleanupService.h"

#include "data/database/ICommentDatabaseService.h"
#include "data/model/Zone.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/IClock.h"

namespace vanrik {

ZonesCleanupService::ZonesCleanupService(IZoneRepository& zones, IAttachmentRepository& attachments,
                                         ICommentDatabaseService& comments, std::shared_ptr<IClock> clock,
                                         std::shared_ptr<ILogger> logger)
    : m_zones(zones), m_attachments(attachments), m_comments(comments), m_clock(std::move(clock)),
      m_logger(std::move(logger)) {}

QCoro::Task<int> ZonesCleanupService::DeleteOldItemsAsync(int days)
{
    const std::int64_t cutOff = m_clock->utcNow().ticks() - std::int64_t(days) * DateTime::TicksPerDay;
    QList<std::shared_ptr<Zone>> expired;
    for (const auto& z : m_zones.DeletedZones())
        if (z && z->IsDeleted() && z->IsDeleted()->ticks() < cutOff)
            expired.push_back(z);

    int count = 0;
    for (const auto& zone : expired) {
        if (!zone->Id())
            continue;
        const qint64 id = *zone->Id();
        try {
            auto loading = m_attachments.LoadAttachmentsInternal(id, AttachmentType::Zone);
            const auto attachments = co_await std::move(loading);
            if (attachments)
                for (const auto& a : *attachments) {
                    auto deleting = m_attachments.DeleteAttachment(a);
                    co_await std::move(deleting);
                }
            auto loadingComments = m_comments.LoadComments(id, CommentType::Zone);
            const auto comments = co_await std::move(loadingComments);
            for (const auto& c : comments) {
                auto removing = m_comments.RemoveComment(c->Id().value_or(QString()));
                co_await std::move(removing);
            }
            auto removingZone = m_zones.Remove(zone);
            co_await std::move(removingZone);
            ++count;
        } catch (const std::exception& e) {
            m_logger->LogError(QStringLiteral("Failed to clean up expired zone {Id}."), {id}, &e);
        }
    }
    co_return count;
}

} // namespace vanrik
