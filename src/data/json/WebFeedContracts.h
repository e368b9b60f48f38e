#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonFeed.h"
#include "data/json/JsonFeedItem.h"
#include "data/json/JsonWriter.h"
#include "data/json/ProfileErrorResponseMessage.h"
#include "data/json/WordPressPostContent.h"
#include "data/json/WordPressPostResponse.h"

#include <optional>

namespace vanrik {

// News feeds (JSON Feed) and the help site's REST replies. Every key is always written, nulls as null. Reading
// starts from an object with every member null; each key in exact case sets its member, other keys are skipped.
// The document null reads as no object. The feed's addresses keep only http(s) addresses.
class WebFeedContracts
{
public:
    static void Write(JsonWriter& w, const std::optional<JsonFeed>& value);
    static std::optional<JsonFeed> ReadJsonFeed(const JsonElement& e);
    static void Write(JsonWriter& w, const std::optional<JsonFeedItem>& value);
    static std::optional<JsonFeedItem> ReadJsonFeedItem(const JsonElement& e);

    static void Write(JsonWriter& w, const std::optional<WordPressPostResponse>& value);
    static std::optional<WordPressPostResponse> ReadWordPressPostResponse(const JsonElement& e);
    static void Write(JsonWriter& w, const std::optional<WordPressPostContent>& value);
    static std::optional<WordPressPostContent> ReadWordPressPostContent(const JsonElement& e);

    static void Write(JsonWriter& w, const std::optional<ProfileErrorResponseMessage>& value);
    static std::optional<ProfileErrorResponseMessage> ReadProfileErrorResponseMessage(const JsonElement& e);
};

} // namespace vanrik
