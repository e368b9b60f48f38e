#include "app/services/DataTransferManagerHelper.h"

#include "app/services/ClipboardExtensions.h"

#include <QImage>

namespace vanrik {

DataTransferManagerHelper::DataTransferManagerHelper(PictureProvider provider, QString title, QString description,
                                                     QString fileName)
    : m_provider(std::move(provider)), m_title(std::move(title)), m_description(std::move(description)),
      m_fileName(std::move(fileName))
{
}

DataTransferManagerHelper::~DataTransferManagerHelper() = default;

QCoro::Task<bool> DataTransferManagerHelper::ShowShareUI()
{
    if (!m_attached || !m_provider)
        co_return false;
    auto fetch = m_provider();
    const QByteArray png = co_await std::move(fetch);
    QImage image;
    if (png.isEmpty() || !image.loadFromData(png, "PNG"))
        co_return false;
    // The file lives as long as the helper: a receiving program may read it after the paste.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>();
    const QString path = m_folder->isValid() ? m_folder->filePath(m_fileName) : QString();
    if (!ClipboardExtensions::CarefullySetContent(ClipboardExtensions::ImageWithFile(png, path)))
        co_return false;
    co_return true;
}

} // namespace vanrik
