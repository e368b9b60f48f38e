#pragma once

#include "api/ApiContent.h"
#include "utility/NText.h"

#include <QUrl>
#include <optional>

namespace vanrik::api {

// What a route answers: a status, and optionally a body with its media type.
struct ApiResponse
{
    std::optional<ApiContent> Content;
    NText ContentType;
    std::optional<QUrl> Uri;
    int StatusCode = 200;

    static ApiResponse Status(int statusCode, std::optional<QUrl> uri = std::nullopt)
    {
        ApiResponse r;
        r.StatusCode = statusCode;
        r.Uri = std::move(uri);
        return r;
    }
    static ApiResponse Text(int statusCode, const QString& contentType, const QString& text,
                            std::optional<QUrl> uri = std::nullopt)
    {
        ApiResponse r;
        r.StatusCode = statusCode;
        r.ContentType = contentType;
        r.Content = StringContent{text};
        r.Uri = std::move(uri);
        return r;
    }
};

} // namespace vanrik::api
