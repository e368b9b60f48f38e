#include "data/json/WebFeedContracts.h"

#include "data/json/JsonCollections.h"
#include "data/json/JsonWebAddress.h"

namespace vanrik {

namespace {

struct WebFeedKeys
{
    JsonKey version{u"version"};
    JsonKey title{u"title"};
    JsonKey description{u"description"};
    JsonKey homePageUrl{u"home_page_url"};
    JsonKey feedUrl{u"feed_url"};
    JsonKey items{u"items"};
    JsonKey id{u"id"};
    JsonKey url{u"url"};
    JsonKey summary{u"summary"};
    JsonKey contentHtml{u"content_html"};
    JsonKey datePublished{u"date_published"};
    JsonKey image{u"image"};
    JsonKey content{u"content"};
    JsonKey raw{u"raw"};
    JsonKey code{u"code"};
    JsonKey message{u"message"};
};

const WebFeedKeys& webFeedKeys()
{
    static const WebFeedKeys k;
    return k;
}

} // namespace

void WebFeedContracts::Write(JsonWriter& w, const std::optional<JsonFeed>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const WebFeedKeys& k = webFeedKeys();
    w.writeStartObject();
    w.writePropertyName(k.version);
    w.writeString(v->Version);
    w.writePropertyName(k.title);
    w.writeString(v->Title);
    w.writePropertyName(k.description);
    w.writeString(v->Description);
    w.writePropertyName(k.homePageUrl);
    w.writeString(v->HomepageUrl);
    w.writePropertyName(k.feedUrl);
    w.writeString(v->FeedUrl);
    w.writePropertyName(k.items);
    if (v->Items)
        JsonCollections::writeArray(w, *v->Items, [](JsonWriter& w, const auto& item) { Write(w, item); });
    else
        w.writeNull();
    w.writeEndObject();
}

std::optional<JsonFeed> WebFeedContracts::ReadJsonFeed(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    JsonFeed v;
    for (const auto& m : e.membersOf(u"JsonFeed")) {
        const JsonElement& x = m.value();
        if (m.is(u"version"))
            v.Version = x.getNText();
        else if (m.is(u"title"))
            v.Title = x.getNText();
        else if (m.is(u"description"))
            v.Description = x.getNText();
        else if (m.is(u"home_page_url"))
            v.HomepageUrl = JsonWebAddress::Read(x);
        else if (m.is(u"feed_url"))
            v.FeedUrl = JsonWebAddress::Read(x);
        else if (m.is(u"items"))
            v.Items = x.getNullable([](const JsonElement& y) {
                return JsonCollections::readArray<std::optional<JsonFeedItem>>(y, ReadJsonFeedItem);
            });
    }
    return v;
}

void WebFeedContracts::Write(JsonWriter& w, const std::optional<JsonFeedItem>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const WebFeedKeys& k = webFeedKeys();
    w.writeStartObject();
    w.writePropertyName(k.id);
    w.writeString(v->Id);
    w.writePropertyName(k.url);
    w.writeString(v->Url);
    w.writePropertyName(k.title);
    w.writeString(v->Title);
    w.writePropertyName(k.summary);
    w.writeString(v->Summary);
    w.writePropertyName(k.contentHtml);
    w.writeString(v->ContentHTML);
    w.writePropertyName(k.datePublished);
    w.writeOptional(v->DatePublished);
    w.writePropertyName(k.image);
    w.writeString(v->Image);
    w.writeEndObject();
}

std::optional<JsonFeedItem> WebFeedContracts::ReadJsonFeedItem(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    JsonFeedItem v;
    for (const auto& m : e.membersOf(u"JsonFeedItem")) {
        const JsonElement& x = m.value();
        if (m.is(u"id"))
            v.Id = x.getNText();
        else if (m.is(u"url"))
            v.Url = JsonWebAddress::Read(x);
        else if (m.is(u"title"))
            v.Title = x.getNText();
        else if (m.is(u"summary"))
            v.Summary = x.getNText();
        else if (m.is(u"content_html"))
            v.ContentHTML = x.getNText();
        else if (m.is(u"date_published"))
            v.DatePublished = x.getNullable([](const JsonElement& y) { return y.getDateTimeOffset(); });
        else if (m.is(u"image"))
            v.Image = JsonWebAddress::Read(x);
    }
    return v;
}

void WebFeedContracts::Write(JsonWriter& w, const std::optional<WordPressPostResponse>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    w.writeStartObject();
    w.writePropertyName(webFeedKeys().content);
    Write(w, v->Content);
    w.writeEndObject();
}

std::optional<WordPressPostResponse> WebFeedContracts::ReadWordPressPostResponse(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    WordPressPostResponse v;
    for (const auto& m : e.membersOf(u"WordPressPostResponse"))
        if (m.is(u"content"))
            v.Content = ReadWordPressPostContent(m.value());
    return v;
}

void WebFeedContracts::Write(JsonWriter& w, const std::optional<WordPressPostContent>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    w.writeStartObject();
    w.writePropertyName(webFeedKeys().raw);
    w.writeString(v->RawContent);
    w.writeEndObject();
}

std::optional<WordPressPostContent> WebFeedContracts::ReadWordPressPostContent(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    WordPressPostContent v;
    for (const auto& m : e.membersOf(u"WordPressPostContent"))
        if (m.is(u"raw"))
            v.RawContent = m.value().getNText();
    return v;
}

void WebFeedContracts::Write(JsonWriter& w, const std::optional<ProfileErrorResponseMessage>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const WebFeedKeys& k = webFeedKeys();
    w.writeStartObject();
    w.writePropertyName(k.code);
    w.writeString(v->Code);
    w.writePropertyName(k.message);
    w.writeString(v->Message);
    w.writeEndObject();
}

std::optional<ProfileErrorResponseMessage> WebFeedContracts::ReadProfileErrorResponseMessage(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    ProfileErrorResponseMessage v;
    for (const auto& m : e.membersOf(u"ProfileErrorResponseMessage")) {
        if (m.is(u"code"))
            v.Code = m.value().getNText();
        else if (m.is(u"message"))
            v.Message = m.value().getNText();
    }
    return v;
}

} // namespace vanrik
