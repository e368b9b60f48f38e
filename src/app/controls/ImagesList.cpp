#include "app/controls/ImagesList.h"

#include "app/AppServices.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "data/model/VanrikImage.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/OwnerLookup.h"
#include "utility/IClock.h"
#include "utility/FireAndForget.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kThumb = 120;

} // namespace

ImagesList::ImagesList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImagesList"));
    m_attachments = AppServices::Get<IAttachmentRepository>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout();
    m_add = new QPushButton(qtTrId("ImagesList_Add"), this);
    m_add->setObjectName(QStringLiteral("AddImageButton"));
    m_delete = new QPushButton(qtTrId("ImagesList_Delete"), this);
    m_delete->setObjectName(QStringLiteral("DeleteImageButton"));
    m_restore = new QPushButton(qtTrId("ImagesList_Restore"), this);
    m_restore->setObjectName(QStringLiteral("RestoreImageButton"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_empty = new QLabel(qtTrId("ImagesList_Empty"), this);
    m_empty->setObjectName(QStringLiteral("EmptyText"));
    layout->addWidget(m_empty);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ImageList"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(kThumb, kThumb));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    layout->addWidget(m_list, 1);
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(pickAndAdd()); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(m_restore, &QPushButton::clicked, this, [this] { RestoreLastDeleted(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { refreshButtons(); });
    refreshButtons();
}

ImagesList::~ImagesList()
{
    *m_alive = false;
}

void ImagesList::SetTarget(std::shared_ptr<ISelectable> target)
{
    if (target == m_target)
        return;
    m_target = std::move(target);
    fireAndForget(Reload());
}

void ImagesList::SetReadOnly(bool value)
{
    m_readOnly = value;
    refreshButtons();
}

QCoro::Task<void> ImagesList::Reload()
{
    const auto owner = OwnerLookup::OwnerOf(m_target.get());
    m_items.clear();
    if (m_attachments && owner) {
        auto alive = m_alive;
        auto attachments = m_attachments;
        auto load = attachments->LoadAttachmentsInternal(owner->first, owner->second);
        auto list = co_await load;
        if (!*alive)
            co_return;
        if (list)
            for (const auto& a : *list)
                if (a && a->IsImage())
                    m_items.push_back(a);
    }
    co_await rebuild();
}

QCoro::Task<void> ImagesList::rebuild()
{
    auto alive = m_alive;
    auto attachments = m_attachments;
    const auto items = m_items;
    m_list->clear();
    for (const auto& a : items) {
        if (a->IsDeleted())
            continue;
        QPixmap pixmap;
        if (attachments) {
            auto load = a->GetImageData(*attachments);
            const VanrikImagePtr image = co_await load;
            if (!*alive)
                co_return;
            if (image)
                pixmap.loadFromData(image->RawData());
        }
        auto* item = new QListWidgetItem(m_list);
        item->setText(a->Title());
        if (!pixmap.isNull())
            item->setIcon(QIcon(pixmap.scaled(kThumb, kThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        item->setData(Qt::UserRole, a->Id().value_or(QString()));
    }
    refreshButtons();
}

QCoro::Task<void> ImagesList::AddImage(QByteArray bytes, QString fileName, QString mimeType)
{
    const auto owner = OwnerLookup::OwnerOf(m_target.get());
    if (!m_attachments || !owner || m_readOnly)
        co_return;
    auto alive = m_alive;
    auto attachments = m_attachments;
    auto a = std::make_shared<Attachment>(owner->second, owner->first, systemClock()->now(),
                                          QFileInfo(fileName).completeBaseName());
    a->setMimeType(mimeType);
    a->setFileName(fileName);
    const bool first = std::none_of(m_items.begin(), m_items.end(), [](const auto& i) { return !i->IsDeleted(); });
    a->setIsPrimary(first);
    auto add = attachments->AddAttachment(a);
    a = co_await add;
    if (!a)
        co_return;
    auto store = a->SetAttachmentData(*attachments, bytes, mimeType);
    co_await store;
    if (*alive)
        co_await Reload();
}

QCoro::Task<void> ImagesList::pickAndAdd()
{
    auto backend = AppServices::Get<IFilePickerBackend>();
    if (!backend || m_readOnly)
        co_return;
    QPointer<ImagesList> self(this);
    VanrikFileOpenPicker picker(backend, window());
    picker.Request().openExtensions = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png")};
    auto pick = picker.PickSingleFileAsync();
    const std::optional<QString> path = co_await pick;
    if (!path || !self)
        co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray bytes = file.readAll();
    const bool png = path->endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    co_await AddImage(bytes, QFileInfo(*path).fileName(), png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
}

void ImagesList::DeleteSelected()
{
    auto* item = m_list->currentItem();
    if (!item || m_readOnly)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    for (const auto& a : m_items)
        if (a->Id() && *a->Id() == id) {
            a->setIsDeleted(systemClock()->now());
            if (m_attachments)
                fireAndForget(m_attachments->UpdateAttachment(a, QString::fromLatin1(Attachment::IsDeletedProperty)));
        }
    fireAndForget(rebuild());
}

void ImagesList::RestoreLastDeleted()
{
    if (m_readOnly)
        return;
    AttachmentPtr last;
    for (const auto& a : m_items)
        if (a->IsDeleted() && (!last || *last->IsDeleted() < *a->IsDeleted()))
            last = a;
    if (!last)
        return;
    last->setIsDeleted(std::nullopt);
    if (m_attachments)
        fireAndForget(m_attachments->UpdateAttachment(last, QString::fromLatin1(Attachment::IsDeletedProperty)));
    fireAndForget(rebuild());
}

void ImagesList::refreshButtons()
{
    const bool any = m_list->count() > 0;
    const bool deleted = std::any_of(m_items.begin(), m_items.end(), [](const auto& a) { return bool(a->IsDeleted()); });
    m_empty->setVisible(!any);
    m_list->setVisible(any);
    m_add->setEnabled(!m_readOnly && m_target);
    m_delete->setEnabled(!m_readOnly && m_list->currentItem());
    m_restore->setEnabled(!m_readOnly && deleted);
}

} // namespace vanrik
