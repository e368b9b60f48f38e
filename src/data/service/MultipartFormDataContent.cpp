#include "data/service/MultipartFormDataContent.h"

#include <QUuid>

namespace vanrik {

MultipartFormDataContent::MultipartFormDataContent(QByteArray boundary)
    : m_boundary(boundary.isEmpty() ? QUuid::createUuid().toByteArray(QUuid::WithoutBraces) : std::move(boundary))
{
}

QByteArray MultipartFormDataContent::quoted(const QString& text)
{
    QByteArray out = text.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}

void MultipartFormDataContent::AddText(const QString& name, const QString& value)
{
    m_body += "--" + m_boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name="
              + quoted(name) + "\r\n\r\n" + value.toUtf8() + "\r\n";
}

void MultipartFormDataContent::AddFile(const QString& name, const QString& fileName, const QByteArray& bytes,
                                       const QByteArray& contentType)
{
    m_body += "--" + m_boundary + "\r\nContent-Type: " + contentType + "\r\nContent-Disposition: form-data; name="
              + quoted(name) + "; filename=" + quoted(fileName) + "\r\n\r\n" + bytes + "\r\n";
}

HttpContent MultipartFormDataContent::ToContent() const
{
    return HttpContent::FromBytes(m_body + "--" + m_boundary + "--\r\n",
                                  "multipart/form-data; boundary=\"" + m_boundary + '"');
}

} // namespace vanrik
