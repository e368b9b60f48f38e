#pragma once

#include "data/service/HttpHeaders.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

namespace vanrik {

// The body of a request with its content headers ("Content-Type" and the like). Either bytes, whose length is
// known, or a readable device of unknown length that is read once while the request goes out.
class HttpContent
{
public:
    HttpContent() = default;

    static HttpContent FromBytes(QByteArray bytes, const QByteArray& contentType = {});
    // UTF-8 text with the media type and "; charset=utf-8".
    static HttpContent FromText(const QString& text, const QByteArray& mediaType = QByteArrayLiteral("text/plain"));
    static HttpContent FromStream(std::shared_ptr<QIODevice> device, const QByteArray& contentType = {});

    // The length when it is known (bytes), none for a stream.
    std::optional<qint64> Length() const;
    bool IsStream() const { return m_stream != nullptr; }
    const QByteArray& Bytes() const { return m_bytes; }
    const std::shared_ptr<QIODevice>& Stream() const { return m_stream; }

    HttpHeaders Headers;

private:
    QByteArray m_bytes;
    std::shared_ptr<QIODevice> m_stream;
};

} // namespace vanrik
