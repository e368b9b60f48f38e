#include "data/model/VanrikImage.h"

#include "utility/Errors.h"

namespace vanrik {

VanrikImage::VanrikImage(QByteArray rawData)
    : m_rawData(std::move(rawData))
{
    if (m_rawData.isNull())
        throw ArgumentNullError(QStringLiteral("rawData"));
}

bool VanrikImage::IsPngData(const QByteArray& data) noexcept
{
    // Byte 0 is not examined.
    return data.size() >= 4 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}

bool VanrikImage::IsJpegData(const QByteArray& data) noexcept
{
    return data.size() >= 3 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0xD8 && quint8(data[2]) == 0xFF;
}

NText VanrikImage::GetMimeTypeGuess(bool strict) const
{
    if (IsPngData(m_rawData))
        return QStringLiteral("image/png");
    if (strict && !IsJpegData(m_rawData))
        return std::nullopt;
    return QStringLiteral("image/jpeg");
}

QString VanrikImage::GetFileExtensionGuess() const
{
    return IsPngData(m_rawData) ? QStringLiteral("png") : QStringLiteral("jpg");
}

QString VanrikImage::GetAsDataUrl() const
{
    const QString mime = IsPngData(m_rawData) ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    return QStringLiteral("data:%1;base64,%2").arg(mime, QString::fromLatin1(m_rawData.toBase64()));
}

} // namespace vanrik
