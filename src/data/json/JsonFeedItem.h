#pragma once

#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

#include <optional>

namespace vanrik {

// One item of a JSON Feed, with the fields the news-feed service maps.
struct JsonFeedItem
{
    NText Id;
    // Address of the item's page (http or https only).
    NText Url;
    NText Title;
    NText Summary;
    NText ContentHTML;
    std::optional<DateTimeOffset> DatePublished;
    // Address of the item's main image (http or https only).
    NText Image;

    friend bool operator==(const JsonFeedItem&, const JsonFeedItem&) = default;
};

} // namespace vanrik
