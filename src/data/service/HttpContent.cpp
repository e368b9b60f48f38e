#include "data/service/HttpContent.h"

namespace vanrik {

HttpContent HttpContent::FromBytes(QByteArray bytes, const QByteArray& contentType)
{
    HttpContent content;
    content.m_bytes = std::move(bytes);
    if (!contentType.isEmpty())
        content.Headers.Set(QByteArrayLiteral("Content-Type"), contentType);
    return content;
}

HttpContent HttpContent::FromText(const QString& text, const QByteArray& mediaType)
{
    return FromBytes(text.toUtf8(), mediaType + QByteArrayLiteral("; charset=utf-8"));
}

HttpContent HttpContent::FromStream(std::shared_ptr<QIODevice> device, const QByteArray& contentType)
{
    HttpContent content;
    content.m_stream = std::move(device);
    if (!contentType.isEmpty())
        content.Headers.Set(QByteArrayLiteral("Content-Type"), contentType);
    return content;
}

std::optional<qint64> HttpContent::Length() const
{
    if (m_stream)
        return std::nullopt;
    return m_bytes.size();
}

} // namespace vanrik
