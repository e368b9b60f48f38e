#include "data/viewmodel/comments/CommentListVM.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"

#include <chrono>

namespace vanrik {

namespace {

const QString& titleGeneral()
{
    static const QString format = Resources::Text(u"CommentListVM_TitleGeneral");
    return format;
}

const QString& titleZone()
{
    static const QString format = Resources::Text(u"CommentListVM_TitleZone");
    return format;
}

} // namespace

CommentListVM::CommentListVM(std::shared_ptr<ICommentRepository> comments, std::shared_ptr<IProjectInfo> projectInfo,
                             std::shared_ptr<IPolicySettingsService> policies, std::shared_ptr<VisualModel> visual,
                             std::shared_ptr<IContext> context, std::shared_ptr<IVanrikAnalytics> analytics,
                             std::shared_ptr<IDelay> delay)
    : m_repository(std::move(comments)), m_projectInfo(std::move(projectInfo)), m_policies(std::move(policies)),
      m_visual(std::move(visual)), m_context(std::move(context)), m_analytics(std::move(analytics)),
      m_delay(delay ? std::move(delay) : realDelay())
{
}

CommentListVM::~CommentListVM()
{
    Dispose();
}

void CommentListVM::Dispose()
{
    if (m_noticeTimer) {
        m_noticeTimer->request_stop();
        m_noticeTimer.reset();
    }
    m_alive.reset();
    m_addedListener.disconnect();
    m_deletedListener.disconnect();
}

void CommentListVM::SetTarget(std::shared_ptr<ISelectable> value)
{
    Set(m_target, std::move(value), TargetProperty);
}

void CommentListVM::SetFilterComments(bool value)
{
    Set(m_filterComments, value, FilterCommentsProperty);
}

bool CommentListVM::CanCreateComment() const
{
    return m_projectInfo && !m_projectInfo->FileIsReadOnly();
}

void CommentListVM::SetShowJumpedToLocationInfo(bool value)
{
    if (value == m_showJumpedToLocationInfo)
        return;
    if (m_noticeTimer) {
        m_noticeTimer->request_stop();
        m_noticeTimer.reset();
    }
    if (value && m_alive) {
        m_noticeTimer = std::make_unique<std::stop_source>();
        fireAndForget(closeNoticeLater(m_noticeTimer->get_token()));
    }
    m_showJumpedToLocationInfo = value;
    OnPropertyChanged(ShowJumpedToLocationInfoProperty);
}

QCoro::Task<void> CommentListVM::closeNoticeLater(std::stop_token stop)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<IDelay> delay = m_delay;
    const std::shared_ptr<IContext> context = m_context;
    try {
        co_await delay->delay(std::chrono::milliseconds(kJumpNoticeMs), stop);
    } catch (const OperationCanceledError&) {
        co_return;
    }
    if (stop.stop_requested() || alive.expired())
        co_return;
    auto close = [this, alive, stop] {
        if (!alive.expired() && !stop.stop_requested())
            SetShowJumpedToLocationInfo(false);
    };
    if (context)
        context->Invoke(std::move(close));
    else
        close();
}

QCoro::Task<void> CommentListVM::LoadComments(qint64 targetId, CommentType type, bool filter)
{
    if (targetId != kAllComments) {
        Set(m_singleComponent, true, ShowingCommentsForSingleComponentProperty);
        OnPropertyChanged(ShowTitleInfoProperty);
    }
    // Loads started one after another (a target change while the list loads) must not both fill the list.
    const int generation = ++m_loadGeneration;
    m_comments.Clear();
    const std::weak_ptr<bool> alive = m_alive;
    std::vector<CommentPtr> loaded = co_await m_repository->LoadComments(targetId, type);
    if (alive.expired() || generation != m_loadGeneration)
        co_return;
    for (const CommentPtr& comment : loaded) {
        if (filter && comment->IsChecked())
            continue;
        m_comments.Add(comment);
    }
    if (!m_listening) {
        m_listening = true;
        const auto self = weak_from_this().lock();
        if (self) {
            m_deletedListener = m_repository->CommentDeleted.connectWeak(
                self, [](CommentListVM& vm, const CommentDeletedEventArgs& e) { vm.commentDeleted(e); });
            m_addedListener = m_repository->CommentAdded.connectWeak(
                self, [](CommentListVM& vm, const CommentAddedEventArgs& e) { vm.CommentRepository_CommentAdded(e); });
        } else {
            // Not shared: the scoped connections alone end the subscriptions with the model.
            m_deletedListener = m_repository->CommentDeleted.connect([this](const CommentDeletedEventArgs& e) { commentDeleted(e); });
            m_addedListener = m_repository->CommentAdded.connect(
                [this](const CommentAddedEventArgs& e) { CommentRepository_CommentAdded(e); });
        }
    }
}

QCoro::Task<void> CommentListVM::AddComment(CommentPtr comment)
{
    if (!comment)
        throw ArgumentNullError(QStringLiteral("comment"));
    const std::weak_ptr<bool> alive = m_alive;
    m_adding = true;
    CommentPtr stored;
    try {
        stored = co_await m_repository->AddComment(comment);
    } catch (...) {
        if (!alive.expired())
            m_adding = false;
        throw;
    }
    if (alive.expired())
        co_return;
    if (!stored) {
        m_adding = false;
        co_return;
    }
    m_comments.Add(stored);
    m_adding = false;
    if (comment->Tokens() && !comment->Tokens()->empty())
        trackEvent(QStringLiteral("AddCommentWithToken"),
                   {{QStringLiteral("TokenCount"), QString::number(comment->Tokens()->size())}});
    trackEvent(QStringLiteral("AddComment"));
}

QCoro::Task<void> CommentListVM::DeleteComment(CommentPtr comment)
{
    co_await m_repository->DeleteComment(std::move(comment));
}

QString CommentListVM::GetTitle(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return QString();
    const bool zone = std::dynamic_pointer_cast<Zone>(m_target) != nullptr;
    return CommonStringFormatters::FormatComposite(zone ? titleZone() : titleGeneral(), {name});
}

QString CommentListVM::GetTokenName(const std::shared_ptr<Floor>& floor) const
{
    std::shared_ptr<Floor> shown = floor;
    if (!shown && m_visual)
        shown = m_visual->SelectedFloor();
    if (!shown || shown->ShortName().trimmed().isEmpty())
        return QStringLiteral("Plan-Position");
    return QStringLiteral("Plan: ") + shown->ShortName();
}

void CommentListVM::CommentRepository_CommentAdded(const CommentAddedEventArgs& e)
{
    if (m_adding || !e.Comment)
        return;
    if (m_target && e.Comment->Target() != m_target)
        return;
    int index = 0;
    while (index < m_comments.Count() && !(e.Comment->Created() < m_comments.at(index)->Created()))
        ++index;
    m_comments.Insert(index, e.Comment);
}

void CommentListVM::commentDeleted(const CommentDeletedEventArgs& e)
{
    if (e.Comment)
        m_comments.Remove(e.Comment);
}

void CommentListVM::trackEvent(const QString& name, const QMap<QString, QString>& data) const
{
    if (m_analytics && (!m_policies || m_policies->IsTelemetryEnabled()))
        m_analytics->TrackEvent(name, data);
}

} // namespace vanrik
