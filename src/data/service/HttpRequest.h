#pragma once

#include "data/service/HttpContent.h"
#include "data/service/HttpHeaders.h"

#include <QByteArray>
#include <QUrl>
#include <optional>

namespace vanrik {

// One request: any method, request headers and an optional body with its content headers.
struct HttpRequest
{
    QByteArray Method = QByteArrayLiteral("GET");
    QUrl Url;
    HttpHeaders Headers;
    std::optional<HttpContent> Content;

    static HttpRequest Get(QUrl url)
    {
        HttpRequest r;
        r.Url = std::move(url);
        return r;
    }
    static HttpRequest Post(QUrl url, HttpContent content)
    {
        HttpRequest r;
        r.Method = QByteArrayLiteral("POST");
        r.Url = std::move(url);
        r.Content = std::move(content);
        return r;
    }
};

} // namespace vanrik
