#include "data/model/PrimaryImageLoader.h"

#include "data/model/Attachment.h"
#include "data/repositories/IAttachmentRepository.h"

namespace vanrik {

QCoro::Task<std::optional<VanrikImagePtr>> PrimaryImageLoader::Load(IAttachmentRepository& attachRepo, qint64 ownerId,
                                                                    AttachmentType ownerType)
{
    const AttachmentListPtr attachments = co_await attachRepo.LoadAttachmentsInternal(ownerId, ownerType);
    if (!attachments)
        co_return std::nullopt;
    AttachmentPtr primary;
    for (const auto& attachment : *attachments) {
        if (attachment && !attachment->IsDeleted() && attachment->IsPrimary()) {
            primary = attachment;
            break;
        }
    }
    if (!primary)
        co_return std::nullopt;
    co_return co_await primary->GetImageData(attachRepo);
}

} // namespace vanrik
