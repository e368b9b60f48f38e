#include "app/checker/ErrorCheckingList.h"

#include "app/controls/CollectionListModel.h"
#include "app/checker/SingleWarningDelegate.h"
#include "data/checker/IProjectError.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vanrik {

namespace {

// Rows the list shows before it scrolls.
constexpr int kVisibleRows = 8;

std::shared_ptr<IProjectError> findingInRow(const CollectionListModel& model, int row)
{
    if (row < 0 || row >= model.rowCount())
        return nullptr;
    const QVariant& item = model.At(row);
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<IProjectError>>())
        return item.value<std::shared_ptr<IProjectError>>();
    return nullptr;
}

} // namespace

ErrorCheckingList::ErrorCheckingList(std::shared_ptr<ErrorCheckingListVM> viewModel, QWidget* parent)
    : QWidget(parent), m_vm(std::move(viewModel))
{
    setObjectName(QStringLiteral("ErrorCheckingList"));
    if (!m_vm)
        throw ArgumentNullError(QStringLiteral("viewModel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_zenToggle = new QCheckBox(qtTrId("ErrorCheckingList_ZenMode"), this);
    m_zenToggle->setVisible(false);
    layout->addWidget(m_zenToggle);
    connect(m_zenToggle, &QCheckBox::toggled, this, [this](bool on) { m_vm->SetZenMode(on); });

    m_compact = new QWidget(this);
    auto* compactLayout = new QVBoxLayout(m_compact);
    compactLayout->setContentsMargins(4, 2, 4, 2);
    m_compactText = new QLabel(m_compact);
    m_compactText->setWordWrap(true);
    compactLayout->addWidget(m_compactText);
    layout->addWidget(m_compact);

    m_listArea = new QWidget(this);
    auto* listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_empty = new QLabel(m_listArea);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(4, 4, 4, 4);
    listLayout->addWidget(m_empty);
    m_list = new QListView(m_listArea);
    m_list->setObjectName(QStringLiteral("ErrorCheckingListView"));
    m_list->setAccessibleName(qtTrId("ErrorCheckingList_ListName"));
    // No selection of its own: the cards show the plan's selection. The current row is what the keys act on.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    listLayout->addWidget(m_list, 1);
    layout->addWidget(m_listArea, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("SingleWarningMenu"));

    m_model = new CollectionListModel([](const QVariant& item) {
        if (item.metaType() != QMetaType::fromType<std::shared_ptr<IProjectError>>())
            return QString();
        const auto finding = item.value<std::shared_ptr<IProjectError>>();
        return finding ? finding->ErrorMessage() : QString();
    }, this);
    m_delegate = new SingleWarningDelegate(this);
    m_list->setItemDelegate(m_delegate);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        watch(first, last);
        refreshState();
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { unwatch(first, last); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { refreshState(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        watchAll();
        refreshState();
    });
    m_model->Follow(m_vm->BindableProjectErrors());
    m_list->setModel(m_model);
    watchAll();

    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(m_delegate, &SingleWarningDelegate::MenuRequested, this,
            [this](const QModelIndex& index, const QPoint& at) { OpenMenu(index.row(), at); });

    m_connections.emplace_back(m_vm->FindingsChanged.connect([this] { refreshState(); }));
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(IErrorCheckingListVM::ZenModeProperty)
            || name == QLatin1String(ErrorCheckingListVM::EmptyTextProperty))
            refreshState();
    }));
    m_connections.emplace_back(m_vm->ScrollToTop.connect([this] { m_list->verticalScrollBar()->setValue(0); }));
    refreshState();
}

ErrorCheckingList::~ErrorCheckingList()
{
    m_connections.clear();
    m_watched.clear();
    m_model->Stop();
    // The list's model goes with the list: its view state is saved, its subscriptions end.
    m_vm->Dispose();
}

void ErrorCheckingList::SetElement(std::shared_ptr<ISelectable> element)
{
    m_vm->SetElementFilter(std::move(element));
}

void ErrorCheckingList::SetShowZenModeToggle(bool value)
{
    m_showZenModeToggle = value;
    m_zenToggle->setVisible(value);
}

void ErrorCheckingList::SetGrowsWithRows(bool value)
{
    m_growsWithRows = value;
    m_list->setVerticalScrollBarPolicy(value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    refreshState();
}

std::optional<SingleWarning> ErrorCheckingList::WarningAt(int row) const
{
    auto finding = findingInRow(*m_model, row);
    if (!finding)
        return std::nullopt;
    return SingleWarning(m_vm, std::move(finding));
}

void ErrorCheckingList::watch(int first, int last)
{
    for (int row = std::max(0, first); row <= last && row < m_model->rowCount(); ++row) {
        const auto finding = findingInRow(*m_model, row);
        if (!finding)
            continue;
        const IProjectError* key = finding.get();
        Watched& watched = m_watched[key];
        watched.selected = finding->IsElementSelected();
        // The finding is kept alive by the model's row; the listener ends before the row goes. A finding announces
        // its selected state at every change of the selection; only a card whose look changes is repainted.
        watched.connection = finding->PropertyChanged.connect([this, key](const QString& name) {
            if (name == QLatin1String(IProjectError::IsElementSelectedProperty)) {
                const auto it = m_watched.find(key);
                if (it == m_watched.end() || it->second.selected == key->IsElementSelected())
                    return;
                it->second.selected = key->IsElementSelected();
                repaintFinding(key);
            } else if (name == QLatin1String(IProjectError::NameProperty)
                       || name == QLatin1String(IProjectError::FullNameProperty)) {
                repaintFinding(key);
            }
        });
    }
}

void ErrorCheckingList::watchAll()
{
    m_watched.clear();
    watch(0, m_model->rowCount() - 1);
}

void ErrorCheckingList::unwatch(int first, int last)
{
    for (int row = std::max(0, first); row <= last && row < m_model->rowCount(); ++row)
        if (const auto finding = findingInRow(*m_model, row))
            m_watched.erase(finding.get());
}

void ErrorCheckingList::repaintFinding(const IProjectError* finding)
{
    const QModelIndex index = m_model->Find([finding](const QVariant& item) {
        return item.metaType() == QMetaType::fromType<std::shared_ptr<IProjectError>>()
               && item.value<std::shared_ptr<IProjectError>>().get() == finding;
    });
    if (index.isValid())
        m_model->RefreshRow(index.row());
}

void ErrorCheckingList::ActivateRow(int row)
{
    const auto finding = findingInRow(*m_model, row);
    if (!finding)
        return;
    const auto vm = m_vm;
    fireAndForget([](std::shared_ptr<ErrorCheckingListVM> vm, std::shared_ptr<IProjectError> finding) -> QCoro::Task<void> {
        try {
            auto jump = vm->SelectElement(std::move(finding));
            co_await std::move(jump);
        } catch (...) {
            qWarning("ErrorCheckingList: jumping to a finding failed");
            reportUnhandledFailure(std::current_exception());
        }
    }(vm, finding));
}

SingleWarning::MenuActions ErrorCheckingList::MenuFor(int row)
{
    const auto warning = WarningAt(row);
    if (!warning) {
        m_menu->clear();
        return SingleWarning::MenuActions{m_menu};
    }
    // Filled at every opening: the project's switches (read-only, Quillet mode) may have changed since.
    return warning->FillMenu(*m_menu);
}

void ErrorCheckingList::OpenMenu(int row, const QPoint& globalPosition)
{
    if (!WarningAt(row))
        return;
    MenuFor(row);
    m_menu->popup(globalPosition);
}

bool ErrorCheckingList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_list->currentIndex();
        const bool menuKey = key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)
                             || key->key() == Qt::Key_Space;
        if (current.isValid() && menuKey) {
            const auto layout = SingleWarningDelegate::LayoutOf(m_list->visualRect(current), m_list->font());
            OpenMenu(current.row(), m_list->viewport()->mapToGlobal(layout.MenuButton.bottomLeft()));
            return true;
        }
        if (current.isValid() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ActivateRow(current.row());
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const QModelIndex index = m_list->indexAt(menu->pos());
        if (index.isValid()) {
            m_list->setCurrentIndex(index);
            OpenMenu(index.row(), menu->globalPos());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ErrorCheckingList::refreshState()
{
    const bool zen = m_vm->ZenMode();
    const int count = m_vm->BindableProjectErrorsCount();
    if (m_zenToggle->isChecked() != zen) {
        const QSignalBlocker block(m_zenToggle);
        m_zenToggle->setChecked(zen);
    }
    m_compact->setVisible(zen);
    m_listArea->setVisible(!zen);
    m_empty->setText(m_vm->EmptyText());
    m_compactText->setText(count == 0 ? m_vm->EmptyText() : qtTrId("ErrorCheckingList_ZenSummary"));
    m_empty->setVisible(count == 0);
    m_list->setVisible(count > 0);
    // Up to a few rows at once; longer lists scroll, unless the page around them does.
    const int rowHeight = SingleWarningDelegate::RowHeight(m_list->font());
    const int rows = std::max(1, m_growsWithRows ? std::min(count, (QWIDGETSIZE_MAX - 2) / rowHeight) : std::min(count, kVisibleRows));
    m_list->setFixedHeight(rows * rowHeight + 2);
}

} // namespace vanrik
