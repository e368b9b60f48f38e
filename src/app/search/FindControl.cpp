#include "app/search/FindControl.h"

#include "app/AppServices.h"
#include "app/search/HighlightTextBlock.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/ScannerButton.h"
#include "app/controls/TextFieldButtons.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/ZonePreview.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/services/CategoryLogger.h"
#include "data/model/Comment.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IdentificationCodeDisplay.h"
#include "data/viewmodel/search/FindControlVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

namespace vanrik {

namespace {

FindControl::Services resolve()
{
    FindControl::Services s;
    s.messageBox = AppServices::Get<IMessageBoxService>();
    s.viewModel = AppServices::Get<FindControlVM>();
    s.visualModel = AppServices::Get<VisualModel>();
    s.focus = AppServices::Get<IFocusService>();
    s.elements = AppServices::Get<IElementRepository>();
    s.logger = AppServices::Get<CategoryLogger<FindControl>>();
    return s;
}

QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

} // namespace

FindControl::FindControl(QWidget* parent) : FindControl(resolve(), parent) {}

FindControl::FindControl(Services services, QWidget* parent) : QWidget(parent), m_s(std::move(services))
{
    setObjectName(QStringLiteral("FindControl"));
    build();
    listen();
    refreshWarming();
}

FindControl::~FindControl()
{
    Unload();
    // The list lies in the window, over the page: it goes with the control.
    delete m_list.data();
}

void FindControl::build()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("FindBox"));
    m_box->setPlaceholderText(qtTrId("FindControl_Placeholder"));
    m_box->setAccessibleName(qtTrId("FindControl_Placeholder"));
    m_box->setClearButtonEnabled(true);
    // The clear button and the search mark are buttons to a reader: they say what they are.
    TextFieldButtons::NameClearButton(m_box);
    m_box->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Search), QLineEdit::LeadingPosition)
        ->setText(qtTrId("FindControl_Placeholder"));
    m_box->installEventFilter(this);
    layout->addWidget(m_box, 1);

    auto* ring = new ProgressRing(this);
    ring->setObjectName(QStringLiteral("FindWarmingIndicator"));
    ring->SetIsIndeterminate(true);
    ring->SetIsActive(true);
    ring->setFixedSize(20, 20);
    ring->setToolTip(qtTrId("FindControl_WarmingUp"));
    m_warming = ring;
    layout->addWidget(m_warming);

    m_scanner = new ScannerButton(this);
    m_scanner->setObjectName(QStringLiteral("FindScanner"));
    layout->addWidget(m_scanner);

    m_list = new QListWidget();
    m_list->setObjectName(QStringLiteral("FindSuggestions"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_list->hide();

    // Typing only: text set by the program (a scan) changes the term itself.
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_s.viewModel)
            m_s.viewModel->SetSearchTerm(text);
    });
    connect(m_box, &QLineEdit::returnPressed, this, [this] {
        const auto chosen = m_list && IsSuggestionListOpen() && m_list->currentRow() >= 0 ? resultAt(m_list->currentRow())
                                                                                        : nullptr;
        if (chosen)
            CloseSuggestionList();
        run(Submit(chosen));
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const auto chosen = resultAt(m_list->row(item));
        CloseSuggestionList();
        if (chosen)
            run(Submit(chosen));
    });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ensureRowWidgets(); });
    connect(m_scanner, &ScannerButton::ScanCompleted, this,
            [this](ScannerButton*, const ScanCompletedEventArgs& args) { run(Scan(args.Code)); });
}

void FindControl::listen()
{
    std::weak_ptr<bool> alive = m_alive;
    if (m_s.viewModel) {
        m_connections.push_back(m_s.viewModel->SearchResults().CollectionChanged.connect(
            [this](const CollectionChange<std::shared_ptr<SearchResult>>&) { resultsChanged(); }));
        m_connections.push_back(m_s.viewModel->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(FindControlVM::IsSemanticSearchWarmingUpProperty))
                refreshWarming();
        }));
    }
    if (m_s.visualModel) {
        m_connections.push_back(m_s.visualModel->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String(VisualModel::ShowFindbarProperty) || !m_s.visualModel->ShowFindbar())
                return;
            m_box->setFocus(Qt::ShortcutFocusReason);
            m_box->selectAll();
            m_s.visualModel->SetShowFindbar(false);
        }));
    }
}

void FindControl::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_connections.clear();
    m_alive.reset();
}

bool FindControl::IsSuggestionListOpen() const
{
    return m_list && m_list->isVisible();
}

void FindControl::refreshWarming()
{
    m_warming->setVisible(m_s.viewModel && m_s.viewModel->IsSemanticSearchWarmingUp());
}

std::shared_ptr<SearchResult> FindControl::resultAt(int row) const
{
    if (!m_s.viewModel || row < 0 || row >= m_s.viewModel->SearchResults().Count())
        return nullptr;
    return m_s.viewModel->SearchResults()[row];
}

void FindControl::resultsChanged()
{
    // A search clears the list and adds its hits one by one: the rows are made once, after the last change.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (!alive.lock())
            return;
        m_rebuildQueued = false;
        rebuildList();
    });
}

void FindControl::rebuildList()
{
    m_list->clear();
    const auto& results = m_s.viewModel->SearchResults();
    for (int i = 0; i < results.Count(); ++i) {
        auto* item = new QListWidgetItem(m_list);
        item->setSizeHint(QSize(0, kRowHeight));
        // The row's text for screen readers and keyboard search; the row widget shows it.
        const auto* comment = dynamic_cast<const Comment*>(results[i]->Result().get());
        item->setData(Qt::AccessibleTextRole, comment ? comment->Message() : results[i]->Result()->Name());
    }
    if (results.Count() == 0 || m_box->text().isEmpty()) {
        CloseSuggestionList();
        return;
    }
    // The window's focus widget, not the application's: the list follows typing also while the window is inactive.
    if (window()->focusWidget() == m_box || IsSuggestionListOpen())
        OpenSuggestionList();
}

void FindControl::ensureRowWidgets()
{
    if (!m_list || !m_list->isVisible() || m_list->count() == 0)
        return;
    // Row widgets are made for the rows in view only: a term of blanks lists the whole project.
    const int first = std::max(0, m_list->verticalScrollBar()->value() / kRowHeight - 1);
    const int last = std::min(m_list->count() - 1, first + m_list->viewport()->height() / kRowHeight + 2);
    for (int row = first; row <= last; ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (m_list->itemWidget(item))
            continue;
        if (const auto result = resultAt(row))
            m_list->setItemWidget(item, makeRow(*result));
    }
}

QWidget* FindControl::makeRow(const SearchResult& result) const
{
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("FindResultRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(8);
    const ISelectable* item = result.Result().get();
    if (const auto* element = dynamic_cast<const PlanElement*>(item)) {
        auto* icon = new QLabel(row);
        icon->setObjectName(QStringLiteral("RowIcon"));
        icon->setFixedSize(24, 24);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(PlanElementIconConverter::TypePixmap(element->ElementType(), 24));
        layout->addWidget(icon);
        layout->addWidget(label(element->Name(), row), 1);
    } else if (const auto* system = dynamic_cast<const VanrikSystem*>(item)) {
        layout->addWidget(label(system->Name(), row), 1);
        auto* count = label(QString::number(system->Elements().Count()), row);
        count->setObjectName(QStringLiteral("RowCount"));
        layout->addWidget(count);
    } else if (dynamic_cast<const Zone*>(item)) {
        auto zone = std::dynamic_pointer_cast<Zone>(result.Result());
        auto* preview = new ZonePreview(row);
        preview->SetZone(zone);
        layout->addWidget(preview);
        layout->addWidget(label(zone->Name(), row), 1);
    } else if (const auto* floor = dynamic_cast<const Floor*>(item)) {
        auto* symbol = label(floor->Name(), row);
        symbol->setObjectName(QStringLiteral("RowSymbol"));
        symbol->setFixedWidth(40);
        symbol->setAlignment(Qt::AlignCenter);
        symbol->setFrameShape(QFrame::Box);
        layout->addWidget(symbol);
        layout->addWidget(label(floor->Name(), row), 1);
    } else if (const auto* comment = dynamic_cast<const Comment*>(item)) {
        auto* text = new HighlightTextBlock(row);
        text->setWordWrap(false);
        text->SetText(comment->Message());
        text->SetSearchTerm(result.SearchTerm());
        layout->addWidget(text, 1);
        auto* target = label(result.CommentTargetName(), row);
        target->setObjectName(QStringLiteral("RowTarget"));
        target->setEnabled(false);
        layout->addWidget(target);
    } else {
        layout->addWidget(label(item->Name(), row), 1);
    }
    if (result.IsSemanticResult()) {
        auto* score = label(result.SimilarityScoreDisplay(), row);
        score->setObjectName(QStringLiteral("RowScore"));
        layout->addWidget(score);
        if (!dynamic_cast<const Comment*>(item)) {
            auto* marker = new QLabel(row);
            marker->setObjectName(QStringLiteral("RowSemanticMarker"));
            marker->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::SemanticSearchResult).pixmap(16, 16));
            marker->setToolTip(qtTrId("FindControl_SemanticHit"));
            layout->addWidget(marker);
        }
    }
    return row;
}

void FindControl::placeList()
{
    QWidget* host = window();
    if (m_list->parentWidget() != host)
        m_list->setParent(host);
    const QPoint at = m_box->mapTo(host, QPoint(0, m_box->height() + 2));
    const int width = std::max(m_box->width(), kMinListWidth);
    const int height = std::min(kMaxListHeight, m_list->count() * kRowHeight + 2 * m_list->frameWidth());
    m_list->setGeometry(at.x(), at.y(), std::min(width, host->width() - at.x()), height);
}

void FindControl::OpenSuggestionList()
{
    if (!m_list || m_list->count() == 0)
        return;
    placeList();
    m_list->raise();
    m_list->show();
    ensureRowWidgets();
}

void FindControl::CloseSuggestionList()
{
    if (m_list)
        m_list->hide();
}

bool FindControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::FocusIn) {
            if (!m_box->text().isEmpty() && m_s.viewModel && m_s.viewModel->SearchResults().Count() > 0)
                OpenSuggestionList();
        } else if (event->type() == QEvent::KeyPress && IsSuggestionListOpen()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int count = m_list->count();
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
                int row = m_list->currentRow();
                row = key->key() == Qt::Key_Down ? std::min(count - 1, row + 1) : std::max(-1, row - 1);
                m_list->setCurrentRow(row);
                if (row >= 0)
                    m_list->scrollToItem(m_list->item(row));
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CloseSuggestionList();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindControl::run(QCoro::Task<void>&& task)
{
    fireAndForget(guarded(std::move(task)));
}

QCoro::Task<void> FindControl::guarded(QCoro::Task<void> task)
{
    auto logger = m_s.logger;
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        // Logged here with the control's category, then reported like every failure of a task nobody awaits.
        if (logger)
            logger->LogError(QStringLiteral("Find bar action failed."), {}, &e);
        throw;
    }
}

QCoro::Task<void> FindControl::Submit(std::shared_ptr<SearchResult> chosen)
{
    auto vm = m_s.viewModel;
    auto focus = m_s.focus;
    auto messages = m_s.messageBox;
    if (!vm)
        co_return;
    if (chosen) {
        if (focus)
            co_await focus->FocusAndSelectElement(chosen->Result());
        co_await vm->TrackAiSearchFeedbackAsync(chosen);
        co_return;
    }
    const auto& results = vm->SearchResults();
    if (results.Count() == 1) {
        if (focus)
            co_await focus->FocusAndSelectElement(results[0]->Result());
    } else if (results.Count() > 1) {
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, this, [this, alive] {
            if (alive.lock())
                OpenSuggestionList();
        });
    } else if (messages) {
        co_await messages->Show(qtTrId("FindControl_NoResult"), qtTrId("FindControl_NoResult_Title"));
    }
}

QCoro::Task<void> FindControl::Scan(NText text)
{
    if (isNullOrWhiteSpace(text))
        co_return;
    const QString code = text->trimmed();
    auto vm = m_s.viewModel;
    auto elements = m_s.elements;
    auto focus = m_s.focus;
    auto messages = m_s.messageBox;
    // Only a plain code is shown; the element is looked up by the code as read.
    const QString shown = IdentificationCodeDisplay::GetDisplayable(code).value_or(QString());
    m_box->setText(shown);
    if (vm)
        vm->SetSearchTerm(shown);
    const auto element = elements ? elements->GetElementByIdentificationCode(code) : nullptr;
    if (element) {
        if (focus)
            co_await focus->FocusAndSelectElement(element);
    } else if (messages) {
        co_await messages->Show(qtTrId("FindControl_ScannerNoResult"), qtTrId("FindControl_ScannerNoResult_Title"));
    }
}

} // namespace vanrik
