#pragma once

#include "data/service/HttpContent.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vanrik {

// A "multipart/form-data" body built in memory, so its length is known.
class MultipartFormDataContent
{
public:
    // A boundary of its own when none is given.
    explicit MultipartFormDataContent(QByteArray boundary = {});

    void AddText(const QString& name, const QString& value);
    void AddFile(const QString& name, const QString& fileName, const QByteArray& bytes, const QByteArray& contentType);

    const QByteArray& Boundary() const { return m_boundary; }
    HttpContent ToContent() const;

private:
    static QByteArray quoted(const QString& text);
    QByteArray m_boundary;
    QByteArray m_body;
};

} // namespace vanrik
