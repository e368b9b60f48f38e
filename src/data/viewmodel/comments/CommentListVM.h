#pragma once

#include "data/model/Comment.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <memory>
#include <stop_token>

namespace vanrik {

class Floor;
class ICommentRepository;
class IContext;
class IDelay;
class IPolicySettingsService;
class IProjectInfo;
class IVanrikAnalytics;
class VisualModel;
struct CommentAddedEventArgs;
struct CommentDeletedEventArgs;

// The comments of one owner (a plan element, zone, system or plan flag) or of the whole project, oldest first:
// loads them, follows what others add and delete, adds and deletes on behalf of its list, and gives the list's
// title, the names of plan-position tokens and the notice after a jump to a comment's position.
class CommentListVM : public ViewModelBase, public std::enable_shared_from_this<CommentListVM>
{
public:
    static constexpr const char* TargetProperty = "Target";
    static constexpr const char* FilterCommentsProperty = "FilterComments";
    static constexpr const char* ShowingCommentsForSingleComponentProperty = "ShowingCommentsForSingleComponent";
    static constexpr const char* ShowTitleInfoProperty = "ShowTitleInfo";
    static constexpr const char* ShowJumpedToLocationInfoProperty = "ShowJumpedToLocationInfo";
    // The owner id that stands for every comment of the project.
    static constexpr qint64 kAllComments = -2;
    static constexpr int kJumpNoticeMs = 3000;

    CommentListVM(std::shared_ptr<ICommentRepository> comments, std::shared_ptr<IProjectInfo> projectInfo,
                  std::shared_ptr<IPolicySettingsService> policies, std::shared_ptr<VisualModel> visual,
                  std::shared_ptr<IContext> context, std::shared_ptr<IVanrikAnalytics> analytics,
                  std::shared_ptr<IDelay> delay);
    ~CommentListVM() override;

    // Ends the notice timer; nothing touches the model afterwards.
    void Dispose();

    const ObservableCollection<CommentPtr>& Comments() const noexcept { return m_comments; }
    ObservableCollection<CommentPtr>& Comments() noexcept { return m_comments; }

    const std::shared_ptr<ISelectable>& Target() const noexcept { return m_target; }
    void SetTarget(std::shared_ptr<ISelectable> value);
    bool FilterComments() const noexcept { return m_filterComments; }
    void SetFilterComments(bool value);
    bool ShowingCommentsForSingleComponent() const noexcept { return m_singleComponent; }
    bool OverrideShowTitleBar() const noexcept { return m_overrideShowTitleBar; }
    void SetOverrideShowTitleBar(bool value) noexcept { m_overrideShowTitleBar = value; }
    bool ShowTitleInfo() const noexcept { return m_singleComponent && m_overrideShowTitleBar; }
    // The open project file is writable.
    bool CanCreateComment() const;
    bool ShowJumpedToLocationInfo() const noexcept { return m_showJumpedToLocationInfo; }
    void SetShowJumpedToLocationInfo(bool value);

    // Replaces the list by the owner's comments (kAllComments: the project's); with filter, checked-off
    // comments are left out.
    QCoro::Task<void> LoadComments(qint64 targetId, CommentType type, bool filter);
    // Stores a new comment and appends it; a comment the repository refuses adds nothing.
    QCoro::Task<void> AddComment(CommentPtr comment);
    // The comment leaves the list when the repository announces the deletion.
    QCoro::Task<void> DeleteComment(CommentPtr comment);

    QString GetTitle(const QString& name) const;
    // "Plan: " and the floor's short name; no floor: the plan's floor on show.
    QString GetTokenName(const std::shared_ptr<Floor>& floor) const;

    void CommentRepository_CommentAdded(const CommentAddedEventArgs& e);

private:
    void commentDeleted(const CommentDeletedEventArgs& e);
    void trackEvent(const QString& name, const QMap<QString, QString>& data = {}) const;
    QCoro::Task<void> closeNoticeLater(std::stop_token stop);

    std::shared_ptr<ICommentRepository> m_repository;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<VisualModel> m_visual;
    std::shared_ptr<IContext> m_context;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IDelay> m_delay;

    ObservableCollection<CommentPtr> m_comments;
    std::shared_ptr<ISelectable> m_target;
    bool m_filterComments = true;
    bool m_singleComponent = false;
    bool m_overrideShowTitleBar = true;
    bool m_showJumpedToLocationInfo = false;
    bool m_adding = false;
    bool m_listening = false;
    int m_loadGeneration = 0;
    ScopedConnection m_addedListener;
    ScopedConnection m_deletedListener;
    std::unique_ptr<std::stop_source> m_noticeTimer;
    // Late continuations check it before they touch the model.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
