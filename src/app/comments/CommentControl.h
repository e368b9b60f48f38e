#pragma once

#include "data/model/Comment.h"
#include "data/viewmodel/comments/CommentTokenText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QFrame>
#include <memory>
#include <vector>

class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QToolButton;

namespace vanrik {

class CommentISelectablePreview;
class ICommentRepository;
class IFloorRepository;
class IFocusService;
class ILogger;
class IMessageBoxService;
class IProjectInfo;
class IVanrikWebLauncher;
class RelativeDateTimeControl;

// One comment in a comments list: the owner's title and preview, the author as a mail link, the time, the
// check mark, the message with its plan-position tokens as links, and jump, edit and delete.
class CommentControl : public QFrame
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<IFocusService> focus;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<ICommentRepository> comments;
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<IMessageBoxService> messages;
        std::shared_ptr<IVanrikWebLauncher> launcher;
        // Window the dialogs are shown in; none: the first registered one.
        std::optional<qint64> windowId;

        // From the open project's services.
        static Services FromApp();
    };

    explicit CommentControl(Services services, QWidget* parent = nullptr);
    ~CommentControl() override;

    const CommentPtr& Comment() const noexcept { return m_comment; }
    void SetComment(CommentPtr value);
    bool ShowElementInfo() const noexcept { return m_showElementInfo; }
    void SetShowElementInfo(bool value);
    bool ShowJumpButton() const noexcept { return m_showJumpButton; }
    void SetShowJumpButton(bool value);
    const NText& EditingCommentId() const noexcept { return m_editingCommentId; }
    void SetEditingCommentId(NText value);

    bool IsBeingEdited() const;
    double CommentOpacity() const { return IsBeingEdited() ? 0.5 : 1.0; }
    bool InternalShowJumpButton() const;
    QString CommentTitle() const;
    bool IsViewer() const;

    // The message as rich text: plain runs escaped, usable tokens as links "#<index>".
    QString MessageHtml() const { return m_messageHtml; }
    const std::vector<CommentTokenText::Piece>& MessagePieces() const noexcept { return m_pieces; }

    // --- actions (started by clicks; each reports its own failure) ---
    QCoro::Task<void> JumpToToken(int pieceIndex);
    QCoro::Task<void> JumpToOwner();
    QCoro::Task<void> DeleteComment();
    QCoro::Task<void> OpenMail();
    void RequestEdit();

    // --- parts, for tests ---
    QLabel* Title() const { return m_title; }
    QWidget* OwnerArea() const { return m_ownerArea; }
    CommentISelectablePreview* Preview() const { return m_preview; }
    QLabel* Message() const { return m_message; }
    QToolButton* Author() const { return m_author; }
    RelativeDateTimeControl* Time() const { return m_time; }
    QCheckBox* Resolved() const { return m_check; }
    QToolButton* JumpButton() const { return m_jump; }
    QToolButton* EditButton() const { return m_edit; }
    QToolButton* DeleteButton() const { return m_delete; }
    QWidget* DeletablePanel() const { return m_deletable; }

Q_SIGNALS:
    void EditRequested(vanrik::CommentPtr comment);
    void JumpedToCommentLocation();

private:
    void build();
    void refresh();
    void refreshEditing();
    void rebuildMessage();
    std::shared_ptr<Floor> floorOf(qint64 id) const;
    QCoro::Task<void> report(QCoro::Task<void> action, const char* failureKey, QString what);

    Services m_s;
    CommentPtr m_comment;
    bool m_showElementInfo = false;
    bool m_showJumpButton = false;
    NText m_editingCommentId;
    std::vector<CommentTokenText::Piece> m_pieces;
    QString m_messageHtml;
    ScopedConnection m_commentChanges;
    ScopedConnection m_viewerChanges;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QWidget* m_ownerArea = nullptr;
    QLabel* m_title = nullptr;
    CommentISelectablePreview* m_preview = nullptr;
    QToolButton* m_author = nullptr;
    RelativeDateTimeControl* m_time = nullptr;
    QCheckBox* m_check = nullptr;
    QLabel* m_message = nullptr;
    QToolButton* m_jump = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_delete = nullptr;
    QWidget* m_deletable = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
};

} // namespace vanrik
