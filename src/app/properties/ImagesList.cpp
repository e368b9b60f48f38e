#include "app/properties/ImagesList.h"

#include "app/AppServices.h"
#include "app/controls/CameraButton.h"
#include "app/services/ClipboardExtensions.h"
#include "app/controls/CollectionListModel.h"
#include "app/controls/ImagePicker.h"
#include "app/controls/ShownPictureCache.h"
#include "app/controls/UiHelpers.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileSavePicker.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/service/IMessageBoxService.h"
#include "data/viewmodel/properties/attachments/ImagesListVM.h"
#include "utility/FireAndForget.h"
#include "uicomponents/AsTyped.h"

#include <QAction>
#include <QCoroSignal>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr char16_t kFilledStar = 0xE00A;
constexpr char16_t kOutlinedStar = 0xE1CE;
// Pictures are kept at most this wide: enough to read a detail on screen, small enough for the project file.
constexpr int kMaximumResolution = 1024;
constexpr int kPictureHeight = 112;
constexpr int kTileButton = 24;
// What is left of a tile's row beside its two buttons.
constexpr int kTitleWidth = ImageTile::kWidth - 8 - 2 * kTileButton - 2 * 2;

VanrikFontIcon::Glyph starIcon(const QString& glyph)
{
    return glyph == QString(QChar(kFilledStar)) ? VanrikFontIcon::Favorite : VanrikFontIcon::UnFavorite;
}

// Sets a picture on a button or label once it is decoded, when that widget still exists.
template <typename Show>
QCoro::Task<void> showDecodedPicture(QPointer<QWidget> target, QCoro::Task<QImage> decoding, Show show)
{
    const QImage picture = co_await std::move(decoding);
    if (target)
        show(picture);
}

// Each row is a tile widget of fixed size laid over it; the row itself paints nothing.
class TileDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(ImageTile::kWidth, ImageTile::kHeight);
    }
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

} // namespace

// ---- tile ----

ImageTile::ImageTile(ImagesList* list, ImageAttachmentVMPtr item, QWidget* parent)
    : QFrame(parent), m_list(list), m_item(std::move(item))
{
    setObjectName(QStringLiteral("ImageTile"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(kWidth, kHeight);
    const QVariant context = QVariant::fromValue(m_item);
    UiHelpers::SetDataContext(this, context);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    m_view = new QToolButton(this);
    m_view->setObjectName(QStringLiteral("ViewImageButton"));
    m_view->setAutoRaise(true);
    m_view->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_view->setFixedSize(kWidth - 8, kPictureHeight);
    m_view->setIconSize(QSize(kWidth - 14, kPictureHeight - 6));
    m_view->setCursor(Qt::PointingHandCursor);
    UiHelpers::SetDataContext(m_view, context);
    layout->addWidget(m_view);

    auto* row = new QHBoxLayout();
    row->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("ImageTitle"));
    m_title->setFixedWidth(kTitleWidth);
    row->addWidget(m_title, 1);
    m_star = new QToolButton(this);
    m_star->setObjectName(QStringLiteral("FavoriteButton"));
    m_star->setAutoRaise(true);
    m_star->setFixedSize(kTileButton, kTileButton);
    m_star->setToolTip(qtTrId("ImagesList_MarkPrimary"));
    UiHelpers::SetDataContext(m_star, context);
    row->addWidget(m_star);
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("DeleteImageButton"));
    m_delete->setAutoRaise(true);
    m_delete->setFixedSize(kTileButton, kTileButton);
    m_delete->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete));
    m_delete->setToolTip(qtTrId("ImagesList_Delete"));
    UiHelpers::SetDataContext(m_delete, context);
    row->addWidget(m_delete);
    layout->addLayout(row);

    connect(m_view, &QToolButton::clicked, this, [this] { fireAndForget(m_list->ViewImage_Click(m_view)); });
    connect(m_star, &QToolButton::clicked, this, [this] { m_list->ToggleFavorite(m_star); });
    connect(m_delete, &QToolButton::clicked, this, [this] { fireAndForget(m_list->DeleteImage_Click(m_delete)); });
    m_watch = m_item->Attachment()->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(Attachment::TitleProperty) || name == QLatin1String(Attachment::IsPrimaryProperty))
            Refresh();
    });
    showPicture();
    Refresh();
}

void ImageTile::showPicture()
{
    // Decoded once for the tile's icon on a worker; the list keeps it while it lives.
    const VanrikImagePtr image = m_item->Attachment()->ImageData();
    const QSize size = m_view->iconSize() * m_view->devicePixelRatioF();
    const QImage kept = m_list->Pictures().Peek(image, size);
    if (!kept.isNull() || !image) {
        m_view->setIcon(QIcon(QPixmap::fromImage(kept)));
        return;
    }
    QToolButton* view = m_view;
    fireAndForget(showDecodedPicture(QPointer<QWidget>(view), m_list->Pictures().Get(image, size),
                                     [view](const QImage& picture) { view->setIcon(QIcon(QPixmap::fromImage(picture))); }));
}

void ImageTile::Refresh()
{
    const AttachmentPtr& attachment = m_item->Attachment();
    const QString title = attachment->Title();
    // The whole title stays readable in the tooltip when the tile cuts it short.
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, kTitleWidth - 4));
    m_title->setToolTip(AsTyped::ToolTip(title));
    m_view->setToolTip(AsTyped::ToolTip(title));
    m_title->setVisible(!title.isEmpty());
    m_starGlyph = ImagesList::FavoriteGlyph(attachment->IsPrimary());
    m_star->setIcon(VanrikFontIcon::CreateFontIcon(starIcon(m_starGlyph)));
    m_star->setEnabled(!m_item->InViewerMode());
    m_delete->setVisible(!m_item->InViewerMode());
}

void ImageTile::contextMenuEvent(QContextMenuEvent* event)
{
    m_list->OpenTileMenu(this, event->globalPos());
    event->accept();
}

// ---- picture dialog ----

ImagePictureDialog::ImagePictureDialog(ShownPictureCache& pictures, QWidget* parent)
    : QDialog(parent), m_pictures(pictures)
{
    setObjectName(QStringLiteral("ImagePictureDialog"));
    setWindowTitle(qtTrId("ImagesList_DialogTitle"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("DialogPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(320, 240);
    // The picture follows the dialog's size, not the other way round.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_picture, 1);
    auto* titleRow = new QHBoxLayout();
    auto* titleLabel = new QLabel(qtTrId("ImagesList_TitleLabel"), this);
    titleRow->addWidget(titleLabel);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("DialogTitleBox"));
    titleLabel->setBuddy(m_title);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_close = new QPushButton(qtTrId("ImagesList_Close"), this);
    m_close->setObjectName(QStringLiteral("DialogCloseButton"));
    m_close->setDefault(true);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_title, &QLineEdit::editingFinished, this, [this] { commitTitle(); });
    connect(m_close, &QPushButton::clicked, this, [this] { accept(); });
    // Escape and the window's close write the title as well.
    connect(this, &QDialog::finished, this, [this] { commitTitle(); });
}

void ImagePictureDialog::Show(const ImageAttachmentVMPtr& item, bool readOnly)
{
    m_item = item;
    const AttachmentPtr attachment = item ? item->Attachment() : nullptr;
    m_title->setText(attachment ? attachment->Title() : QString());
    m_title->setEnabled(!readOnly);
    const VanrikImagePtr image = attachment ? attachment->ImageData() : nullptr;
    // Large, yet inside the screen the window is on.
    QSize size(760, 600);
    QSize screenSize(1920, 1080);
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr) {
        screenSize = screen->availableGeometry().size();
        size = size.boundedTo(screenSize * 9 / 10);
    }
    resize(size);
    // Decoded for the largest the dialog can be, once per picture while the list lives; on a worker.
    const QSize decoded = screenSize * devicePixelRatioF();
    m_image = m_pictures.Peek(image, decoded);
    fitPicture();
    if (!m_image.isNull() || !image)
        return;
    const ImageAttachmentVMPtr shown = item;
    fireAndForget(showDecodedPicture(QPointer<QWidget>(this), m_pictures.Get(image, decoded),
                                     [this, shown](const QImage& picture) {
                                         if (m_item != shown)
                                             return;
                                         m_image = picture;
                                         fitPicture();
                                     }));
}

void ImagePictureDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPicture();
}

void ImagePictureDialog::fitPicture()
{
    if (m_image.isNull()) {
        m_picture->setPixmap(QPixmap());
        return;
    }
    // Never larger than the picture itself: a small photo is not blown up.
    const QSize room = m_picture->contentsRect().size().boundedTo(m_image.size()).expandedTo(QSize(1, 1));
    m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ImagePictureDialog::commitTitle()
{
    if (!m_item || !m_title->isEnabled())
        return;
    // The attachment writes its new title to the file itself.
    m_item->Attachment()->setTitle(m_title->text());
}

// ---- list ----

ImagesList::ImagesList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImagesList"));
    m_vm = AppServices::Require<ImagesListVM>();
    m_logger = AppServices::Get<CategoryLogger<ImagesList>>();
    if (!m_logger)
        m_logger = nullLogger();
    m_messages = AppServices::Get<IMessageBoxService>();

    auto* layout = new QVBoxLayout(this);
    // Some room of its own: in the system's and the flag's windows it fills a tab edge to edge.
    layout->setContentsMargins(6, 6, 6, 6);

    m_addingArea = new QWidget(this);
    m_addingArea->setObjectName(QStringLiteral("AddingArea"));
    auto* adding = new QHBoxLayout(m_addingArea);
    adding->setContentsMargins(0, 0, 0, 0);
    m_picker = new ImagePicker(m_addingArea);
    m_picker->setSquareAspectRatio(false);
    m_picker->setMaximumResolution(kMaximumResolution);
    m_picker->setFixedSize(120, 96);
    m_picker->setToolTip(qtTrId("ImagesList_PickerHint"));
    adding->addWidget(m_picker);
    auto* controls = new QVBoxLayout();
    auto* titleRow = new QHBoxLayout();
    m_select = new QToolButton(m_addingArea);
    m_select->setObjectName(QStringLiteral("SelectImageButton"));
    m_select->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenFile));
    m_select->setToolTip(qtTrId("ImagesList_SelectImage"));
    m_select->setAccessibleName(qtTrId("ImagesList_SelectImage"));
    titleRow->addWidget(m_select);
    m_titleBox = new QLineEdit(m_addingArea);
    m_titleBox->setObjectName(QStringLiteral("ImageTitleBox"));
    m_titleBox->setPlaceholderText(qtTrId("ImagesList_TitlePlaceholder"));
    m_titleBox->setAccessibleName(qtTrId("ImagesList_TitlePlaceholder"));
    titleRow->addWidget(m_titleBox, 1);
    controls->addLayout(titleRow);
    m_camera = new vanrik::CameraButton(m_addingArea);
    m_camera->setButtonText(qtTrId("ImagesList_TakePhoto"));
    controls->addWidget(m_camera);
    auto* buttons = new QHBoxLayout();
    m_add = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Add), qtTrId("ImagesList_Add"), m_addingArea);
    m_add->setObjectName(QStringLiteral("AddImageButton"));
    m_reset = new QPushButton(qtTrId("ImagesList_Reset"), m_addingArea);
    m_reset->setObjectName(QStringLiteral("ResetPickerButton"));
    m_restore = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Restore), qtTrId("ImagesList_Restore"),
                                m_addingArea);
    m_restore->setObjectName(QStringLiteral("RestoreImageButton"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_reset);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);
    controls->addLayout(buttons);
    controls->addStretch(1);
    adding->addLayout(controls, 1);
    layout->addWidget(m_addingArea);

    m_empty = new QLabel(qtTrId("ImagesList_Empty"), this);
    m_empty->setObjectName(QStringLiteral("EmptyHint"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(8, 16, 8, 16);
    layout->addWidget(m_empty);

    m_tiles = new QListView(this);
    m_tiles->setObjectName(QStringLiteral("ImageTiles"));
    m_tiles->setViewMode(QListView::IconMode);
    m_tiles->setResizeMode(QListView::Adjust);
    m_tiles->setMovement(QListView::Static);
    m_tiles->setWrapping(true);
    m_tiles->setSpacing(4);
    m_tiles->setUniformItemSizes(true);
    m_tiles->setGridSize(QSize(ImageTile::kWidth + 8, ImageTile::kHeight + 8));
    m_tiles->setSelectionMode(QAbstractItemView::NoSelection);
    m_tiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tiles->setFrameShape(QFrame::NoFrame);
    m_model = new CollectionListModel(
        [](const QVariant& item) {
            const auto vm = item.value<ImageAttachmentVMPtr>();
            return vm ? vm->Attachment()->Title() : QString();
        },
        this);
    m_model->Follow(m_vm->Attachments());
    m_tiles->setItemDelegate(new TileDelegate(m_tiles));
    m_tiles->setModel(m_model);
    layout->addWidget(m_tiles, 1);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { createTiles(first, last); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { createTiles(0, m_model->rowCount() - 1); });
    connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { createTiles(0, m_model->rowCount() - 1); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ImageTileMenu"));
    m_primaryItem = m_menu->addAction(qtTrId("ImagesList_MarkPrimary"));
    m_primaryItem->setCheckable(true);
    m_primaryItem->setProperty(kTag, QStringLiteral("PrimaryMenuItem"));
    m_deleteItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete), qtTrId("ImagesList_Delete"));
    m_deleteItem->setProperty(kTag, QStringLiteral("DeleteMenuItem"));
    m_copyItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Copy), qtTrId("ImagesList_Copy"));
    m_saveItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Picture), qtTrId("ImagesList_Save"));
    connect(m_primaryItem, &QAction::triggered, this, [this] { ToggleFavorite(m_primaryItem); });
    connect(m_deleteItem, &QAction::triggered, this, [this] { fireAndForget(MenuFlyoutItem_Click2(m_deleteItem)); });
    connect(m_copyItem, &QAction::triggered, this, [this] { fireAndForget(MenuFlyoutItem_Click3(m_copyItem)); });
    connect(m_saveItem, &QAction::triggered, this, [this] { fireAndForget(MenuFlyoutItem_Click4(m_saveItem)); });

    m_dialog = new ImagePictureDialog(m_pictures, this);

    connect(m_select, &QToolButton::clicked, this, [this] { fireAndForget(Select_Image()); });
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(Add_Image()); });
    connect(m_reset, &QPushButton::clicked, this, [this] { Reset_Picker(); });
    connect(m_restore, &QPushButton::clicked, this, [this] { fireAndForget(Restore_Deleted()); });
    connect(m_titleBox, &QLineEdit::textEdited, this, [this](const QString& text) { m_vm->SetImageTitle(text); });
    m_connections.emplace_back(m_picker->FilePicked.connect([this](const QString& path) { ImagePicker_FilePicked(path); }));
    m_connections.emplace_back(m_picker->VanrikImageObjectChanged.connect([this](const VanrikImagePtr& image) {
        if (m_syncingPicker)
            return;
        if (!image) {
            Reset_Picker();
        } else if (m_pickedFile) {
            m_vm->SetPreviewImage(image);
        } else {
            // Pasted or dropped bytes: a name of their own, never an earlier file's.
            m_vm->SetImageWithoutFile(image);
        }
        m_pickedFile = false;
    }));
    m_connections.emplace_back(m_picker->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(ImagePicker::LoadingImageProperty) && !m_picker->LoadingImage())
            m_pickedFile = false;
    }));
    m_connections.emplace_back(m_camera->ImageCaptured.connect(
        [this](CameraButton*, const QString& path) { fireAndForget(CameraButton_ImageCaptured(path)); }));
    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) { ViewModel_PropertyChanged(name); }));

    createTiles(0, m_model->rowCount() - 1);
    refreshState();
}

ImagesList::~ImagesList()
{
    *m_alive = false;
    m_connections.clear();
    m_model->Stop();
    m_vm->Disable();
}

QString ImagesList::FavoriteGlyph(bool isPrimary)
{
    return QString(QChar(isPrimary ? kFilledStar : kOutlinedStar));
}

// ---- target ----

void ImagesList::SetTarget(std::shared_ptr<ISelectable> target)
{
    if (target == m_target)
        return;
    m_target = std::move(target);
    fireAndForget(OnTargetChanged());
}

std::shared_ptr<PlanElement> ImagesList::Element() const { return std::dynamic_pointer_cast<PlanElement>(m_target); }
void ImagesList::SetElement(std::shared_ptr<PlanElement> value) { SetTarget(std::move(value)); }
std::shared_ptr<Zone> ImagesList::Zone() const { return std::dynamic_pointer_cast<vanrik::Zone>(m_target); }
void ImagesList::SetZone(std::shared_ptr<vanrik::Zone> value) { SetTarget(std::move(value)); }
std::shared_ptr<VanrikSystem> ImagesList::System() const { return std::dynamic_pointer_cast<VanrikSystem>(m_target); }
void ImagesList::SetSystem(std::shared_ptr<VanrikSystem> value) { SetTarget(std::move(value)); }
std::shared_ptr<PlanFlag> ImagesList::Flag() const { return std::dynamic_pointer_cast<PlanFlag>(m_target); }
void ImagesList::SetFlag(std::shared_ptr<PlanFlag> value) { SetTarget(std::move(value)); }

void ImagesList::ConfigureForTarget(const std::shared_ptr<ISelectable>& target)
{
    qint64 id = 0;
    AttachmentType type = AttachmentType::Element;
    if (const auto element = std::dynamic_pointer_cast<PlanElement>(target)) {
        id = element->PlanElementId().value_or(0);
        type = AttachmentType::Element;
    } else if (const auto zone = std::dynamic_pointer_cast<vanrik::Zone>(target)) {
        id = zone->Id().value_or(0);
        type = AttachmentType::Zone;
    } else if (const auto flag = std::dynamic_pointer_cast<PlanFlag>(target)) {
        id = flag->PlanFlagId().value_or(0);
        type = AttachmentType::Flag;
    } else if (const auto system = std::dynamic_pointer_cast<VanrikSystem>(target)) {
        id = system->SystemId();
        type = AttachmentType::System;
    } else {
        return;
    }
    // Kind and window first: the id's notification announces the window id they make.
    m_vm->SetAttachmentType(type);
    m_vm->SetWindowNumber(ImagesListVM::WindowNumberOf(type));
    m_vm->SetElementId(id);
}

QCoro::Task<void> ImagesList::configureAndLoad()
{
    if (!m_target)
        co_return;
    ConfigureForTarget(m_target);
    refreshState();
    const auto vm = m_vm;
    co_await vm->LoadAttachments();
}

QCoro::Task<void> ImagesList::ImagesList_Loaded()
{
    m_vm->Enable();
    co_await configureAndLoad();
}

void ImagesList::ImagesList_Unloaded()
{
    m_vm->Disable();
}

QCoro::Task<void> ImagesList::OnTargetChanged()
{
    co_await configureAndLoad();
}

void ImagesList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    fireAndForget(ImagesList_Loaded());
}

void ImagesList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_loaded)
        return;
    m_loaded = false;
    ImagesList_Unloaded();
}

void ImagesList::ViewModel_PropertyChanged(const QString& name)
{
    if (name == QLatin1String(ImagesListVM::PrimaryDataProperty)) {
        const VanrikImagePtr primary = m_vm->PrimaryData();
        if (const auto element = Element())
            element->setPrimaryImage(primary);
        else if (const auto zone = Zone())
            zone->SetPrimaryImage(primary);
        else if (const auto flag = Flag())
            flag->setPrimaryImage(primary);
        else if (const auto system = System())
            system->setPrimaryImage(primary);
        return;
    }
    if (name == QLatin1String(ImagesListVM::PreviewImageProperty)) {
        m_syncingPicker = true;
        m_picker->setVanrikImageObject(m_vm->PreviewImage());
        m_syncingPicker = false;
    } else if (name == QLatin1String(ImagesListVM::ImageTitleProperty)) {
        const QString title = m_vm->ImageTitle().value_or(QString());
        if (m_titleBox->text() != title)
            m_titleBox->setText(title);
    } else if (name == QLatin1String(ImagesListVM::MessageBoxTargetWindowIdProperty)) {
        m_camera->setParentVanrikWindowId(m_vm->MessageBoxTargetWindowId());
    }
    refreshState();
}

void ImagesList::refreshState()
{
    const bool readOnly = m_vm->IsReadOnly();
    m_addingArea->setVisible(!readOnly);
    m_empty->setVisible(m_vm->IsEmpty());
    m_tiles->setVisible(m_vm->Attachments().Count() > 0);
    m_restore->setEnabled(m_vm->HasDeletedAttachments());
    const bool selected = m_vm->ImageSelected();
    m_add->setEnabled(selected);
    m_reset->setEnabled(selected);
}

void ImagesList::createTiles(int first, int last)
{
    for (int row = std::max(0, first); row <= last && row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        const auto item = m_model->At(row).value<ImageAttachmentVMPtr>();
        auto* existing = qobject_cast<ImageTile*>(m_tiles->indexWidget(index));
        if (!item || (existing && existing->Item() == item))
            continue;
        m_tiles->setIndexWidget(index, new ImageTile(this, item, m_tiles->viewport()));
    }
    refreshState();
}

int ImagesList::TileCount() const
{
    return m_model->rowCount();
}

ImageTile* ImagesList::TileAt(int row) const
{
    return qobject_cast<ImageTile*>(m_tiles->indexWidget(m_model->index(row)));
}

// ---- adding ----

QCoro::Task<void> ImagesList::Select_Image()
{
    auto* picker = m_picker;
    co_await picker->AddImage();
}

void ImagesList::ImagePicker_FilePicked(const QString& path)
{
    m_pickedFile = true;
    m_vm->SetFileName(QFileInfo(path).fileName());
}

QCoro::Task<void> ImagesList::CameraButton_ImageCaptured(QString path)
{
    auto* picker = m_picker;
    co_await picker->LoadFile(path);
}

QCoro::Task<void> ImagesList::Add_Image()
{
    const auto vm = m_vm;
    if (!vm->ImageSelected())
        co_return;
    const auto alive = m_alive;
    co_await vm->AddImageAttachment();
    if (!*alive)
        co_return;
    // The title stays unless the picture was stored (the model clears it then).
    Reset_Picker();
}

void ImagesList::Reset_Picker()
{
    m_vm->SetPreviewImage(nullptr);
    m_vm->SetFileName(std::nullopt);
}

QCoro::Task<void> ImagesList::Restore_Deleted()
{
    const auto vm = m_vm;
    co_await vm->RestoreLastDeletedAttachment();
}

// ---- tiles and their menu ----

ImageAttachmentVMPtr ImagesList::itemOf(QObject* sender)
{
    return UiHelpers::EnsureDataContextIsCorrect<ImageAttachmentVMPtr>(sender, "ImageAttachmentVM");
}

QCoro::Task<void> ImagesList::ViewImage_Click(QObject* sender)
{
    const ImageAttachmentVMPtr item = itemOf(sender);
    m_vm->SetSelectedAttachment(item);
    QPointer<ImagePictureDialog> dialog = m_dialog;
    dialog->Show(item, m_vm->IsReadOnly());
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
}

void ImagesList::ToggleFavorite(QObject* sender)
{
    const AttachmentPtr attachment = itemOf(sender)->Attachment();
    attachment->setIsPrimary(!attachment->IsPrimary());
}

QCoro::Task<void> ImagesList::DeleteImage_Click(QObject* sender)
{
    const auto vm = m_vm;
    const AttachmentPtr attachment = itemOf(sender)->Attachment();
    auto remove = vm->SoftDeleteImage(attachment);
    co_await std::move(remove);
}

void ImagesList::OpenTileMenu(ImageTile* tile, const QPoint& globalPosition)
{
    m_menu->setProperty(kMenuTarget, QVariant::fromValue<QObject*>(tile));
    ContextMenu_Opening(m_menu);
    m_menu->popup(globalPosition);
}

void ImagesList::ContextMenu_Opening(QMenu* menu)
{
    auto* target = menu->property(kMenuTarget).value<QObject*>();
    const QVariant context = target ? target->property(UiHelpers::kDataContext) : QVariant();
    if (context.metaType() != QMetaType::fromType<ImageAttachmentVMPtr>())
        return;
    const auto item = context.value<ImageAttachmentVMPtr>();
    const bool readOnly = m_vm->IsReadOnly();
    for (QAction* action : menu->actions()) {
        const QString tag = action->property(kTag).toString();
        UiHelpers::SetDataContext(action, context);
        if (tag == QLatin1String("PrimaryMenuItem")) {
            const bool primary = item->Attachment()->IsPrimary();
            action->setEnabled(!readOnly && m_vm->Attachments().Count() > 1);
            action->setChecked(primary);
            // The icon shows what the item does: the opposite of the tile's star.
            action->setIcon(VanrikFontIcon::CreateFontIcon(starIcon(FavoriteGlyph(!primary))));
            continue;
        }
        if (tag == QLatin1String("DeleteMenuItem"))
            action->setEnabled(!readOnly);
    }
}

QCoro::Task<void> ImagesList::MenuFlyoutItem_Click2(QObject* sender)
{
    const auto vm = m_vm;
    const AttachmentPtr attachment = itemOf(sender)->Attachment();
    auto remove = vm->SoftDeleteImage(attachment);
    co_await std::move(remove);
}

QCoro::Task<void> ImagesList::showFailure(const char* textId)
{
    const auto messages = m_messages;
    if (!messages)
        co_return;
    auto shown = messages->Show(qtTrId(textId), std::nullopt, {}, m_vm->MessageBoxTargetWindowId().Key());
    co_await std::move(shown);
}

QCoro::Task<void> ImagesList::MenuFlyoutItem_Click3(QObject* sender)
{
    const AttachmentPtr attachment = itemOf(sender)->Attachment();
    const VanrikImagePtr image = attachment->ImageData();
    if (!image)
        co_return;
    const auto alive = m_alive;
    const NText name = attachment->FileName() ? NText(QFileInfo(*attachment->FileName()).completeBaseName()) : NText();
    // The clipboard logs its own failures; the planner is told here.
    auto copy = ClipboardExtensions::CarefullyCopyImageToClipboard(image, name);
    const bool copied = co_await std::move(copy);
    if (!copied && *alive) {
        m_logger->LogWarning(QStringLiteral("Image not copied: {AttachmentId}"), {attachment->Id().value_or(QString())});
        co_await showFailure("ImagesList_CopyError");
    }
}

QCoro::Task<void> ImagesList::MenuFlyoutItem_Click4(QObject* sender)
{
    const AttachmentPtr attachment = itemOf(sender)->Attachment();
    if (!attachment->ImageData() || !attachment->Data())
        co_return;
    const auto backend = AppServices::Get<IFilePickerBackend>();
    if (!backend)
        co_return;
    const auto alive = m_alive;
    const auto logger = m_logger;
    const QByteArray bytes = *attachment->Data();
    const QString fileName = attachment->FileName().value_or(QString());
    const QFileInfo info(fileName);
    QString extension = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    if (fileName.isEmpty())
        extension = QStringLiteral(".png");
    else if (extension.isEmpty())
        extension = QStringLiteral(".") + attachment->ImageData()->GetFileExtensionGuess();
    VanrikFileSavePicker picker(backend, window());
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().suggestedFileName = fileName.isEmpty() ? QString() : info.completeBaseName();
    picker.Request().saveChoices = {{QStringLiteral("Image"), extension}};
    bool failed = false;
    try {
        // The bytes as stored, whatever their format.
        VanrikFileSavePicker::SaveAction write = [bytes](QSaveFile& file) -> QCoro::Task<void> {
            if (file.write(bytes) != bytes.size())
                throw IOError(file.errorString());
            co_return;
        };
        VanrikFileSavePicker::ErrorHandler onError = [&failed](std::exception_ptr) { failed = true; };
        auto save = picker.PickAndSaveFromAction(std::move(write), logger, std::move(onError));
        co_await std::move(save);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Image not saved"), {}, &e);
        failed = true;
    }
    if (failed && *alive)
        co_await showFailure("ImagesList_SaveError");
}

} // namespace vanrik
