#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace vanrik::api {

// A text body, sent as UTF-8.
struct StringContent
{
    QString Text;
};

// A body of bytes, sent as they are.
struct ByteArrayContent
{
    QByteArray Bytes;
};

using ApiContent = std::variant<StringContent, ByteArrayContent>;

} // namespace vanrik::api
