#pragma once

#include "data/database/ICommentDatabaseService.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/OwnedItemRepositoryBase.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "utility/ILogger.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

class IElementRepository;
class IPlanFlagRepository;
class ITagRepository;
class IZoneRepository;

class CommentRepository final : public ICommentRepository, private OwnedItemRepositoryBase
{
public:
    CommentRepository(std::shared_ptr<ICommentDatabaseService> commentDatabaseService,
                      std::shared_ptr<IZoneRepository> zoneRepository,
                      std::shared_ptr<IElementRepository> elementRepository,
                      std::shared_ptr<ITagRepository> tagRepository,
                      std::shared_ptr<IPlanFlagRepository> planFlagRepository, std::shared_ptr<ILogger> logger,
                      std::shared_ptr<IVanrikTelemetry> telemetry,
                      std::shared_ptr<IVanrikAnalytics> analytics = std::make_shared<NullVanrikAnalytics>());
    ~CommentRepository() override;

    QCoro::Task<std::vector<CommentPtr>> LoadComments(qint64 elementId, CommentType type) override;
    QCoro::Task<std::vector<CommentPtr>> LoadCommentsForElement(std::shared_ptr<PlanElement> element) override;
    QCoro::Task<std::vector<CommentPtr>> LoadAllComments() override;
    QCoro::Task<bool> Exists(QString id) override;
    QCoro::Task<CommentPtr> AddComment(CommentPtr comment) override;
    QCoro::Task<void> UpdateComment(CommentPtr comment) override;
    QCoro::Task<void> DeleteComment(CommentPtr comment) override;
    QCoro::Task<void> RemoveComment(QString id) override;
    QCoro::Task<void> RestoreFlagCommentStates() override;
    QCoro::Task<void> UpdateFlagState(qint64 id) override;
    std::shared_ptr<ISelectable> GetTarget(const Comment& comment) override;

private:
    static QString keyOf(const Comment& comment) { return comment.Id().value_or(QString()); }
    static bool isLive(const Comment& comment)
    {
        return comment.Target() != nullptr || comment.Type() == CommentType::General;
    }
    // Binds the comment to its owner and keeps it; true when it is live and now listened to.
    bool takeIn(const CommentPtr& comment);
    void subscribe(const CommentPtr& comment);
    void unsubscribe(const Comment& comment);
    QCoro::Task<void> onCommentPropertyChanged(CommentPtr comment, QString propertyName);
    // The write; a refused one leaves the comment as the file holds it.
    QCoro::Task<void> writeComment(CommentPtr comment);
    void restoreOwner(const std::shared_ptr<ISelectable>& owner, qint64 id, CommentType kind);
    void releaseOwner(qint64 id, CommentType kind);

    std::shared_ptr<ICommentDatabaseService> m_service;
    std::shared_ptr<bool> m_showingStored = std::make_shared<bool>(false);

    std::map<QString, CommentPtr> m_comments;
    std::map<const Comment*, ScopedConnection> m_subscriptions;
    bool m_allLoaded = false;
    // The objects of every row the last read of all comments found, in the file's order, live or not; reused while
    // the file's change stamp stays as it was then (the find bar asks for all comments on every keystroke).
    std::vector<CommentPtr> m_allRows;
    std::optional<std::pair<qint64, qint64>> m_allRowsStamp;
    ScopedConnection m_tagsChanged;
    ScopedConnection m_zonesChanged;
    ScopedConnection m_elementsChanged;
    // Off once the repository is gone: a write that ends after it touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
