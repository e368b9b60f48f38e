#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "data/json/WebFeedContracts.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

template <typename T>
QString writeFeed(const T& v)
{
    JsonWriter w;
    WebFeedContracts::Write(w, std::optional<T>(v));
    return w.toString();
}

} // namespace

TEST(WebFeedContractsTest, ReadsTheKnownPartOfAFeed)
{
    const auto feed = WebFeedContracts::ReadJsonFeed(parse(R"({
        "version":"https://jsonfeed.org/version/1.1","title":"Blog","icon":"https://x.example/i.png",
        "home_page_url":"https://x.example/","feed_url":"ftp://x.example/feed",
        "authors":[{"name":"A"}],
        "items":[
          {"id":"1","url":"https://x.example/p/1","title":"First","summary":"S","content_html":"<p>x</p>",
           "content_text":"x","date_published":"2024-03-01T10:00:00+01:00","date_modified":"2024-03-02T10:00:00Z",
           "image":"https://x.example/1.png","tags":["a"],"attachments":[{"url":"u"}]},
          {"id":"2","url":"p/2","image":"data:image/png;base64,AAAA"}
        ]})"));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->Title, QStringLiteral("Blog"));
    EXPECT_EQ(feed->Description, std::nullopt);
    EXPECT_EQ(feed->HomepageUrl, QStringLiteral("https://x.example/"));
    EXPECT_EQ(feed->FeedUrl, std::nullopt); // only http(s) addresses are taken
    ASSERT_TRUE(feed->Items);
    ASSERT_EQ(feed->Items->size(), 2u);
    const JsonFeedItem& first = *(*feed->Items)[0];
    EXPECT_EQ(first.ContentHTML, QStringLiteral("<p>x</p>"));
    ASSERT_TRUE(first.DatePublished);
    EXPECT_EQ(writeFeed(first),
              QStringLiteral(R"({"id":"1","url":"https://x.example/p/1","title":"First","summary":"S",)"
                             R"("content_html":"\u003Cp\u003Ex\u003C/p\u003E","date_published":"2024-03-01T10:00:00+01:00",)"
                             R"("image":"https://x.example/1.png"})"));
    const JsonFeedItem& second = *(*feed->Items)[1];
    EXPECT_EQ(second.Url, std::nullopt); // a relative address reads as absent
    EXPECT_EQ(second.Image, std::nullopt);
    EXPECT_EQ(second.DatePublished, std::nullopt);
    EXPECT_EQ(writeFeed(JsonFeedItem{}),
              QStringLiteral(R"({"id":null,"url":null,"title":null,"summary":null,"content_html":null,)"
                             R"("date_published":null,"image":null})"));
}

TEST(WebFeedContractsTest, FeedEdges)
{
    EXPECT_EQ(WebFeedContracts::ReadJsonFeed(parse(R"({"version":"v","title":"t"})"))->Items, std::nullopt);
    EXPECT_EQ(WebFeedContracts::ReadJsonFeed(parse(R"({"items":null})"))->Items, std::nullopt);
    EXPECT_FALSE(WebFeedContracts::ReadJsonFeed(parse("null")));
    EXPECT_EQ(writeFeed(JsonFeed{}), QStringLiteral(R"({"version":null,"title":null,"description":null,)"
                                                R"("home_page_url":null,"feed_url":null,"items":null})"));
    for (const char* bad : {R"({"items":[{"id":1}]})", R"({"items":{}})", R"({"items":[{"date_published":"yesterday"}]})",
                            R"({"title":["x"]})", R"([])"})
        EXPECT_THROW(WebFeedContracts::ReadJsonFeed(JsonDocument::parse(bad).root()), FormatError) << bad;
}

TEST(WebFeedContractsTest, HelpSiteReplies)
{
    const auto page = WebFeedContracts::ReadWordPressPostResponse(
        parse(R"({"id":7,"content":{"raw":"<!-- wp:paragraph -->","rendered":"<p></p>","protected":false},"title":{}})"));
    ASSERT_TRUE(page && page->Content);
    EXPECT_EQ(page->Content->RawContent, QStringLiteral("<!-- wp:paragraph -->"));
    EXPECT_EQ(WebFeedContracts::ReadWordPressPostResponse(parse(R"({"Content":{"raw":"x"}})"))->Content, std::nullopt);
    EXPECT_THROW(WebFeedContracts::ReadWordPressPostResponse(parse(R"({"content":{"raw":{}}})")), FormatError);
    EXPECT_EQ(writeFeed(WordPressPostResponse{WordPressPostContent{QStringLiteral("a")}}),
              QStringLiteral(R"({"content":{"raw":"a"}})"));

    const auto error = WebFeedContracts::ReadProfileErrorResponseMessage(
        parse(R"({"code":"rest_not_logged_in","message":"You are not currently logged in.","data":{"status":401}})"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, QStringLiteral("rest_not_logged_in"));
    EXPECT_EQ(error->Message, QStringLiteral("You are not currently logged in."));
    EXPECT_EQ(writeFeed(ProfileErrorResponseMessage{}), QStringLiteral(R"({"code":null,"message":null})"));
}
