#pragma once

#include "data/database/IAttachmentDatabaseService.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/OwnedItemRepositoryBase.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "utility/ILogger.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vanrik {

class IElementRepository;
class IPlanFlagRepository;
class ITagRepository;
class IZoneRepository;

class AttachmentRepository final : public IAttachmentRepository, private OwnedItemRepositoryBase
{
public:
    AttachmentRepository(std::shared_ptr<IAttachmentDatabaseService> attachmentDatabaseService,
                         std::shared_ptr<IZoneRepository> zoneRepository,
                         std::shared_ptr<IElementRepository> elementRepository,
                         std::shared_ptr<ITagRepository> tagRepository,
                         std::shared_ptr<IPlanFlagRepository> planFlagRepository, std::shared_ptr<ILogger> logger,
                         std::shared_ptr<IVanrikTelemetry> telemetry,
                         std::shared_ptr<IVanrikAnalytics> analytics = std::make_shared<NullVanrikAnalytics>());
    ~AttachmentRepository() override;

    IAttachmentDatabaseService& AttachmentDatabaseService() override { return *m_service; }
    QCoro::Task<AttachmentListPtr> LoadAttachmentsInternal(qint64 elementId, AttachmentType type) override;
    QCoro::Task<AttachmentListPtr> LoadAttachmentsForElement(std::shared_ptr<PlanElement> element) override;
    QCoro::Task<AttachmentListPtr> LoadAttachmentsForZone(std::shared_ptr<Zone> zone) override;
    QCoro::Task<AttachmentListPtr> LoadAttachmentsForPlanFlag(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<AttachmentListPtr> LoadAllAttachments() override;
    QCoro::Task<AttachmentPtr> AddAttachment(AttachmentPtr attachment) override;
    QCoro::Task<void> UpdateAttachment(AttachmentPtr attachment, QString propertyName) override;
    QCoro::Task<void> ChangeAttachment(AttachmentPtr attachment, std::function<void(Attachment&)> change) override;
    QCoro::Task<void> DeleteAttachment(AttachmentPtr attachment) override;
    QCoro::Task<void> RemoveAttachment(QString id) override;
    std::shared_ptr<ISelectable> GetTarget(const Attachment& attachment) override;

private:
    using OwnerKey = std::pair<qint64, AttachmentType>;

    static QString keyOf(const Attachment& attachment) { return attachment.Id().value_or(QString()); }
    void takeIn(const AttachmentPtr& attachment);
    void unsubscribe(const Attachment& attachment);
    // The write; a refused one leaves the attachment as the file holds it.
    QCoro::Task<void> writeAttachment(AttachmentPtr attachment);
    // Drops the owner's list and its attachments from memory; the rows stay and are read again on request.
    void forgetOwner(qint64 id, AttachmentType type);

    std::shared_ptr<IAttachmentDatabaseService> m_service;
    std::shared_ptr<bool> m_showingStored = std::make_shared<bool>(false);
    // Off once the repository is gone: a write that ends after it touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::map<QString, AttachmentPtr> m_attachments;
    std::map<OwnerKey, AttachmentListPtr> m_ownerLists;
    std::map<const Attachment*, ScopedConnection> m_subscriptions;
    // Attachments inside ChangeAttachment: their changed properties are gathered here and written by it.
    std::map<const Attachment*, std::vector<QString>> m_awaitedChanges;
    ScopedConnection m_tagsChanged;
    ScopedConnection m_zonesChanged;
    ScopedConnection m_elementsChanged;
};

} // namespace vanrik
