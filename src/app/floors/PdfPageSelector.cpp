#include "app/floors/PdfPageSelector.h"

#include "app/AppServices.h"
#include "app/floors/FloorSizeComparator.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Floor.h"
#include "data/model/PictureDecoder.h"
#include "data/service/IPDFImportService.h"
#include "data/viewmodel/floors/PdfPageSelectorViewModel.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QPixmap pixmapOf(const VanrikImagePtr& image)
{
    if (!image || image->RawData().isEmpty())
        return QPixmap();
    return QPixmap::fromImage(PictureDecoder::DecodeShown(image->RawData()));
}

QToolButton* pageToolButton(QWidget* parent, const QString& name, VanrikFontIcon::Glyph glyph, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(VanrikFontIcon::CreateFontIcon(glyph, 20));
    button->setToolTip(tip);
    return button;
}

} // namespace

PdfPageSelector::PdfPageSelector(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("PdfPageSelector"));
    m_vm = std::make_shared<PdfPageSelectorViewModel>(AppServices::Get<IPDFImportService>(),
                                                      AppServices::Get<CategoryLogger<PdfPageSelector>>());

    // Three columns over one row of actions; each column at least as wide as its texts.
    auto* page = new QVBoxLayout(this);
    auto* root = new QHBoxLayout();
    page->addLayout(root, 1);
    // Page list.
    auto* left = new QVBoxLayout();
    auto* listHeading = new QHBoxLayout();
    listHeading->addWidget(new QLabel(qtTrId("PdfPageSelector_Pages"), this));
    m_pagesRing = new ProgressRing(this);
    m_pagesRing->setObjectName(QStringLiteral("PagesLoading"));
    m_pagesRing->setFixedSize(20, 20);
    listHeading->addWidget(m_pagesRing);
    listHeading->addStretch(1);
    left->addLayout(listHeading);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PageList"));
    m_list->setIconSize(QSize(78, 110));
    m_list->setFixedWidth(220);
    m_list->setSpacing(2);
    left->addWidget(m_list, 1);
    root->addLayout(left);

    // Navigation, turn and preview.
    auto* middle = new QVBoxLayout();
    // Page navigation and turning on two rows, so that the preview column stays narrow enough for the others.
    auto* bar = new QHBoxLayout();
    auto* turn = new QHBoxLayout();
    m_previous = pageToolButton(this, QStringLiteral("PreviousPage"), VanrikFontIcon::NavigationLeft, qtTrId("PdfPageSelector_PreviousPage"));
    m_pageNumber = new QSpinBox(this);
    m_pageNumber->setObjectName(QStringLiteral("PageNumber"));
    m_pageNumber->setRange(1, 1);
    m_pageNumber->setKeyboardTracking(false);
    m_pageCount = new QLabel(this);
    m_next = pageToolButton(this, QStringLiteral("NextPage"), VanrikFontIcon::NavigationRight, qtTrId("PdfPageSelector_NextPage"));
    m_rotateLeft = pageToolButton(this, QStringLiteral("RotateLeft"), VanrikFontIcon::Restore, qtTrId("PdfPageSelector_RotateLeft"));
    m_rotateRight = pageToolButton(this, QStringLiteral("RotateRight"), VanrikFontIcon::Refresh, qtTrId("PdfPageSelector_RotateRight"));
    m_rotation = new QLabel(this);
    m_rotation->setObjectName(QStringLiteral("RotationText"));
    bar->addWidget(new QLabel(qtTrId("PdfPageSelector_Page"), this));
    bar->addWidget(m_previous);
    bar->addWidget(m_pageNumber);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addStretch(1);
    turn->addWidget(m_rotateLeft);
    turn->addWidget(m_rotateRight);
    turn->addWidget(m_rotation);
    turn->addStretch(1);
    middle->addLayout(bar);
    middle->addLayout(turn);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("LargePreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(220, 220);
    m_preview->setStyleSheet(QStringLiteral("QLabel#LargePreview { border: 1px solid palette(mid); }"));
    m_previewRing = new ProgressRing(m_preview);
    m_previewRing->setObjectName(QStringLiteral("PreviewLoading"));
    m_previewRing->setFixedSize(48, 48);
    middle->addWidget(m_preview, 1);
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("SizeText"));
    middle->addWidget(m_size);
    root->addLayout(middle, 1);

    // Target, comparison, actions.
    auto* right = new QVBoxLayout();
    auto* target = new QHBoxLayout();
    target->addWidget(new QLabel(qtTrId("PdfPageSelector_TargetFloor"), this));
    m_targetName = new QLabel(this);
    m_targetName->setObjectName(QStringLiteral("TargetFloorName"));
    m_targetName->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_targetName->setWordWrap(true);
    m_unnamed = new QLabel(qtTrId("PdfPageSelector_NoTargetName"), this);
    target->addWidget(m_targetName);
    target->addWidget(m_unnamed);
    target->addStretch(1);
    right->addLayout(target);
    // A project with many floors has more cards than the column is high: they scroll.
    auto* comparison = new QScrollArea(this);
    comparison->setObjectName(QStringLiteral("ComparisonScroll"));
    comparison->setWidgetResizable(true);
    comparison->setFrameShape(QFrame::NoFrame);
    comparison->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_comparator = new FloorSizeComparator(comparison);
    comparison->setWidget(m_comparator);
    right->addWidget(comparison, 1);
    auto* actions = new QHBoxLayout();
    m_back = new QPushButton(qtTrId("PdfPageSelector_Back"), this);
    m_back->setObjectName(QStringLiteral("BackButton"));
    m_cancel = new QPushButton(qtTrId("PdfPageSelector_Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_confirm = new QPushButton(qtTrId("PdfPageSelector_Confirm"), this);
    m_confirm->setObjectName(QStringLiteral("ConfirmButton"));
    m_confirm->setDefault(true);
    actions->addWidget(m_back);
    actions->addStretch(1);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    root->addLayout(right, 1);
    page->addLayout(actions);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_refreshing)
            m_vm->SetSelectedPageIndex(row);
    });
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_refreshing)
            return;
        if (value < 1) {
            m_pageNumber->setValue(1);
            return;
        }
        m_vm->SetSelectedPageIndex(value - 1);
    });
    connect(m_previous, &QToolButton::clicked, this, [this] {
        if (m_vm->SelectedPageIndex() > 0)
            m_vm->SetSelectedPageIndex(m_vm->SelectedPageIndex() - 1);
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (m_vm->SelectedPageIndex() < m_vm->PageCount() - 1)
            m_vm->SetSelectedPageIndex(m_vm->SelectedPageIndex() + 1);
    });
    connect(m_rotateLeft, &QToolButton::clicked, this, [this] { m_vm->RotateLeftCommand()->Execute(); });
    connect(m_rotateRight, &QToolButton::clicked, this, [this] { m_vm->RotateRightCommand()->Execute(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_vm->CancelCommand()->Execute();
        goBack();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_vm->ConfirmCommand()->IsEnabled())
            m_vm->ConfirmCommand()->Execute();
        goBack();
    });
    connect(m_back, &QPushButton::clicked, this, [this] { goBack(); });
    m_list->viewport()->installEventFilter(this);
    connect(this, &Page::Loaded, this, [this] { fireAndForget(initialize()); });
    connect(this, &Page::Unloaded, this, [this] { m_followSelection = false; });

    m_connections.push_back(m_vm->PropertyChanged.connect([this](const QString& name) { onViewModelChanged(name); }));
    m_connections.push_back(m_vm->Pages().CollectionChanged.connect([this](const auto&) { onPagesChanged(); }));
    m_connections.push_back(m_vm->ConfirmCommand()->CanExecuteChanged.connect([this] { refresh(); }));
    refresh();
}

PdfPageSelector::~PdfPageSelector()
{
    *m_alive = false;
}

void PdfPageSelector::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (const auto* parameter = std::any_cast<PdfPageSelectorParameter>(&e.Parameter))
        m_parameter = *parameter;
}

QCoro::Task<void> PdfPageSelector::initialize()
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!m_parameter)
        co_return;
    auto init = m_vm->InitializeAsync(*m_parameter);
    co_await std::move(init);
    if (!*alive || !IsLoaded())
        co_return;
    m_followSelection = true;
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem(), QAbstractItemView::PositionAtTop);
    ModalPopupWindow::SetTitle(this, m_vm->WindowTitle());
}

void PdfPageSelector::onViewModelChanged(const QString& name)
{
    if (name == QLatin1String(PdfPageSelectorViewModel::TargetFloorProperty)) {
        m_comparator->SetTargetFloor(m_vm->TargetFloor());
        m_floorName.disconnect();
        if (const auto floor = m_vm->TargetFloor())
            m_floorName = floor->PropertyChanged.connect([this](const QString&) { refresh(); });
    }
    if (name == QLatin1String(PdfPageSelectorViewModel::SelectedPageIndexProperty) && m_followSelection) {
        if (m_listPressed)
            m_scrollPending = true;
        else
            scrollToSelection();
    }
    refresh();
}

void PdfPageSelector::scrollToSelection()
{
    if (QListWidgetItem* item = m_list->item(m_vm->SelectedPageIndex()))
        m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

bool PdfPageSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_listPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_listPressed = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            // The list handles the release after this filter; the scroll follows once it has.
            if (!m_listPressed && m_scrollPending) {
                m_scrollPending = false;
                QTimer::singleShot(0, this, [this] {
                    if (m_followSelection)
                        scrollToSelection();
                });
            }
        }
    }
    return Page::eventFilter(watched, event);
}

void PdfPageSelector::onPagesChanged()
{
    m_refreshing = true;
    m_list->clear();
    for (const auto& page : m_vm->Pages()) {
        auto* item = new QListWidgetItem(QIcon(pixmapOf(page->ThumbnailData())),
                                         page->DisplayName() + u'\n' + page->SizeText(), m_list);
        item->setSizeHint(QSize(200, 120));
    }
    m_refreshing = false;
    refresh();
}

void PdfPageSelector::refresh()
{
    m_refreshing = true;
    const int index = m_vm->SelectedPageIndex();
    if (m_list->currentRow() != index && index < m_list->count())
        m_list->setCurrentRow(index);
    m_pageNumber->setRange(1, std::max(1, m_vm->PageCount()));
    m_pageNumber->setValue(index + 1 < 1 ? 1 : index + 1);
    m_pageNumber->setEnabled(m_vm->PageCount() > 0);
    m_pageCount->setText(QStringLiteral("/ %1").arg(m_vm->PageCount()));
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index >= 0 && index < m_vm->PageCount() - 1);
    m_rotation->setText(m_vm->RotationText());
    m_size->setText(qtTrId("PdfPageSelector_Size").replace(QStringLiteral("{0}"), m_vm->SelectedPageSizeText()));
    const QPixmap preview = pixmapOf(m_vm->SelectedPagePreviewData());
    m_preview->setPixmap(preview.isNull() ? QPixmap() : preview.scaled(m_preview->size() - QSize(8, 8), Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation));
    m_previewRing->setVisible(m_vm->IsLoadingPreview());
    m_previewRing->SetIsActive(m_vm->IsLoadingPreview());
    m_previewRing->move((m_preview->width() - m_previewRing->width()) / 2, (m_preview->height() - m_previewRing->height()) / 2);
    m_pagesRing->setVisible(m_vm->IsLoadingPages());
    m_pagesRing->SetIsActive(m_vm->IsLoadingPages());
    const bool named = m_vm->HasFloorWithName();
    m_targetName->setText(m_vm->TargetFloor() ? m_vm->TargetFloor()->ShortName() : QString());
    m_targetName->setVisible(named);
    m_unnamed->setVisible(!named);
    m_comparator->SetSelectedPageSize(m_vm->SelectedPageSizeWithRotation());
    m_confirm->setEnabled(m_vm->ConfirmCommand()->IsEnabled());
    m_refreshing = false;
}

void PdfPageSelector::goBack()
{
    if (Frame() && Frame()->CanGoBack())
        Frame()->GoBack();
    else
        ModalPopupWindow::GoBackOrClose(this);
}

} // namespace vanrik
