#pragma once

#include "data/json/JsonFeedItem.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik {

// The part of a JSON Feed document the system knows. Items may be null in the document and stay so.
struct JsonFeed
{
    NText Version;
    NText Title;
    NText Description;
    // Addresses of the site and of the feed (http or https only).
    NText HomepageUrl;
    NText FeedUrl;
    std::optional<std::vector<std::optional<JsonFeedItem>>> Items;
};

} // namespace vanrik
