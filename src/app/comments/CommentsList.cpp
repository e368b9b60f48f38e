#include "app/comments/CommentsList.h"

#include "app/AppServices.h"
#include "app/comments/CommentControl.h"
#include "app/comments/CommentISelectablePreview.h"
#include "app/controls/InfoBar.h"
#include "app/services/CategoryLogger.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/service/IFocusService.h"
#include "data/service/ILoginService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/viewmodel/comments/CommentListVM.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"
#include "utility/NotImplementedError.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vanrik {

namespace {

const QChar kZeroWidthSpace(0x200B);

QPointer<CommentsList>& lastFocused()
{
    static QPointer<CommentsList> list;
    return list;
}

QString hrefOf(const Guid& id)
{
    return QLatin1Char('"') + id.toString() + QLatin1Char('"');
}

std::optional<Guid> idOfHref(const QString& href)
{
    QString text = href;
    if (text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')) && text.size() >= 2)
        text = text.mid(1, text.size() - 2);
    return Guid::tryParse(text);
}

} // namespace

CommentsList::Services CommentsList::Services::FromApp()
{
    Services s;
    s.viewModel = AppServices::Get<CommentListVM>();
    s.login = AppServices::Get<ILoginService>();
    s.logger = AppServices::Get<CategoryLogger<CommentsList>>();
    s.floors = AppServices::Get<IFloorRepository>();
    s.focus = AppServices::Get<IFocusService>();
    s.policies = AppServices::Get<IPolicySettingsService>();
    s.analytics = AppServices::Get<IVanrikAnalytics>();
    s.messages = AppServices::Get<IMessageBoxService>();
    s.delay = AppServices::Get<IDelay>();
    s.clock = AppServices::Get<IClock>();
    s.projectInfo = AppServices::Get<IProjectInfo>();
    s.comments = AppServices::Get<ICommentRepository>();
    s.launcher = AppServices::Get<IVanrikWebLauncher>();
    return s;
}

CommentsList::CommentsList(QWidget* parent) : CommentsList(Services::FromApp(), parent) {}

CommentsList::CommentsList(Services services, QWidget* parent) : QWidget(parent), m_s(std::move(services))
{
    setObjectName(QStringLiteral("CommentsList"));
    if (!m_s.logger)
        m_s.logger = nullLogger();
    if (!m_s.delay)
        m_s.delay = realDelay();
    if (!m_s.clock)
        m_s.clock = systemClock();
    build();
    bindViewModel();
    // The list takes the focus for the plan's menu as soon as anything inside it has it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            SetLastFocusedBox(this);
    });
    refreshTitle();
    refreshState();
    refreshEditing();
}

CommentsList::~CommentsList()
{
    m_waits->request_stop();
    m_alive.reset();
    if (m_loaded)
        onUnloaded();
    if (lastFocused() == this) {
        lastFocused() = nullptr;
        LastFocusedBoxChanged().emit();
    }
    // The controls go before the model they show.
    m_connections.clear();
}

void CommentsList::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    m_titleArea = new QWidget(this);
    m_titleArea->setObjectName(QStringLiteral("CommentsListTitleArea"));
    auto* title = new QHBoxLayout(m_titleArea);
    title->setContentsMargins(0, 0, 0, 0);
    m_preview = new CommentISelectablePreview(m_titleArea);
    m_title = new QLabel(m_titleArea);
    m_title->setObjectName(QStringLiteral("CommentsListTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    title->addWidget(m_preview);
    title->addWidget(m_title, 1);
    layout->addWidget(m_titleArea);

    auto* filter = new QHBoxLayout();
    filter->setSpacing(0);
    m_filterGroup = new QButtonGroup(this);
    m_filterGroup->setExclusive(true);
    m_filterOpen = new QPushButton(qtTrId("CommentsList_FilterOpen"), this);
    m_filterOpen->setObjectName(QStringLiteral("CommentsListFilterOpen"));
    m_filterAll = new QPushButton(qtTrId("CommentsList_FilterAll"), this);
    m_filterAll->setObjectName(QStringLiteral("CommentsListFilterAll"));
    for (QPushButton* b : {m_filterOpen, m_filterAll}) {
        b->setCheckable(true);
        b->setFlat(true);
        filter->addWidget(b);
    }
    m_filterGroup->addButton(m_filterOpen, 0);
    m_filterGroup->addButton(m_filterAll, 1);
    m_filterOpen->setChecked(true);
    connect(m_filterGroup, &QButtonGroup::idClicked, this, [this](int id) { SetFilterSelectedItem(id); });
    filter->addStretch(1);
    layout->addLayout(filter);

    m_jumpInfo = new InfoBar(this);
    m_jumpInfo->setObjectName(QStringLiteral("CommentsListJumpInfo"));
    m_jumpInfo->SetMessage(qtTrId("CommentsList_JumpedInfo"));
    m_jumpInfo->SetIsOpen(false);
    connect(m_jumpInfo, &InfoBar::Closed, this, [this] {
        if (m_s.viewModel)
            m_s.viewModel->SetShowJumpedToLocationInfo(false);
    });
    layout->addWidget(m_jumpInfo);

    m_empty = new QLabel(qtTrId("CommentsList_Empty"), this);
    m_empty->setObjectName(QStringLiteral("CommentsListEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    layout->addWidget(m_empty);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CommentsListScroll"));
    m_scroll->setAccessibleName(qtTrId("CommentsList_ListName"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsHost = new QWidget(m_scroll);
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_rowsHost);
    layout->addWidget(m_scroll, 1);

    m_inputArea = new QWidget(this);
    m_inputArea->setObjectName(QStringLiteral("CommentsListInputArea"));
    auto* input = new QVBoxLayout(m_inputArea);
    input->setContentsMargins(0, 0, 0, 0);
    m_input = new QTextEdit(m_inputArea);
    m_input->setObjectName(QStringLiteral("CommentsListInput"));
    m_input->setAcceptRichText(false);
    // Tab and Shift+Tab move on, as in every text box of the program; a comment has no use for tab characters.
    m_input->setTabChangesFocus(true);
    m_input->setPlaceholderText(qtTrId("CommentsList_InputPlaceholder"));
    m_input->setAccessibleName(qtTrId("CommentsList_InputPlaceholder"));
    m_input->setFixedHeight(m_input->fontMetrics().lineSpacing() * 4 + 12);
    m_input->installEventFilter(this);
    m_input->viewport()->installEventFilter(this);
    connect(m_input->document(), &QTextDocument::contentsChanged, this, [this] { onInputChanged(); });
    input->addWidget(m_input);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_cancel = new QPushButton(qtTrId("CommentsList_Cancel"), m_inputArea);
    m_cancel->setObjectName(QStringLiteral("CommentsListCancel"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelEdit(); });
    m_send = new QPushButton(m_inputArea);
    m_send->setObjectName(QStringLiteral("CommentsListSend"));
    m_send->setDefault(true);
    connect(m_send, &QPushButton::clicked, this, [this] { SendComment(); });
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    input->addLayout(buttons);
    layout->addWidget(m_inputArea);
}

void CommentsList::bindViewModel()
{
    if (!m_s.viewModel)
        return;
    CommentListVM& vm = *m_s.viewModel;
    m_connections.emplace_back(vm.PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(CommentListVM::FilterCommentsProperty)) {
            reload();
        } else if (name == QLatin1String(CommentListVM::ShowJumpedToLocationInfoProperty)) {
            m_jumpInfo->SetIsOpen(m_s.viewModel->ShowJumpedToLocationInfo());
        } else if (name == QLatin1String(CommentListVM::TargetProperty)) {
            refreshTitle();
        } else if (name == QLatin1String(CommentListVM::ShowTitleInfoProperty)) {
            refreshState();
        }
    }));
    m_connections.emplace_back(
        vm.Comments().CollectionChanged.connect([this](const CollectionChange<CommentPtr>& change) { onCommentsChanged(change); }));
    if (m_s.projectInfo) {
        m_connections.emplace_back(m_s.projectInfo->PropertyChanged.connect([this](const QString&) { refreshState(); }));
    }
}

// --- target ---

void CommentsList::clearTargets()
{
    m_element = nullptr;
    m_zone = nullptr;
    m_system = nullptr;
    m_flag = nullptr;
}

void CommentsList::SetElement(std::shared_ptr<PlanElement> value)
{
    clearTargets();
    m_element = value;
    setTarget(CommentType::Element, value, value ? value->PlanElementId().value_or(0) : 0);
}

void CommentsList::SetZone(std::shared_ptr<vanrik::Zone> value)
{
    clearTargets();
    m_zone = value;
    setTarget(CommentType::Zone, value, value ? value->Id().value_or(0) : 0);
}

void CommentsList::SetSystem(std::shared_ptr<VanrikSystem> value)
{
    clearTargets();
    m_system = value;
    setTarget(CommentType::System, value, value ? value->SystemId() : 0);
}

void CommentsList::SetFlag(std::shared_ptr<PlanFlag> value)
{
    clearTargets();
    m_flag = value;
    setTarget(CommentType::Flag, value, value ? value->PlanFlagId().value_or(0) : 0);
}

void CommentsList::setTarget(CommentType type, std::shared_ptr<ISelectable> target, qint64 id)
{
    m_targetType = type;
    m_targetId = id;
    m_targetChanges.disconnect();
    if (auto* observable = dynamic_cast<ObservableObject*>(target.get())) {
        // The title follows the target's name.
        m_targetChanges = observable->PropertyChanged.connect([this](const QString& name) {
            if (name.isEmpty() || name == QLatin1String("Name") || name == QLatin1String("FullName")
                || name == QLatin1String("Number"))
                refreshTitle();
        });
    }
    if (m_s.viewModel)
        m_s.viewModel->SetTarget(std::move(target));
    refreshTitle();
    reload();
}

void CommentsList::reload()
{
    if (!m_s.viewModel)
        return;
    run(m_s.viewModel->LoadComments(m_targetId, m_targetType, m_s.viewModel->FilterComments()),
        "CommentsList_LoadFailed", QStringLiteral("load"));
}

// --- properties ---

void CommentsList::SetScrollToCommentId(NText value)
{
    if (value == m_scrollToCommentId)
        return;
    m_scrollToCommentId = std::move(value);
    if (m_loaded && m_scrollToCommentId && !m_scrollToCommentId->isEmpty())
        ScrollToCommentById(*m_scrollToCommentId);
}

void CommentsList::SetIsJumpButtonVisible(bool value)
{
    m_isJumpButtonVisible = value;
    for (CommentControl* row : m_rows)
        row->SetShowJumpButton(value);
}

bool CommentsList::OverrideShowTitleBar() const
{
    return m_s.viewModel && m_s.viewModel->OverrideShowTitleBar();
}

void CommentsList::SetOverrideShowTitleBar(bool value)
{
    if (m_s.viewModel)
        m_s.viewModel->SetOverrideShowTitleBar(value);
    refreshState();
}

void CommentsList::SetFilterSelectedItem(int index)
{
    if (index == m_filterSelectedItem)
        return;
    if (index > 1)
        throw NotImplementedError(QStringLiteral("Filter item %1 is not implemented.").arg(index));
    m_filterSelectedItem = index;
    if (index >= 0) {
        if (QAbstractButton* button = m_filterGroup->button(index); button && !button->isChecked())
            button->setChecked(true);
    } else if (QAbstractButton* checked = m_filterGroup->checkedButton()) {
        m_filterGroup->setExclusive(false);
        checked->setChecked(false);
        m_filterGroup->setExclusive(true);
    }
    if (m_s.viewModel)
        m_s.viewModel->SetFilterComments(index == 0);
}

NText CommentsList::EditingCommentId() const
{
    return m_editingComment ? m_editingComment->Id() : std::nullopt;
}

QString CommentsList::ButtonText() const
{
    return IsEditing() ? qtTrId("CommentsList_ButtonUpdate") : qtTrId("CommentsList_ButtonComment");
}

// --- view state ---

void CommentsList::refreshTitle()
{
    const auto target = m_s.viewModel ? m_s.viewModel->Target() : nullptr;
    m_title->setText(m_s.viewModel && target ? m_s.viewModel->GetTitle(target->Name()) : QString());
    m_preview->SetSelectable(target);
}

void CommentsList::refreshState()
{
    const bool hasModel = m_s.viewModel != nullptr;
    m_titleArea->setVisible(hasModel && m_s.viewModel->ShowTitleInfo());
    m_empty->setVisible(!hasModel || m_s.viewModel->Comments().Count() == 0);
    m_inputArea->setVisible(hasModel && m_s.viewModel->CanCreateComment());
}

void CommentsList::refreshEditing()
{
    m_cancel->setVisible(IsEditing());
    m_send->setText(ButtonText());
    const NText id = EditingCommentId();
    for (CommentControl* row : m_rows)
        row->SetEditingCommentId(id);
}

// --- rows ---

void CommentsList::rebuildRows()
{
    while (!m_rows.empty())
        removeRow(int(m_rows.size()) - 1);
    if (!m_s.viewModel)
        return;
    const auto& comments = m_s.viewModel->Comments();
    for (int i = 0; i < comments.Count(); ++i)
        insertRow(i, comments.at(i));
}

void CommentsList::insertRow(int index, const CommentPtr& comment)
{
    CommentControl::Services s;
    s.focus = m_s.focus;
    s.projectInfo = m_s.projectInfo;
    s.comments = m_s.comments;
    s.logger = m_s.logger;
    s.floors = m_s.floors;
    s.messages = m_s.messages;
    s.launcher = m_s.launcher;
    s.windowId = m_s.windowId;
    auto* row = new CommentControl(std::move(s), m_rowsHost);
    row->SetShowElementInfo(m_targetId == CommentListVM::kAllComments);
    row->SetShowJumpButton(m_isJumpButtonVisible);
    row->SetEditingCommentId(EditingCommentId());
    row->SetComment(comment);
    connect(row, &CommentControl::EditRequested, this, [this](const CommentPtr& c) { CommentControl_EditRequested(c); });
    connect(row, &CommentControl::JumpedToCommentLocation, this, [this] {
        if (m_s.viewModel)
            m_s.viewModel->SetShowJumpedToLocationInfo(true);
    });
    index = std::clamp(index, 0, int(m_rows.size()));
    m_rows.insert(m_rows.begin() + index, row);
    m_rowsLayout->insertWidget(index, row);
}

void CommentsList::removeRow(int index)
{
    if (index < 0 || std::size_t(index) >= m_rows.size())
        return;
    CommentControl* row = m_rows[std::size_t(index)];
    m_rows.erase(m_rows.begin() + index);
    m_rowsLayout->removeWidget(row);
    row->hide();
    row->deleteLater();
}

void CommentsList::onCommentsChanged(const CollectionChange<CommentPtr>& change)
{
    switch (change.action) {
    case CollectionChangeAction::Add:
        for (std::size_t i = 0; i < change.newItems.size(); ++i)
            insertRow(change.newStartingIndex + int(i), change.newItems[i]);
        break;
    case CollectionChangeAction::Remove:
        for (std::size_t i = 0; i < change.oldItems.size(); ++i)
            removeRow(change.oldStartingIndex);
        break;
    default:
        rebuildRows();
        break;
    }
    refreshState();
    if (!m_following)
        return;
    if (change.action == CollectionChangeAction::Add) {
        for (const CommentPtr& c : change.newItems)
            if (c && c->Id())
                ScrollToCommentById(*c->Id());
    }
    if (change.action == CollectionChangeAction::Remove && m_editingComment && !m_deletingForEdit) {
        for (const CommentPtr& c : change.oldItems)
            if (c && c->Id() && c->Id() == m_editingComment->Id()) {
                CancelEdit();
                break;
            }
    }
}

void CommentsList::ScrollToCommentById(const QString& id)
{
    if (!m_scroll || !m_s.viewModel)
        return;
    const auto& comments = m_s.viewModel->Comments();
    int index = -1;
    for (int i = 0; i < comments.Count(); ++i) {
        if (comments.at(i)->Id() && *comments.at(i)->Id() == id) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        m_s.logger->LogWarning(QStringLiteral("CommentId in CommentsList not found, this is probably a bug."));
        return;
    }
    if (std::size_t(index) >= m_rows.size())
        return;
    CommentControl* row = m_rows[std::size_t(index)];
    // Rows added just now: lay them out and let the scroll area take the new height first.
    m_rowsLayout->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int centre = row->y() + row->height() / 2 - m_scroll->viewport()->height() / 2;
    bar->setValue(std::clamp(centre, bar->minimum(), bar->maximum()));
}

// --- load and unload ---

void CommentsList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_loaded)
        return;
    m_loaded = true;
    run(onLoaded(), "CommentsList_LoadFailed", QStringLiteral("load"));
}

void CommentsList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_loaded)
        return;
    onUnloaded();
}

QCoro::Task<void> CommentsList::onLoaded()
{
    const std::weak_ptr<bool> alive = m_alive;
    if (m_s.viewModel)
        co_await m_s.viewModel->LoadComments(m_targetId, m_targetType, m_s.viewModel->FilterComments());
    if (alive.expired() || !m_loaded)
        co_return;
    m_following = true;
    if (m_scrollToCommentId && !m_scrollToCommentId->isEmpty()) {
        if (m_targetId == CommentListVM::kAllComments) {
            const std::shared_ptr<IDelay> delay = m_s.delay;
            try {
                co_await delay->delay(std::chrono::milliseconds(kScrollWaitMs), m_waits->get_token());
            } catch (const OperationCanceledError&) {
                co_return;
            }
            if (alive.expired() || !m_loaded)
                co_return;
        }
        if (m_scrollToCommentId)
            ScrollToCommentById(*m_scrollToCommentId);
    }
    if (m_prepopulateLocation) {
        const PlanLocation location = *m_prepopulateLocation;
        m_prepopulateLocation.reset();
        AddToken(location, false, nullptr);
    }
    SetLastFocusedBox(this);
}

void CommentsList::onUnloaded()
{
    m_loaded = false;
    m_following = false;
    if (m_s.focus)
        m_s.focus->OnClearVisibleFocusRequested();
    if (lastFocused()) {
        lastFocused() = nullptr;
        LastFocusedBoxChanged().emit();
    }
}

// --- last focused list ---

CommentsList* CommentsList::LastFocusedBox()
{
    CommentsList* list = lastFocused();
    return list && list->m_loaded ? list : nullptr;
}

void CommentsList::SetLastFocusedBox(CommentsList* list)
{
    if (lastFocused() == list)
        return;
    lastFocused() = list;
    LastFocusedBoxChanged().emit();
}

NText CommentsList::GetLastFocusedBoxDescription()
{
    CommentsList* list = lastFocused();
    if (!list)
        return std::nullopt;
    if (list->m_zone)
        return list->m_zone->Name();
    if (list->m_element)
        return list->m_element->FullName();
    return std::nullopt;
}

Signal<>& CommentsList::LastFocusedBoxChanged()
{
    static Signal<> changed;
    return changed;
}

// --- sending and editing ---

void CommentsList::SendComment()
{
    run(SendCommentAsync(), "CommentsList_SendFailed", QStringLiteral("send"));
}

QCoro::Task<void> CommentsList::SendCommentAsync()
{
    if (!m_s.viewModel)
        co_return;
    const MessageInput read = GetMessageInput();
    if (!read.Ok)
        co_return;
    const CommentTokenText::MessageInput trimmed = CommentTokenText::Trimmed({read.Message, read.Tokens});
    // Nothing typed: nothing to send.
    if (trimmed.Message.isEmpty() && trimmed.Tokens.empty())
        co_return;
    auto comment = std::make_shared<Comment>(trimmed.Message, *m_s.clock);
    if (m_element) {
        if (!m_element->PlanElementId())
            co_return;
        comment->setElementId(*m_element->PlanElementId());
        comment->setType(CommentType::Element);
    } else {
        comment->setType(m_targetType);
        comment->setElementId(m_targetId);
    }
    comment->setUserMail(m_s.login ? m_s.login->LoginMail() : std::nullopt);
    comment->setDeletable(true);
    comment->setTokens(TokenList(trimmed.Tokens.begin(), trimmed.Tokens.end()));

    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<CommentListVM> vm = m_s.viewModel;
    if (const CommentPtr edited = m_editingComment) {
        comment->setType(edited->Type());
        comment->setElementId(edited->ElementId());
        m_deletingForEdit = true;
        try {
            co_await vm->DeleteComment(edited);
        } catch (...) {
            if (!alive.expired())
                m_deletingForEdit = false;
            throw;
        }
        if (alive.expired())
            co_return;
        m_deletingForEdit = false;
        m_editingComment = nullptr;
        refreshEditing();
    }
    co_await vm->AddComment(comment);
    if (alive.expired())
        co_return;
    clearInput();
}

void CommentsList::CommentControl_EditRequested(const CommentPtr& comment)
{
    if (!comment)
        return;
    m_editingComment = comment;
    rebuildInput(*comment);
    refreshEditing();
}

void CommentsList::CancelEdit()
{
    m_editingComment = nullptr;
    clearInput();
    refreshEditing();
}

// --- the input and its tokens ---

bool CommentsList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (key->modifiers() & Qt::ShiftModifier) {
                SendComment();
                return true;
            }
            // Enter alone is a plain line break, not the editor's soft one.
            m_input->textCursor().insertText(QStringLiteral("\n"));
            return true;
        }
    }
    if (watched == m_input->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QString href = m_input->anchorAt(mouse->position().toPoint());
            const std::optional<Guid> id = href.isEmpty() ? std::nullopt : idOfHref(href);
            const CommentTokenRegistry::Token* token = id ? m_tokens.Find(*id) : nullptr;
            if (token)
                run(FocusOnToken(token->Location, true), "CommentControl_JumpFailed", QStringLiteral("show a token"));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommentsList::onInputChanged()
{
    if (m_normalizing)
        return;
    const QString now = m_input->toPlainText();
    const std::vector<CommentTokenRegistry::Token> ended = m_tokens.Apply(m_inputText, now);
    m_inputText = now;
    if (m_insertingToken)
        return;
    // Text outside the tokens is plain, also where the editor carried a token's link format on (typing right
    // behind a token) or where a token ended.
    std::vector<std::pair<int, int>> stray;
    for (QTextBlock block = m_input->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor())
                continue;
            const std::optional<Guid> id = idOfHref(fragment.charFormat().anchorHref());
            const CommentTokenRegistry::Token* token = id ? m_tokens.Find(*id) : nullptr;
            const int start = fragment.position();
            const int end = start + fragment.length();
            if (!token || start < token->Start || token->End < end)
                stray.emplace_back(start, end);
        }
    }
    // Changed after the walk: a format change merges and splits the fragments being walked.
    m_normalizing = true;
    for (const auto& [start, end] : stray) {
        QTextCursor cursor(m_input->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(QTextCharFormat());
    }
    m_normalizing = false;
    if (!ended.empty())
        tokensRemoved();
}

void CommentsList::tokensRemoved()
{
    if (m_s.focus)
        m_s.focus->OnClearVisibleFocusRequested();
}

void CommentsList::clearInput()
{
    m_insertingToken = true;
    m_input->clear();
    m_insertingToken = false;
    m_inputText = m_input->toPlainText();
    m_tokens.Clear();
    m_input->setCurrentCharFormat(QTextCharFormat());
    tokensRemoved();
}

void CommentsList::AddToken(const PlanLocation& location, bool zoom, const std::shared_ptr<Floor>& floor)
{
    if (!m_input || !m_input->document() || !m_s.viewModel)
        return;
    const Guid id = Guid::newGuid();
    const QString name = m_s.viewModel->GetTokenName(floor);
    const QString display = QStringLiteral("(") + name + QStringLiteral(")");
    const QString text = kZeroWidthSpace + display + kZeroWidthSpace;

    QTextCursor cursor = m_input->textCursor();
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(hrefOf(id));
    link.setForeground(palette().color(QPalette::Link));
    link.setFontUnderline(true);
    // The selection is replaced first (it may end tokens); the token's own insertion is not a user's edit.
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    const int start = cursor.position();
    m_insertingToken = true;
    cursor.insertText(text, link);
    m_insertingToken = false;
    m_tokens.Add({id, display, location, start, start + int(text.size())});
    cursor.setCharFormat(QTextCharFormat());
    m_input->setTextCursor(cursor);

    run(FocusOnToken(location, zoom), "CommentControl_JumpFailed", QStringLiteral("show a token"));

    m_input->setFocus(Qt::OtherFocusReason);
    cursor.movePosition(QTextCursor::End);
    m_input->setTextCursor(cursor);
    m_input->setCurrentCharFormat(QTextCharFormat());
    if (!floor)
        trackEvent(QStringLiteral("CommentFieldTokenAdded"));
}

CommentsList::MessageInput CommentsList::GetMessageInput() const
{
    if (!m_input || !m_input->document())
        return {};
    const CommentTokenText::MessageInput read =
        CommentTokenText::GetMessageInput(m_input->toPlainText(), m_tokens.InputTokens());
    return {true, read.Message, read.Tokens};
}

void CommentsList::rebuildInput(const Comment& comment)
{
    clearInput();
    const auto pieces = CommentTokenText::Split(comment.Message(), comment.Tokens(),
                                                [this](qint64 id) { return floorOf(id); });
    for (const auto& piece : pieces) {
        if (piece.Token && piece.Token->StorageCoordinate() && piece.Floor) {
            const QVector2D storage = *piece.Token->StorageCoordinate();
            AddToken(PlanLocation(piece.Floor, piece.Floor->StorageToCanvasMatrix().Transform(storage), storage), false,
                     piece.Floor);
            continue;
        }
        QTextCursor cursor = m_input->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(piece.Text, QTextCharFormat());
        m_input->setTextCursor(cursor);
    }
}

QCoro::Task<void> CommentsList::FocusOnToken(PlanLocation location, bool zoom)
{
    const std::shared_ptr<Floor> floor = floorOf(location.FloorId());
    if (floor) {
        if (m_s.focus) {
            const QVector2D screen = location.ScreenCoordinate();
            m_s.focus->FocusOnLocation(PlanLocation(floor, screen, floor->ScreenToStorage(screen)), zoom);
        }
        co_return;
    }
    if (m_s.messages)
        co_await m_s.messages->Show(qtTrId("CommentControl_FloorDeleted"), qtTrId("CommentControl_InvalidPlanPosition"), {},
                                    m_s.windowId);
}

std::shared_ptr<Floor> CommentsList::floorOf(std::optional<qint64> id) const
{
    if (!m_s.floors || !id)
        return nullptr;
    for (const auto& floor : m_s.floors->AllFloors())
        if (floor && floor->Id() == id)
            return floor;
    return nullptr;
}

void CommentsList::trackEvent(const QString& name) const
{
    if (m_s.analytics && (!m_s.policies || m_s.policies->IsTelemetryEnabled()))
        m_s.analytics->TrackEvent(name);
}

void CommentsList::run(QCoro::Task<void> action, const char* failureKey, QString what)
{
    fireAndForget([](QCoro::Task<void> action, std::shared_ptr<ILogger> logger, std::shared_ptr<IMessageBoxService> messages,
                     std::optional<qint64> window, QString message, QString what) -> QCoro::Task<void> {
        bool failed = false;
        try {
            co_await std::move(action);
        } catch (const std::exception& e) {
            logger->LogError(QStringLiteral("Comments list action failed: {Action}"), {what}, &e);
            failed = true;
        } catch (...) {
            logger->LogError(QStringLiteral("Comments list action failed: {Action}"), {what});
            failed = true;
        }
        if (failed && messages)
            co_await messages->Show(message, std::nullopt, {}, window);
    }(std::move(action), m_s.logger, m_s.messages, m_s.windowId, qtTrId(failureKey), std::move(what)));
}

} // namespace vanrik
