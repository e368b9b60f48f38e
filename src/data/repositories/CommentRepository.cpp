#include "data/repositories/CommentRepository.h"

#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/repositories/ShowStoredOnRefusal.h"
#include "utility/CaptureFailure.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"
#include "utility/FireAndForget.h"

namespace vanrik {

namespace {

// The row of a new comment, as a unit whose failure can be caught.
QCoro::Task<void> insertRow(std::shared_ptr<ICommentDatabaseService> service, CommentPtr comment)
{
    auto insert = service->InsertComment(std::move(comment));
    (void)co_await std::move(insert);
}

QCoro::Task<void> updateCommentRow(std::shared_ptr<ICommentDatabaseService> service, CommentPtr comment)
{
    co_await service->Update(std::move(comment));
}

} // namespace

CommentRepository::CommentRepository(std::shared_ptr<ICommentDatabaseService> commentDatabaseService,
                                     std::shared_ptr<IZoneRepository> zoneRepository,
                                     std::shared_ptr<IElementRepository> elementRepository,
                                     std::shared_ptr<ITagRepository> tagRepository,
                                     std::shared_ptr<IPlanFlagRepository> planFlagRepository,
                                     std::shared_ptr<ILogger> logger, std::shared_ptr<IVanrikTelemetry> telemetry,
                                     std::shared_ptr<IVanrikAnalytics> analytics)
    : OwnedItemRepositoryBase(std::move(zoneRepository), std::move(elementRepository), std::move(tagRepository),
                              std::move(planFlagRepository), std::move(logger), std::move(telemetry),
                              std::move(analytics)),
      m_service(std::move(commentDatabaseService))
{
    if (!m_service)
        throw ArgumentNullError(QStringLiteral("commentDatabaseService"));

    // Comments hide and reappear with their owners; only single additions and removals are followed.
    if (m_tagRepository) {
        m_tagsChanged = m_tagRepository->TagsChanged.connect([this](const ITagRepository::TagChange& change) {
            if (change.action == CollectionChangeAction::Add) {
                for (const auto& tag : change.newItems)
                    if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                        restoreOwner(system, system->SystemId(), CommentType::System);
            } else if (change.action == CollectionChangeAction::Remove) {
                for (const auto& tag : change.oldItems)
                    if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                        releaseOwner(system->SystemId(), CommentType::System);
            }
        });
    }
    if (m_zoneRepository) {
        m_zonesChanged = m_zoneRepository->ZoneAddedOrRemoved.connect([this](const IZoneRepository::ZoneChange& change) {
            if (change.action == CollectionChangeAction::Add) {
                for (const auto& zone : change.newItems)
                    if (zone && zone->Id())
                        restoreOwner(zone, *zone->Id(), CommentType::Zone);
            } else if (change.action == CollectionChangeAction::Remove) {
                for (const auto& zone : change.oldItems)
                    if (zone && zone->Id())
                        releaseOwner(*zone->Id(), CommentType::Zone);
            }
        });
    }
    if (m_elementRepository) {
        m_elementsChanged = m_elementRepository->Elements().CollectionChanged.connect(
            [this](const CollectionChange<IElementRepository::Ptr>& change) {
                if (change.action == CollectionChangeAction::Add) {
                    for (const auto& element : change.newItems)
                        if (element && element->PlanElementId())
                            restoreOwner(element, *element->PlanElementId(), CommentType::Element);
                } else if (change.action == CollectionChangeAction::Remove) {
                    for (const auto& element : change.oldItems)
                        if (element && element->PlanElementId())
                            releaseOwner(*element->PlanElementId(), CommentType::Element);
                }
            });
    }
}

std::shared_ptr<ISelectable> CommentRepository::GetTarget(const Comment& comment)
{
    return Owners().Find(comment.ElementId(), comment.Type());
}

bool CommentRepository::takeIn(const CommentPtr& comment)
{
    if (!comment->Target())
        comment->setTarget(GetTarget(*comment));
    const QString key = keyOf(*comment);
    if (!m_comments.emplace(key, comment).second)
        throw ArgumentError(QStringLiteral("An item with the same key has already been added. Key: %1").arg(key));
    if (!isLive(*comment))
        return false;
    subscribe(comment);
    return true;
}

void CommentRepository::subscribe(const CommentPtr& comment)
{
    std::weak_ptr<Comment> weak = comment;
    m_subscriptions[comment.get()] = comment->PropertyChanged.connect([this, weak](const QString& propertyName) {
        if (auto c = weak.lock())
            fireAndForget(onCommentPropertyChanged(std::move(c), propertyName));
    });
}

CommentRepository::~CommentRepository()
{
    *m_alive = false;
}

void CommentRepository::unsubscribe(const Comment& comment)
{
    m_subscriptions.erase(&comment);
}

QCoro::Task<void> CommentRepository::onCommentPropertyChanged(CommentPtr comment, QString propertyName)
{
    // A changed message is written only through UpdateComment; what the file holds, read back, is not written again.
    if (*m_showingStored
        || (propertyName != QLatin1String(Comment::IsCheckedProperty)
            && propertyName != QLatin1String(Comment::IsDeletedProperty)))
        co_return;
    const bool onFlag = comment->Type() == CommentType::Flag;
    const auto alive = m_alive;
    if (onFlag)
        co_await UpdateFlagState(comment->ElementId());
    if (!*alive)
        co_return;
    std::exception_ptr failure;
    try {
        co_await UpdateComment(comment);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (!*alive)
        std::rethrow_exception(failure);
    // The flag's marks follow the comment back to what the file holds.
    if (onFlag)
        co_await UpdateFlagState(comment->ElementId());
    std::rethrow_exception(failure);
}

QCoro::Task<void> CommentRepository::writeComment(CommentPtr comment)
{
    const auto service = m_service;
    return showStoredOnRefusal([service, comment] { return updateCommentRow(service, comment); }, m_showingStored,
                               [service, comment] { service->ShowStored(*comment); });
}

QCoro::Task<std::vector<CommentPtr>> CommentRepository::LoadComments(qint64 elementId, CommentType type)
{
    const bool all = elementId == -2;
    std::optional<std::pair<qint64, qint64>> stamp;
    if (all) {
        m_allLoaded = true;
        // Taken before the read: a change during the read makes the next stamp differ.
        stamp = m_service->ChangeStamp();
        if (stamp && stamp == m_allRowsStamp) {
            std::vector<CommentPtr> result;
            for (const CommentPtr& comment : m_allRows)
                if (isLive(*comment))
                    result.push_back(comment);
            co_return result;
        }
        m_allRowsStamp.reset();
    }
    const std::vector<CommentPtr> loaded = co_await m_service->LoadComments(elementId, type);
    std::vector<CommentPtr> rows;
    std::vector<CommentPtr> result;
    // A project's thousands of comments each find their owner: the window answers between the turns they take.
    EventLoopTurn turn;
    const auto alive = m_alive;
    for (const CommentPtr& comment : loaded) {
        if (turn.Due()) {
            co_await turn.IfDue();
            if (!*alive)
                co_return result;
        }
        const auto held = m_comments.find(keyOf(*comment));
        const CommentPtr& row = held != m_comments.end() ? held->second : comment;
        if (held == m_comments.end())
            takeIn(comment);
        if (isLive(*row))
            result.push_back(row);
        if (all)
            rows.push_back(row);
    }
    if (all) {
        m_allRows = std::move(rows);
        m_allRowsStamp = stamp;
    }
    co_return result;
}

QCoro::Task<std::vector<CommentPtr>> CommentRepository::LoadCommentsForElement(std::shared_ptr<PlanElement> element)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    // An element that was never stored has no comments.
    if (!element->PlanElementId())
        co_return std::vector<CommentPtr>{};
    co_return co_await LoadComments(*element->PlanElementId(), CommentType::Element);
}

QCoro::Task<std::vector<CommentPtr>> CommentRepository::LoadAllComments()
{
    co_return co_await LoadComments(-2, CommentType::Element);
}

QCoro::Task<bool> CommentRepository::Exists(QString id)
{
    if (id.isNull())
        throw ArgumentNullError(QStringLiteral("id"));
    if (id.trimmed().isEmpty())
        throw ArgumentError(
            QStringLiteral("The value cannot be an empty string or composed entirely of whitespace. (Parameter 'id')"));
    if (m_comments.contains(id))
        co_return true;
    if (!m_allLoaded)
        co_await LoadComments(-2, CommentType::Element);
    co_return m_comments.contains(id);
}

QCoro::Task<CommentPtr> CommentRepository::AddComment(CommentPtr comment)
{
    if (!comment)
        throw ArgumentNullError(QStringLiteral("comment"));
    if (isNullOrEmpty(comment->Id()))
        comment->setId(Guid::newGuid().toString());
    if (!takeIn(comment)) {
        m_comments.erase(keyOf(*comment));
        co_return CommentPtr();
    }
    m_allRowsStamp.reset();
    std::exception_ptr refused;
    auto insert = captureFailure(insertRow(m_service, comment), refused);
    co_await std::move(insert);
    if (refused) {
        // A comment the file did not take is no comment of the project; the refusal passes on.
        unsubscribe(*comment);
        m_comments.erase(keyOf(*comment));
        std::rethrow_exception(refused);
    }
    if (comment->Type() == CommentType::Flag)
        co_await UpdateFlagState(comment->ElementId());
    CommentAdded.emit(CommentAddedEventArgs{comment});
    co_return comment;
}

QCoro::Task<void> CommentRepository::UpdateComment(CommentPtr comment)
{
    m_allRowsStamp.reset();
    const auto alive = m_alive;
    auto write = writeComment(comment);
    co_await std::move(write);
    if (!*alive)
        co_return;
    CommentChanged.emit(CommentChangedEventArgs{comment});
}

QCoro::Task<void> CommentRepository::DeleteComment(CommentPtr comment)
{
    if (!comment || !comment->Id())
        co_return;
    const auto alive = m_alive;
    co_await RemoveComment(*comment->Id());
    if (*alive)
        TrackEvent(QStringLiteral("DeleteComment"));
}

QCoro::Task<void> CommentRepository::RemoveComment(QString id)
{
    m_allRowsStamp.reset();
    co_await m_service->RemoveComment(id);
    const auto held = m_comments.find(id);
    if (held == m_comments.end())
        co_return;
    const CommentPtr comment = held->second;
    m_comments.erase(held);
    unsubscribe(*comment);
    CommentDeleted.emit(CommentDeletedEventArgs{comment});
    const auto alive = m_alive;
    if (comment->Type() == CommentType::Flag)
        co_await UpdateFlagState(comment->ElementId());
    if (*alive)
        co_await UpdateComment(comment);
}

QCoro::Task<void> CommentRepository::UpdateFlagState(qint64 id)
{
    const std::shared_ptr<PlanFlag> flag = m_planFlagRepository ? m_planFlagRepository->GetFlagById(id) : nullptr;
    if (!flag)
        co_return;
    const std::vector<CommentPtr> comments = co_await LoadComments(id, CommentType::Flag);
    // Counted from the objects in memory: a comment just marked resolved or deleted counts as such before its
    // row is written.
    int n = 0;
    int r = 0;
    for (const CommentPtr& c : comments) {
        if (c->IsDeleted())
            continue;
        ++n;
        if (c->IsChecked())
            ++r;
    }
    flag->setHasComments(n > 0);
    flag->setAllCommentsResolved(n > 0 && r == n);
}

QCoro::Task<void> CommentRepository::RestoreFlagCommentStates()
{
    const std::vector<FlagCommentAggregate> aggregates = co_await m_service->LoadFlagCommentAggregates();
    for (const FlagCommentAggregate& a : aggregates) {
        const auto flag = m_planFlagRepository ? m_planFlagRepository->GetFlagById(a.FlagId) : nullptr;
        if (!flag)
            continue;
        flag->setHasComments(a.CommentCount > 0);
        flag->setAllCommentsResolved(a.CommentCount > 0 && a.CommentCount == a.CheckedCount);
    }
}

void CommentRepository::restoreOwner(const std::shared_ptr<ISelectable>& owner, qint64 id, CommentType kind)
{
    std::vector<CommentPtr> snapshot;
    for (const auto& [key, comment] : m_comments)
        snapshot.push_back(comment);
    for (const CommentPtr& comment : snapshot) {
        if (comment->ElementId() != id || comment->Type() != kind || comment->Target())
            continue;
        comment->setTarget(owner ? owner : GetTarget(*comment));
        subscribe(comment);
        CommentAdded.emit(CommentAddedEventArgs{comment});
    }
}

void CommentRepository::releaseOwner(qint64 id, CommentType kind)
{
    std::vector<CommentPtr> snapshot;
    for (const auto& [key, comment] : m_comments)
        snapshot.push_back(comment);
    for (const CommentPtr& comment : snapshot) {
        if (comment->ElementId() != id || comment->Type() != kind)
            continue;
        comment->setTarget(nullptr);
        unsubscribe(*comment);
        CommentDeleted.emit(CommentDeletedEventArgs{comment});
    }
}

} // namespace vanrik
