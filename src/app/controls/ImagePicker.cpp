#include "app/controls/ImagePicker.h"

#include "app/AppServices.h"
#include "app/services/ClipboardExtensions.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/ImageResourceHelper.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "data/config/UnauthorizedAccessError.h"
#include "data/model/PictureDecoder.h"
#include "data/model/VanrikImageExtensions.h"
#include "data/service/IImageResourceHelper.h"
#include "data/service/IMessageBoxService.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IContext.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace vanrik {

namespace {

const QColor kDropIdle(0xD3, 0xD3, 0xD3);     // LightGray
const QColor kDropDragging(0xA9, 0xA9, 0xA9); // DarkGray

// The first dropped or pasted item, when it is a file; none for folders and other items.
std::optional<QString> firstFile(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QByteArray bitmapBytes(const QMimeData* data)
{
    // Encoded bytes are taken as they are; a bare bitmap is encoded once.
    if (data->hasFormat(QStringLiteral("image/png")))
        return data->data(QStringLiteral("image/png"));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

} // namespace

ImagePicker::ImagePicker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImagePicker"));
    setAcceptDrops(true);
    m_messages = AppServices::Get<IMessageBoxService>();
    m_context = AppServices::Get<IContext>();
    m_logger = AppServices::Get<CategoryLogger<ImagePicker>>();
    m_resources = AppServices::Get<IImageResourceHelper>();
    if (!m_resources)
        m_resources = std::make_shared<ImageResourceHelperService>();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_background = new QFrame(this);
    m_background->setObjectName(QStringLiteral("TheBackground"));
    m_background->setAutoFillBackground(true);
    m_background->setMinimumSize(64, 64);
    m_background->setCursor(Qt::PointingHandCursor);
    m_background->installEventFilter(this);
    layout->addWidget(m_background, 0, 0);
    auto* inner = new QGridLayout(m_background);
    inner->setContentsMargins(4, 4, 4, 4);
    m_pathImage = new QLabel(m_background);
    m_pathImage->setObjectName(QStringLiteral("PathImage"));
    m_objectImage = new QLabel(m_background);
    m_objectImage->setObjectName(QStringLiteral("ObjectImage"));
    for (QLabel* label : {m_pathImage, m_objectImage}) {
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(label, 0, 0);
    }
    m_caption = new QLabel(qtTrId("ImagePicker_DragCaption"), m_background);
    m_caption->setObjectName(QStringLiteral("DragCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    m_caption->setVisible(false);
    inner->addWidget(m_caption, 0, 0);
    m_progress = new QProgressBar(m_background);
    m_progress->setObjectName(QStringLiteral("ProgressRing"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(6);
    m_progress->setVisible(false);
    inner->addWidget(m_progress, 0, 0, Qt::AlignBottom);

    m_clear = new QToolButton(m_background);
    m_clear->setObjectName(QStringLiteral("ClearOverlay"));
    m_clear->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(qtTrId("ImagePicker_Clear"));
    m_clear->setAccessibleName(qtTrId("ImagePicker_Clear"));
    // Only the image object: a picture the host shows by name stays.
    connect(m_clear, &QToolButton::clicked, this, [this] { setVanrikImageObject(nullptr); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ImagePickerMenu"));
    m_selectItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Select), qtTrId("ImagePicker_Select"));
    m_pasteItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Paste), qtTrId("ImagePicker_Paste"));
    m_copyItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Copy), qtTrId("ImagePicker_Copy"));
    m_clearItem = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Cancel), qtTrId("ImagePicker_Clear"));
    connect(m_selectItem, &QAction::triggered, this, [this] { fireAndForget(AddImage()); });
    connect(m_pasteItem, &QAction::triggered, this, [this] { fireAndForget(Paste()); });
    connect(m_copyItem, &QAction::triggered, this, [this] { fireAndForget(Copy()); });
    connect(m_clearItem, &QAction::triggered, this, [this] { ClearAll(); });

    setDropBackground(false);
    refreshView();
}

ImagePicker::~ImagePicker()
{
    *m_alive = false;
}

void ImagePicker::raise(const char* property)
{
    PropertyChanged(QString::fromLatin1(property));
}

bool ImagePicker::ImageSelected() const
{
    return m_image != nullptr || (m_imagePath && !m_imagePath->isEmpty());
}

void ImagePicker::setImagePath(NText value)
{
    if (value == m_imagePath)
        return;
    m_imagePath = std::move(value);
    refreshView();
}

void ImagePicker::setVanrikImageObject(VanrikImagePtr value)
{
    if (value == m_image)
        return;
    m_image = std::move(value);
    refreshView();
    raise(ImageSelectedProperty);
    raise(CopyOptionVisibilityProperty);
    VanrikImageObjectChanged(m_image);
}

void ImagePicker::setSquareAspectRatio(bool value)
{
    if (value == m_square)
        return;
    m_square = value;
    raise(SquareAspectRatioProperty);
}

void ImagePicker::setMaximumResolution(int value)
{
    if (value == m_maximumResolution)
        return;
    m_maximumResolution = value;
    raise(MaximumResolutionProperty);
}

void ImagePicker::setLoading(bool value)
{
    if (value == m_loading)
        return;
    m_loading = value;
    m_progress->setVisible(value);
    raise(LoadingImageProperty);
}

void ImagePicker::refreshView()
{
    const QSize room = m_background->contentsRect().size() - QSize(8, 8);
    const auto fit = [&room](const QImage& image) {
        if (image.isNull())
            return QPixmap();
        const QSize size = image.size().boundedTo(room.expandedTo(QSize(16, 16)));
        return QPixmap::fromImage(image.scaled(image.size().scaled(size, Qt::KeepAspectRatio), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
    };
    QImage path;
    if (m_imagePath && !m_imagePath->isEmpty())
        path = ImageResourceHelper::FindResource(m_imagePath, std::nullopt, std::nullopt, DecodePixelType::Physical, false);
    m_pathImage->setPixmap(fit(path));
    m_pathImage->setVisible(!path.isNull() && !m_image);
    QImage object;
    // A bound picture may come from a project file: judged by its header and decoded no larger than shown.
    if (m_image)
        object = PictureDecoder::DecodeShown(m_image->GetRawData(), room.expandedTo(QSize(16, 16)) * devicePixelRatioF());
    m_objectImage->setPixmap(fit(object));
    m_objectImage->setVisible(!object.isNull());
    m_clear->setVisible(ImageSelected());
    m_clear->raise();
    m_clearItem->setEnabled(ImageSelected());
    m_copyItem->setVisible(CopyOptionVisibility());
}

void ImagePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_clear->adjustSize();
    m_clear->move(m_background->width() - m_clear->width() - 2, 2);
    refreshView();
}

void ImagePicker::setDropBackground(bool dragging)
{
    m_caption->setVisible(dragging);
    QPalette palette = m_background->palette();
    palette.setColor(QPalette::Window, dragging ? kDropDragging : kDropIdle);
    m_background->setPalette(palette);
}

void ImagePicker::refreshMenu()
{
    m_pasteItem->setVisible(ClipboardContainsImage());
    m_copyItem->setVisible(CopyOptionVisibility());
    m_clearItem->setEnabled(ImageSelected());
}

void ImagePicker::OpenMenu(const QPoint& at)
{
    refreshMenu();
    m_menu->popup(mapToGlobal(at));
}

void ImagePicker::contextMenuEvent(QContextMenuEvent* event)
{
    OpenMenu(event->pos());
    event->accept();
}

void ImagePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Watched only while shown: a hidden picker has no paste item to keep current.
    if (!m_clipboardWatch) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            m_clipboardWatch = connect(clipboard, &QClipboard::dataChanged, this, [this] {
                m_pasteItem->setVisible(ClipboardContainsImage());
                raise(PasteOptionVisibilityProperty);
            });
    }
}

void ImagePicker::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    disconnect(m_clipboardWatch);
    m_clipboardWatch = {};
}

bool ImagePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_background && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !ImageSelected()) {
            fireAndForget(AddImage());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- drag and drop ----

void ImagePicker::dragEnterEvent(QDragEnterEvent* event)
{
    setDropBackground(true);
    const bool offered = event->mimeData()->hasUrls() || event->mimeData()->hasImage();
    m_caption->setVisible(offered);
    if (offered) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void ImagePicker::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ImagePicker::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropBackground(false);
    event->accept();
}

void ImagePicker::dropEvent(QDropEvent* event)
{
    setDropBackground(false);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    fireAndForget(loadFromData(event->mimeData()));
}

QCoro::Task<void> ImagePicker::loadFromData(const QMimeData* data)
{
    // Read before the first wait: the drag's data lives only as long as the drop.
    if (data->hasUrls()) {
        const std::optional<QString> file = firstFile(data);
        if (file) {
            auto load = LoadFile(*file);
            co_await std::move(load);
        }
        co_return;
    }
    if (data->hasImage()) {
        auto load = loadBitmap(bitmapBytes(data));
        co_await std::move(load);
    }
}

// ---- loading ----

QCoro::Task<void> ImagePicker::AddImage()
{
    auto backend = AppServices::Get<IFilePickerBackend>();
    if (!backend)
        co_return;
    auto alive = m_alive;
    VanrikFileOpenPicker picker(backend, window());
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().listView = true;
    picker.Request().openExtensions = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png")};
    auto pick = picker.PickSingleFileAsync();
    const std::optional<QString> path = co_await std::move(pick);
    if (path && *alive) {
        auto load = LoadFile(*path);
        co_await std::move(load);
    }
}

QCoro::Task<void> ImagePicker::LoadFile(QString path)
{
    auto alive = m_alive;
    setLoading(true);
    std::exception_ptr failure;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (file.error() == QFileDevice::PermissionsError)
                throw UnauthorizedAccessError(file.errorString());
            throw IOError(file.errorString());
        }
        FilePicked(path);
        auto load = LoadByteArray(file);
        co_await std::move(load);
    } catch (...) {
        failure = std::current_exception();
    }
    auto end = endLoad(failure, alive);
    co_await std::move(end);
}

QCoro::Task<void> ImagePicker::LoadByteArray(QIODevice& stream)
{
    auto alive = m_alive;
    auto messages = m_messages;
    const int side = m_maximumResolution;
    auto resize = VanrikImageExtensions::GetResized(stream, side, m_square ? side : 0);
    VanrikImagePtr resized = co_await std::move(resize);
    if (!*alive)
        co_return;
    if (!resized) {
        if (messages) {
            auto shown = messages->Show(qtTrId("ImagePicker_UnsupportedFormat"));
            co_await std::move(shown);
        }
        co_return;
    }
    // The task resumes on the thread that awaited it; the context hands the picture over when it did not.
    if (m_context && !m_context->isContextThread()) {
        QPointer<ImagePicker> self(this);
        m_context->Invoke([self, resized] {
            if (self)
                self->setVanrikImageObject(resized);
        });
    } else {
        setVanrikImageObject(resized);
    }
}

QCoro::Task<void> ImagePicker::loadBitmap(QByteArray encoded)
{
    auto alive = m_alive;
    setLoading(true);
    std::exception_ptr failure;
    try {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::ReadOnly);
        auto load = LoadByteArray(buffer);
        co_await std::move(load);
    } catch (...) {
        failure = std::current_exception();
    }
    auto end = endLoad(failure, alive);
    co_await std::move(end);
}

QCoro::Task<void> ImagePicker::endLoad(std::exception_ptr failure, std::shared_ptr<bool> alive)
{
    // The picker shows its loading state until the planner has read why a picture did not load.
    if (failure && *alive) {
        auto shown = showFailure(failure);
        co_await std::move(shown);
    }
    if (*alive)
        setLoading(false);
}

QCoro::Task<void> ImagePicker::showFailure(std::exception_ptr failure)
{
    auto messages = m_messages;
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const IOError&) {
        text = qtTrId("ImagePicker_OpenError");
    } catch (const UnauthorizedAccessError&) {
        text = qtTrId("ImagePicker_OpenError");
    } catch (const NotSupportedError&) {
        text = qtTrId("ImagePicker_OpenError");
    } catch (const VanrikError& e) {
        text = qtTrId("ImagePicker_LoadErrorFormat") + e.message();
    } catch (const std::exception& e) {
        text = qtTrId("ImagePicker_LoadErrorFormat") + QString::fromUtf8(e.what());
    }
    if (m_logger)
        m_logger->Log(LogLevel::Warning, QString(), QStringLiteral("Picture not loaded: {Message}"), {text}, nullptr);
    if (messages) {
        auto shown = messages->Show(text);
        co_await std::move(shown);
    }
}

// ---- clipboard ----

bool ImagePicker::ClipboardContainsImage()
{
    const QMimeData* content = ClipboardExtensions::CarefullyGetContent(m_logger.get());
    if (!content)
        return false;
    return content->hasImage() || content->hasUrls();
}

QCoro::Task<void> ImagePicker::Paste()
{
    const QMimeData* content = ClipboardExtensions::CarefullyGetContent(m_logger.get());
    if (!content)
        co_return;
    auto load = loadFromData(content);
    co_await std::move(load);
}

QCoro::Task<void> ImagePicker::Copy()
{
    if (!ImageSelected())
        co_return;
    VanrikImagePtr image = m_image;
    if (!image && m_imagePath && !m_imagePath->isEmpty()) {
        auto resources = m_resources;
        auto read = resources->GetImageFromResource(m_imagePath);
        image = co_await std::move(read);
    }
    if (image) {
        auto copy = ClipboardExtensions::CarefullyCopyImageToClipboard(image);
        co_await std::move(copy);
    }
}

void ImagePicker::ClearAll()
{
    setVanrikImageObject(nullptr);
    setImagePath(std::nullopt);
}

} // namespace vanrik
