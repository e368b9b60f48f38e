#include "app/controls/ErrorCheckingList.h"

#include "app/controls/CollectionListModel.h"
#include "app/controls/SingleWarning.h"
#include "data/checker/IProjectError.h"
#include "data/viewmodel/ErrorCheckingListVM.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kRowHeight = 96;
// Rows the list shows before it scrolls.
constexpr int kVisibleRows = 8;

std::shared_ptr<IProjectError> findingOf(const QVariant& item)
{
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
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->installEventFilter(this);
    listLayout->addWidget(m_list, 1);
    layout->addWidget(m_listArea, 1);

    m_model = new CollectionListModel([](const QVariant& item) {
        const auto finding = findingOf(item);
        return finding ? finding->ErrorMessage() : QString();
    }, this);
    m_model->SetRowHeight(kRowHeight);
    m_model->Follow(m_vm->BindableProjectErrors());
    m_list->setModel(m_model);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) { createRows(first, last); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { createRows(0, m_model->rowCount() - 1); });
    connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { createRows(0, m_model->rowCount() - 1); });
    createRows(0, m_model->rowCount() - 1);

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

SingleWarning* ErrorCheckingList::WarningAt(int row) const
{
    return qobject_cast<SingleWarning*>(m_list->indexWidget(m_model->index(row)));
}

void ErrorCheckingList::createRows(int first, int last)
{
    for (int row = std::max(0, first); row <= last && row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        const auto finding = findingOf(m_model->At(row));
        auto* existing = qobject_cast<SingleWarning*>(m_list->indexWidget(index));
        if (existing && existing->ProjectError() == finding)
            continue;
        auto* warning = new SingleWarning(m_list->viewport());
        warning->SetViewModel(m_vm);
        warning->SetProjectError(finding);
        // Double clicks on the row's parts reach the list.
        warning->installEventFilter(this);
        for (QWidget* child : warning->findChildren<QWidget*>())
            child->installEventFilter(this);
        m_list->setIndexWidget(index, warning);
    }
    refreshState();
}

void ErrorCheckingList::ActivateRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const auto finding = findingOf(m_model->At(row));
    if (!finding)
        return;
    const auto vm = m_vm;
    fireAndForget([](std::shared_ptr<ErrorCheckingListVM> vm, std::shared_ptr<IProjectError> finding) -> QCoro::Task<void> {
        try {
            co_await vm->SelectElement(std::move(finding));
        } catch (...) {
            qWarning("ErrorCheckingList: jumping to a finding failed");
            reportUnhandledFailure(std::current_exception());
        }
    }(vm, finding));
}

bool ErrorCheckingList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The row under the double click: its warning, or the list's own row there.
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* warning = qobject_cast<SingleWarning*>(w)) {
                for (int row = 0; row < m_model->rowCount(); ++row)
                    if (WarningAt(row) == warning) {
                        ActivateRow(row);
                        return true;
                    }
                return false;
            }
            if (w == m_list->viewport()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
                if (index.isValid())
                    ActivateRow(index.row());
                return index.isValid();
            }
        }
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
    // Up to a few rows at once; longer lists scroll.
    m_list->setFixedHeight(std::max(1, std::min(count, kVisibleRows)) * kRowHeight + 2);
}

} // namespace vanrik
