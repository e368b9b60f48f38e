#include "data/model/Attachment.h"

#include "data/database/IAttachmentDatabaseService.h"
#include "data/repositories/IAttachmentRepository.h"

namespace vanrik {

Attachment::Attachment(vanrik::AttachmentType type, qint64 elementId, std::optional<DateTime> created, QString title)
    : m_type(type), m_elementId(elementId), m_title(std::move(title)), m_mimeType(QStringLiteral("")),
      m_created(created.value_or(DateTime()))
{
}

void Attachment::setMimeType(QString value)
{
    if (m_mimeType == value)
        return;
    m_mimeType = std::move(value);
    OnPropertyChanged(IsImageProperty);
    OnPropertyChanged(ImageDataProperty);
}

void Attachment::setData(std::optional<QByteArray> value)
{
    // The same array, not equal bytes: a re-read of identical content still counts as new data.
    const bool same = m_data.has_value() == value.has_value()
        && (!m_data || (m_data->constData() == value->constData() && m_data->size() == value->size()));
    if (same)
        return;
    m_data = std::move(value);
    OnPropertyChanged(ImageDataProperty);
}

VanrikImagePtr Attachment::ImageData() const
{
    if (!m_data || !IsImage())
        return nullptr;
    // An empty non-null array is an image of zero bytes; a null one would be refused by the image value.
    return std::make_shared<const VanrikImage>(m_data->isNull() ? QByteArray("", 0) : *m_data);
}

QCoro::Task<void> Attachment::LoadData(IAttachmentRepository& attachRepo)
{
    if (m_data)
        co_return;
    auto self = shared_from_this();
    auto data = co_await attachRepo.AttachmentDatabaseService().LoadData(self);
    setData(std::move(data));
}

QCoro::Task<VanrikImagePtr> Attachment::GetImageData(IAttachmentRepository& attachRepo)
{
    auto self = shared_from_this();
    co_await LoadData(attachRepo);
    co_return ImageData();
}

QCoro::Task<void> Attachment::SetAttachmentData(IAttachmentRepository& attachRepo, QByteArray bytes, QString mimeType)
{
    auto self = shared_from_this();
    setData(bytes);
    if (!mimeType.isEmpty() && mimeType != m_mimeType)
        setMimeType(mimeType);
    co_await attachRepo.AttachmentDatabaseService().UpdateData(self, bytes, m_mimeType);
}

} // namespace vanrik
