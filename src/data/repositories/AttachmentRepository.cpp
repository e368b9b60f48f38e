#include "data/repositories/AttachmentRepository.h"

#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/ShowStoredOnRefusal.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <algorithm>

namespace vanrik {

namespace {

QCoro::Task<void> updateAttachmentRow(std::shared_ptr<IAttachmentDatabaseService> service, AttachmentPtr attachment)
{
    co_await service->Update(std::move(attachment));
}

// The properties the table keeps of an attachment beside its bytes.
bool isStored(const QString& propertyName)
{
    return propertyName == QLatin1String(Attachment::IsPrimaryProperty)
        || propertyName == QLatin1String(Attachment::TitleProperty)
        || propertyName == QLatin1String(Attachment::IsDeletedProperty);
}

} // namespace

AttachmentRepository::AttachmentRepository(std::shared_ptr<IAttachmentDatabaseService> attachmentDatabaseService,
                                           std::shared_ptr<IZoneRepository> zoneRepository,
                                           std::shared_ptr<IElementRepository> elementRepository,
                                           std::shared_ptr<ITagRepository> tagRepository,
                                           std::shared_ptr<IPlanFlagRepository> planFlagRepository,
                                           std::shared_ptr<ILogger> logger, std::shared_ptr<IVanrikTelemetry> telemetry,
                                           std::shared_ptr<IVanrikAnalytics> analytics)
    : OwnedItemRepositoryBase(std::move(zoneRepository), std::move(elementRepository), std::move(tagRepository),
                              std::move(planFlagRepository), std::move(logger), std::move(telemetry),
                              std::move(analytics)),
      m_service(std::move(attachmentDatabaseService))
{
    if (!m_service)
        throw ArgumentNullError(QStringLiteral("attachmentDatabaseService"));

    // An owner that leaves its repository takes its loaded attachments out of memory. Plan flags have no such rule.
    if (m_tagRepository) {
        m_tagsChanged = m_tagRepository->TagsChanged.connect([this](const ITagRepository::TagChange& change) {
            if (change.action != CollectionChangeAction::Remove)
                return;
            for (const auto& tag : change.oldItems)
                if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                    forgetOwner(system->SystemId(), AttachmentType::System);
        });
    }
    if (m_zoneRepository) {
        m_zonesChanged = m_zoneRepository->ZoneAddedOrRemoved.connect([this](const IZoneRepository::ZoneChange& change) {
            if (change.action != CollectionChangeAction::Remove)
                return;
            for (const auto& zone : change.oldItems)
                if (zone && zone->Id())
                    forgetOwner(*zone->Id(), AttachmentType::Zone);
        });
    }
    if (m_elementRepository) {
        m_elementsChanged = m_elementRepository->Elements().CollectionChanged.connect(
            [this](const CollectionChange<IElementRepository::Ptr>& change) {
                if (change.action != CollectionChangeAction::Remove)
                    return;
                for (const auto& element : change.oldItems)
                    if (element && element->PlanElementId())
                        forgetOwner(*element->PlanElementId(), AttachmentType::Element);
            });
    }
}

std::shared_ptr<ISelectable> AttachmentRepository::GetTarget(const Attachment& attachment)
{
    return Owners().Find(attachment.ElementId(), attachment.AttachmentType());
}

void AttachmentRepository::takeIn(const AttachmentPtr& attachment)
{
    if (!attachment->Target())
        attachment->setTarget(GetTarget(*attachment));
    const QString key = keyOf(*attachment);
    if (!m_attachments.emplace(key, attachment).second)
        throw ArgumentError(QStringLiteral("An item with the same key has already been added. Key: %1").arg(key));
    std::weak_ptr<Attachment> weak = attachment;
    m_subscriptions[attachment.get()] = attachment->PropertyChanged.connect([this, weak](const QString& propertyName) {
        auto a = weak.lock();
        if (!a)
            return;
        if (const auto awaited = m_awaitedChanges.find(a.get()); awaited != m_awaitedChanges.end()) {
            if (std::find(awaited->second.begin(), awaited->second.end(), propertyName) == awaited->second.end())
                awaited->second.push_back(propertyName);
            return;
        }
        // What the file holds, read back after a refused write, is not written again.
        if (*m_showingStored)
            return;
        fireAndForget(UpdateAttachment(std::move(a), propertyName));
    });
}

void AttachmentRepository::unsubscribe(const Attachment& attachment)
{
    m_subscriptions.erase(&attachment);
}

QCoro::Task<AttachmentListPtr> AttachmentRepository::LoadAttachmentsInternal(qint64 elementId, AttachmentType type)
{
    const bool wholeProject = elementId == -2;
    if (!wholeProject) {
        const auto list = m_ownerLists.find(OwnerKey(elementId, type));
        // A copy: QCoro moves from whatever lvalue co_return names, which would empty the kept list.
        if (list != m_ownerLists.end())
            co_return AttachmentListPtr(list->second);
    }
    const std::vector<AttachmentPtr> loaded =
        co_await m_service->LoadAttachmentsInternal(elementId, wholeProject ? AttachmentType::Element : type);
    auto result = std::make_shared<AttachmentList>();
    for (const AttachmentPtr& attachment : loaded) {
        const auto held = m_attachments.find(keyOf(*attachment));
        if (held != m_attachments.end()) {
            result->push_back(held->second);
        } else {
            takeIn(attachment);
            result->push_back(attachment);
        }
    }
    if (!wholeProject) {
        std::reverse(result->begin(), result->end());
        m_ownerLists[OwnerKey(elementId, type)] = result;
    }
    co_return result;
}

QCoro::Task<AttachmentListPtr> AttachmentRepository::LoadAttachmentsForElement(std::shared_ptr<PlanElement> element)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    co_return co_await LoadAttachmentsInternal(element->PlanElementId().value_or(-1), AttachmentType::Element);
}

QCoro::Task<AttachmentListPtr> AttachmentRepository::LoadAttachmentsForZone(std::shared_ptr<Zone> zone)
{
    if (!zone)
        throw ArgumentNullError(QStringLiteral("zone"));
    co_return co_await LoadAttachmentsInternal(zone->Id().value_or(-1), AttachmentType::Zone);
}

QCoro::Task<AttachmentListPtr> AttachmentRepository::LoadAttachmentsForPlanFlag(std::shared_ptr<PlanFlag> flag)
{
    if (!flag)
        throw ArgumentNullError(QStringLiteral("flag"));
    co_return co_await LoadAttachmentsInternal(flag->PlanFlagId().value_or(-1), AttachmentType::Flag);
}

AttachmentRepository::~AttachmentRepository()
{
    *m_alive = false;
}

QCoro::Task<AttachmentListPtr> AttachmentRepository::LoadAllAttachments()
{
    co_return co_await LoadAttachmentsInternal(-2, AttachmentType::Element);
}

QCoro::Task<AttachmentPtr> AttachmentRepository::AddAttachment(AttachmentPtr attachment)
{
    if (!attachment)
        throw ArgumentNullError(QStringLiteral("attachment"));
    co_await m_service->InsertAttachment(attachment);
    takeIn(attachment);
    AttachmentAdded.emit(attachment);
    const auto list = m_ownerLists.find(OwnerKey(attachment->ElementId(), attachment->AttachmentType()));
    if (list != m_ownerLists.end())
        list->second->insert(list->second->begin(), attachment);
    co_return attachment;
}

QCoro::Task<void> AttachmentRepository::UpdateAttachment(AttachmentPtr attachment, QString propertyName)
{
    if (!isStored(propertyName))
        co_return;
    const auto alive = m_alive;
    auto write = writeAttachment(attachment);
    co_await std::move(write);
    if (!*alive)
        co_return;
    AttachmentChanged.emit(AttachmentChangedEventArgs{attachment, propertyName});
}

QCoro::Task<void> AttachmentRepository::writeAttachment(AttachmentPtr attachment)
{
    const auto service = m_service;
    return showStoredOnRefusal([service, attachment] { return updateAttachmentRow(service, attachment); },
                               m_showingStored, [service, attachment] { service->ShowStored(*attachment); });
}

QCoro::Task<void> AttachmentRepository::ChangeAttachment(AttachmentPtr attachment,
                                                         std::function<void(Attachment&)> change)
{
    if (!attachment)
        throw ArgumentNullError(QStringLiteral("attachment"));
    if (!change)
        throw ArgumentNullError(QStringLiteral("change"));
    const Attachment* key = attachment.get();
    if (!m_subscriptions.contains(key)) {
        // Not held: nothing of it is written, as with a plain setter.
        change(*attachment);
        co_return;
    }
    const QString title = attachment->Title();
    const bool primary = attachment->IsPrimary();
    const auto deleted = attachment->IsDeleted();
    // While gathering, the attachment's own notifications start no background write.
    const auto gather = [this, key](const std::function<void()>& step) {
        m_awaitedChanges[key];
        try {
            step();
        } catch (...) {
            m_awaitedChanges.erase(key);
            throw;
        }
        auto names = std::move(m_awaitedChanges[key]);
        m_awaitedChanges.erase(key);
        return names;
    };
    std::vector<QString> names = gather([&] { change(*attachment); });
    std::erase_if(names, [](const QString& name) { return !isStored(name); });
    if (names.empty())
        co_return;
    std::exception_ptr failure;
    try {
        // One write stores all three columns.
        co_await m_service->Update(attachment);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // What the file holds; the values before the change where it cannot be read.
        gather([&] {
            attachment->setTitle(title);
            attachment->setIsPrimary(primary);
            attachment->setIsDeleted(deleted);
            try {
                m_service->ShowStored(*attachment);
            } catch (const std::exception&) {
                // The refusal itself is what the user is told.
            }
        });
        std::rethrow_exception(failure);
    }
    for (const QString& name : names)
        AttachmentChanged.emit(AttachmentChangedEventArgs{attachment, name});
}

QCoro::Task<void> AttachmentRepository::DeleteAttachment(AttachmentPtr attachment)
{
    if (!attachment || !attachment->Id())
        co_return;
    co_await RemoveAttachment(*attachment->Id());
    TrackEvent(QStringLiteral("DeleteAttachment"));
}

QCoro::Task<void> AttachmentRepository::RemoveAttachment(QString id)
{
    co_await m_service->RemoveAttachment(id);
    const auto held = m_attachments.find(id);
    if (held == m_attachments.end())
        co_return;
    const AttachmentPtr attachment = held->second;
    m_attachments.erase(held);
    unsubscribe(*attachment);
    const auto list = m_ownerLists.find(OwnerKey(attachment->ElementId(), attachment->AttachmentType()));
    if (list != m_ownerLists.end())
        std::erase(*list->second, attachment);
    AttachmentDeleted.emit(attachment);
}

void AttachmentRepository::forgetOwner(qint64 id, AttachmentType type)
{
    const auto list = m_ownerLists.find({id, type});
    if (list == m_ownerLists.end())
        return;
    const AttachmentListPtr attachments = list->second;
    m_ownerLists.erase(list);
    for (const AttachmentPtr& attachment : *attachments) {
        if (!attachment->Id())
            continue;
        m_attachments.erase(*attachment->Id());
        unsubscribe(*attachment);
    }
}

} // namespace vanrik
