#include "app/comments/CommentControl.h"

#include "app/AppServices.h"
#include "app/comments/CommentISelectablePreview.h"
#include "app/comments/RelativeDateTimeControl.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/PlanLocation.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikWebLauncher.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QString format(const char* key, const QString& value)
{
    return CommonStringFormatters::FormatComposite(qtTrId(key), {value});
}

QString escapedWithBreaks(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

QToolButton* iconButton(VanrikFontIcon::Glyph glyph, const char* tipKey, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(VanrikFontIcon::CreateFontIcon(glyph, 16));
    button->setToolTip(qtTrId(tipKey));
    button->setAutoRaise(true);
    return button;
}

} // namespace

CommentControl::Services CommentControl::Services::FromApp()
{
    Services s;
    s.focus = AppServices::Get<IFocusService>();
    s.projectInfo = AppServices::Get<IProjectInfo>();
    s.comments = AppServices::Get<ICommentRepository>();
    s.logger = AppServices::Get<CategoryLogger<CommentControl>>();
    s.floors = AppServices::Get<IFloorRepository>();
    s.messages = AppServices::Get<IMessageBoxService>();
    s.launcher = AppServices::Get<IVanrikWebLauncher>();
    return s;
}

CommentControl::CommentControl(Services services, QWidget* parent) : QFrame(parent), m_s(std::move(services))
{
    if (!m_s.logger)
        m_s.logger = nullLogger();
    setObjectName(QStringLiteral("CommentControl"));
    build();
    if (m_s.projectInfo) {
        m_viewerChanges = m_s.projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty))
                refresh();
        });
    }
    refresh();
    refreshEditing();
}

CommentControl::~CommentControl()
{
    m_alive.reset();
}

void CommentControl::build()
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    m_ownerArea = new QWidget(this);
    m_ownerArea->setObjectName(QStringLiteral("CommentOwnerArea"));
    auto* owner = new QHBoxLayout(m_ownerArea);
    owner->setContentsMargins(0, 0, 0, 0);
    m_preview = new CommentISelectablePreview(m_ownerArea);
    m_title = new QLabel(m_ownerArea);
    m_title->setObjectName(QStringLiteral("CommentTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    owner->addWidget(m_preview);
    owner->addWidget(m_title, 1);
    layout->addWidget(m_ownerArea);

    auto* head = new QHBoxLayout();
    head->setSpacing(6);
    m_author = new QToolButton(this);
    m_author->setObjectName(QStringLiteral("CommentAuthor"));
    m_author->setAutoRaise(true);
    m_author->setCursor(Qt::PointingHandCursor);
    m_author->setStyleSheet(QStringLiteral("QToolButton { color: palette(link); padding: 0px; }"));
    connect(m_author, &QToolButton::clicked, this, [this] { fireAndForget(OpenMail()); });
    m_time = new RelativeDateTimeControl(this);
    m_time->setObjectName(QStringLiteral("CommentTime"));
    m_check = new QCheckBox(qtTrId("CommentControl_Resolved"), this);
    m_check->setObjectName(QStringLiteral("CommentResolved"));
    connect(m_check, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_comment && m_comment->IsChecked() != checked)
            m_comment->setIsChecked(checked);
    });
    head->addWidget(m_author);
    head->addWidget(m_time);
    head->addStretch(1);
    head->addWidget(m_check);
    layout->addLayout(head);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("CommentMessage"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::RichText);
    m_message->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_message->setOpenExternalLinks(false);
    connect(m_message, &QLabel::linkActivated, this, [this](const QString& link) {
        bool ok = false;
        const int index = link.mid(1).toInt(&ok);
        if (ok)
            fireAndForget(report(JumpToToken(index), "CommentControl_JumpFailed", QStringLiteral("jump to a position")));
    });
    layout->addWidget(m_message);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(2);
    m_jump = iconButton(VanrikFontIcon::CenterElement, "CommentControl_Jump", QStringLiteral("CommentJump"), this);
    connect(m_jump, &QToolButton::clicked, this,
            [this] { fireAndForget(report(JumpToOwner(), "CommentControl_JumpFailed", QStringLiteral("jump to the owner"))); });
    m_deletable = new QWidget(this);
    m_deletable->setObjectName(QStringLiteral("CommentDeletablePanel"));
    auto* deletable = new QHBoxLayout(m_deletable);
    deletable->setContentsMargins(0, 0, 0, 0);
    deletable->setSpacing(2);
    m_edit = iconButton(VanrikFontIcon::Edit, "CommentControl_Edit", QStringLiteral("CommentEdit"), m_deletable);
    connect(m_edit, &QToolButton::clicked, this, [this] { RequestEdit(); });
    m_delete = iconButton(VanrikFontIcon::Delete, "CommentControl_Delete", QStringLiteral("CommentDelete"), m_deletable);
    connect(m_delete, &QToolButton::clicked, this,
            [this] { fireAndForget(report(DeleteComment(), "CommentControl_DeleteFailed", QStringLiteral("delete"))); });
    deletable->addWidget(m_edit);
    deletable->addWidget(m_delete);
    actions->addStretch(1);
    actions->addWidget(m_jump);
    actions->addWidget(m_deletable);
    layout->addLayout(actions);

    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
}

void CommentControl::SetComment(CommentPtr value)
{
    if (value == m_comment)
        return;
    m_comment = std::move(value);
    m_commentChanges.disconnect();
    if (m_comment) {
        m_commentChanges = m_comment->PropertyChanged.connect([this](const QString&) { refresh(); });
    }
    rebuildMessage();
    refresh();
    refreshEditing();
}

void CommentControl::SetShowElementInfo(bool value)
{
    m_showElementInfo = value;
    refresh();
}

void CommentControl::SetShowJumpButton(bool value)
{
    m_showJumpButton = value;
    refresh();
}

void CommentControl::SetEditingCommentId(NText value)
{
    m_editingCommentId = std::move(value);
    refreshEditing();
}

bool CommentControl::IsBeingEdited() const
{
    return m_editingCommentId && m_comment && m_comment->Id() && *m_comment->Id() == *m_editingCommentId;
}

bool CommentControl::InternalShowJumpButton() const
{
    return m_showJumpButton && m_comment && m_comment->Type() != CommentType::General;
}

bool CommentControl::IsViewer() const
{
    return m_s.projectInfo && m_s.projectInfo->InViewerMode();
}

QString CommentControl::CommentTitle() const
{
    const std::shared_ptr<ISelectable> owner = m_comment ? m_comment->Target() : nullptr;
    const QString name = owner ? owner->Name() : QString();
    if (name.trimmed().isEmpty())
        return qtTrId("CommentControl_TitleProject");
    if (std::dynamic_pointer_cast<Zone>(owner))
        return format("CommentControl_TitleZone", name);
    return format("CommentControl_TitleElement", name);
}

void CommentControl::refresh()
{
    m_ownerArea->setVisible(m_showElementInfo);
    m_title->setText(CommentTitle());
    m_preview->SetSelectable(m_comment ? m_comment->Target() : nullptr);
    const NText mail = m_comment ? m_comment->UserMail() : std::nullopt;
    m_author->setText(mail.value_or(QString()));
    m_author->setVisible(mail && !mail->isEmpty());
    m_time->SetDateTime(m_comment ? std::optional<vanrik::DateTime>(m_comment->Created()) : std::nullopt);
    {
        const QSignalBlocker block(m_check);
        m_check->setChecked(m_comment && m_comment->IsChecked());
    }
    m_check->setEnabled(m_comment && !IsViewer());
    m_jump->setVisible(InternalShowJumpButton());
    m_deletable->setVisible(m_comment && m_comment->Deletable());
}

void CommentControl::refreshEditing()
{
    const bool edited = IsBeingEdited();
    m_opacity->setOpacity(CommentOpacity());
    m_edit->setEnabled(!edited);
    m_delete->setEnabled(!edited);
}

std::shared_ptr<Floor> CommentControl::floorOf(qint64 id) const
{
    if (!m_s.floors)
        return nullptr;
    for (const auto& floor : m_s.floors->AllFloors())
        if (floor && floor->Id() == id)
            return floor;
    return nullptr;
}

void CommentControl::rebuildMessage()
{
    m_pieces.clear();
    m_messageHtml.clear();
    if (m_comment) {
        m_pieces = CommentTokenText::Split(m_comment->Message(), m_comment->Tokens(),
                                           [this](qint64 id) { return floorOf(id); });
    }
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const auto& piece = m_pieces[i];
        if (!piece.Token) {
            m_messageHtml += escapedWithBreaks(piece.Text);
            continue;
        }
        // A floor deleted since shows the message's own text; its link still says the position is gone.
        QString text = piece.Text;
        if (piece.Floor) {
            const QString shortName = piece.Floor->ShortName();
            text = shortName.trimmed().isEmpty() ? qtTrId("CommentControl_PlanPosition")
                                                 : format("CommentControl_PlanPositionFloor", shortName);
        }
        m_messageHtml += QStringLiteral("<a href=\"#%1\">%2</a>").arg(i).arg(text.toHtmlEscaped());
    }
    m_message->setText(m_messageHtml);
}

QCoro::Task<void> CommentControl::JumpToToken(int pieceIndex)
{
    if (pieceIndex < 0 || std::size_t(pieceIndex) >= m_pieces.size() || !m_pieces[std::size_t(pieceIndex)].Token)
        co_return;
    const VanrikTextToken token = *m_pieces[std::size_t(pieceIndex)].Token;
    const std::weak_ptr<bool> alive = m_alive;
    const auto floor = floorOf(token.FloorId());
    if (!floor) {
        if (m_s.messages)
            co_await m_s.messages->Show(qtTrId("CommentControl_FloorDeleted"), qtTrId("CommentControl_InvalidPlanPosition"),
                                        {}, m_s.windowId);
        co_return;
    }
    if (!token.StorageCoordinate()) {
        if (m_s.messages)
            co_await m_s.messages->Show(QStringLiteral("Jumping to location on floor: %1 ").arg(token.FloorId()),
                                        QString(), {}, m_s.windowId);
        co_return;
    }
    const QVector2D storage = *token.StorageCoordinate();
    if (m_s.focus)
        m_s.focus->FocusOnLocation(PlanLocation(floor, floor->StorageToCanvasMatrix().Transform(storage), storage), true);
    if (!alive.expired())
        Q_EMIT JumpedToCommentLocation();
}

QCoro::Task<void> CommentControl::JumpToOwner()
{
    if (!m_comment || !m_comment->Target()) {
        m_s.logger->LogWarning(QStringLiteral("Comment or Comment Target is null"));
        co_return;
    }
    if (m_s.focus)
        co_await m_s.focus->FocusAndSelectElement(m_comment->Target());
}

QCoro::Task<void> CommentControl::DeleteComment()
{
    if (!m_comment || !m_s.comments)
        co_return;
    co_await m_s.comments->DeleteComment(m_comment);
}

QCoro::Task<void> CommentControl::OpenMail()
{
    if (!m_comment || !m_s.launcher)
        co_return;
    // Only the author's own mailto address; a malformed address gives an empty one and opens nothing.
    const QUrl uri = m_comment->MailToUri();
    if (uri.isEmpty())
        co_return;
    co_await m_s.launcher->OpenWebsiteStatic(uri);
}

void CommentControl::RequestEdit()
{
    if (m_comment)
        Q_EMIT EditRequested(m_comment);
}

QCoro::Task<void> CommentControl::report(QCoro::Task<void> action, const char* failureKey, QString what)
{
    const std::shared_ptr<ILogger> logger = m_s.logger;
    const std::shared_ptr<IMessageBoxService> messages = m_s.messages;
    const std::optional<qint64> window = m_s.windowId;
    const QString message = qtTrId(failureKey);
    std::exception_ptr failure;
    try {
        co_await std::move(action);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Comment action failed: {Action}"), {what}, &e);
        failure = std::current_exception();
    } catch (...) {
        logger->LogError(QStringLiteral("Comment action failed: {Action}"), {what});
        failure = std::current_exception();
    }
    if (failure && messages)
        co_await messages->Show(message, std::nullopt, {}, window);
}

} // namespace vanrik
