#pragma once

#include "data/model/Comment.h"
#include "data/model/PlanLocation.h"
#include "data/viewmodel/comments/CommentTokenRegistry.h"
#include "data/viewmodel/comments/CommentTokenText.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace vanrik {

class CommentControl;
class CommentISelectablePreview;
class CommentListVM;
class Floor;
class IClock;
class ICommentRepository;
class IDelay;
class IFloorRepository;
class IFocusService;
class ILogger;
class ILoginService;
class IMessageBoxService;
class IPolicySettingsService;
class IProjectInfo;
class IVanrikAnalytics;
class IVanrikWebLauncher;
class InfoBar;
class PlanElement;
class PlanFlag;
class VanrikSystem;
class Zone;

// Shows and takes the comments of one plan element, zone, system or plan flag, or of the whole project when it has
// no target: a filter between open and all comments, the comments, an input with plan-position tokens (Shift+Enter
// sends, Enter breaks the line), editing and cancelling, a notice after a jump, and scrolling to a comment.
// It also remembers, for the whole program, which comments list had the focus last, for the plan's menu.
class CommentsList : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<CommentListVM> viewModel;
        std::shared_ptr<ILoginService> login;
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<IFocusService> focus;
        std::shared_ptr<IPolicySettingsService> policies;
        std::shared_ptr<IVanrikAnalytics> analytics;
        std::shared_ptr<IMessageBoxService> messages;
        std::shared_ptr<IDelay> delay;
        std::shared_ptr<IClock> clock;
        // For the comment controls.
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<ICommentRepository> comments;
        std::shared_ptr<IVanrikWebLauncher> launcher;
        std::optional<qint64> windowId;

        // From the open project's services.
        static Services FromApp();
    };

    static constexpr int kScrollWaitMs = 100;

    // With the open project's services.
    explicit CommentsList(QWidget* parent = nullptr);
    CommentsList(Services services, QWidget* parent = nullptr);
    ~CommentsList() override;

    const std::shared_ptr<CommentListVM>& ViewModel() const noexcept { return m_s.viewModel; }

    // --- the target (one at a time; each change reloads) ---
    const std::shared_ptr<PlanElement>& Element() const noexcept { return m_element; }
    void SetElement(std::shared_ptr<PlanElement> value);
    const std::shared_ptr<vanrik::Zone>& Zone() const noexcept { return m_zone; }
    void SetZone(std::shared_ptr<vanrik::Zone> value);
    const std::shared_ptr<VanrikSystem>& System() const noexcept { return m_system; }
    void SetSystem(std::shared_ptr<VanrikSystem> value);
    const std::shared_ptr<PlanFlag>& Flag() const noexcept { return m_flag; }
    void SetFlag(std::shared_ptr<PlanFlag> value);

    // The window its messages appear over; rows made afterwards take it too.
    void SetWindowId(std::optional<qint64> id) { m_s.windowId = id; }
    const NText& ScrollToCommentId() const noexcept { return m_scrollToCommentId; }
    void SetScrollToCommentId(NText value);
    // Inserted as a token when the list is next loaded.
    void SetPrepopulateLocation(std::optional<PlanLocation> value) { m_prepopulateLocation = std::move(value); }
    bool IsJumpButtonVisible() const noexcept { return m_isJumpButtonVisible; }
    void SetIsJumpButtonVisible(bool value);
    bool OverrideShowTitleBar() const;
    void SetOverrideShowTitleBar(bool value);
    // 0: open comments, 1: all; -1: none.
    int FilterSelectedItem() const noexcept { return m_filterSelectedItem; }
    void SetFilterSelectedItem(int index);

    const CommentPtr& EditingComment() const noexcept { return m_editingComment; }
    bool IsEditing() const noexcept { return m_editingComment != nullptr; }
    NText EditingCommentId() const;
    QString ButtonText() const;
    bool IsLoaded() const noexcept { return m_loaded; }

    // --- operations ---
    // Started without waiting; a failure is logged and shown, and the input keeps its text.
    void SendComment();
    QCoro::Task<void> SendCommentAsync();
    void CancelEdit();
    void ScrollToCommentById(const QString& id);
    void CommentControl_EditRequested(const CommentPtr& comment);

    // --- plan-position tokens ---
    // Inserts a token for the location at the input's selection; no floor means a position the user picked.
    void AddToken(const PlanLocation& location, bool zoom, const std::shared_ptr<Floor>& floor);
    // The input as a message with its tokens; not ok without an input.
    struct MessageInput
    {
        bool Ok = false;
        QString Message;
        std::vector<VanrikTextToken> Tokens;
    };
    MessageInput GetMessageInput() const;
    QCoro::Task<void> FocusOnToken(PlanLocation location, bool zoom);
    const CommentTokenRegistry& Tokens() const noexcept { return m_tokens; }

    // --- the list that had the focus last ---
    // The stored list while it is loaded, else none.
    static CommentsList* LastFocusedBox();
    static void SetLastFocusedBox(CommentsList* list);
    // A zone's name, an element's full name; none for other lists and without a list.
    static NText GetLastFocusedBoxDescription();
    static Signal<>& LastFocusedBoxChanged();

    // --- parts, for tests ---
    QWidget* TitleArea() const { return m_titleArea; }
    QLabel* Title() const { return m_title; }
    CommentISelectablePreview* Preview() const { return m_preview; }
    QPushButton* FilterOpenButton() const { return m_filterOpen; }
    QPushButton* FilterAllButton() const { return m_filterAll; }
    vanrik::InfoBar* JumpInfo() const { return m_jumpInfo; }
    QLabel* EmptyHint() const { return m_empty; }
    QScrollArea* ScrollArea() const { return m_scroll; }
    const std::vector<CommentControl*>& CommentControls() const noexcept { return m_rows; }
    QWidget* InputArea() const { return m_inputArea; }
    QTextEdit* Input() const { return m_input; }
    QPushButton* SendButton() const { return m_send; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void bindViewModel();
    void clearTargets();
    void setTarget(CommentType type, std::shared_ptr<ISelectable> target, qint64 id);
    void reload();
    QCoro::Task<void> onLoaded();
    void onUnloaded();
    void rebuildRows();
    void insertRow(int index, const CommentPtr& comment);
    void removeRow(int index);
    void refreshTitle();
    void refreshState();
    void refreshEditing();
    void onCommentsChanged(const CollectionChange<CommentPtr>& change);
    void onInputChanged();
    void clearInput();
    void rebuildInput(const Comment& comment);
    void tokensRemoved();
    void trackEvent(const QString& name) const;
    std::shared_ptr<Floor> floorOf(std::optional<qint64> id) const;
    // Runs an action without waiting; its failure is logged and shown once.
    void run(QCoro::Task<void> action, const char* failureKey, QString what);

    Services m_s;
    std::shared_ptr<PlanElement> m_element;
    std::shared_ptr<vanrik::Zone> m_zone;
    std::shared_ptr<VanrikSystem> m_system;
    std::shared_ptr<PlanFlag> m_flag;
    qint64 m_targetId = -2;
    CommentType m_targetType = CommentType::General;
    NText m_scrollToCommentId;
    std::optional<PlanLocation> m_prepopulateLocation;
    bool m_isJumpButtonVisible = false;
    int m_filterSelectedItem = 0;
    CommentPtr m_editingComment;
    bool m_deletingForEdit = false;
    bool m_loaded = false;
    // Between the first load after Loaded and Unloaded: added comments are scrolled to, a removed edited one ends the edit.
    bool m_following = false;
    CommentTokenRegistry m_tokens;
    QString m_inputText;
    bool m_insertingToken = false;
    bool m_normalizing = false;
    std::unique_ptr<std::stop_source> m_waits = std::make_unique<std::stop_source>();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_targetChanges;
    ScopedConnection m_loadedChanges;

    QWidget* m_titleArea = nullptr;
    QLabel* m_title = nullptr;
    CommentISelectablePreview* m_preview = nullptr;
    QButtonGroup* m_filterGroup = nullptr;
    QPushButton* m_filterOpen = nullptr;
    QPushButton* m_filterAll = nullptr;
    vanrik::InfoBar* m_jumpInfo = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    std::vector<CommentControl*> m_rows;
    QWidget* m_inputArea = nullptr;
    QTextEdit* m_input = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_send = nullptr;
};

} // namespace vanrik
