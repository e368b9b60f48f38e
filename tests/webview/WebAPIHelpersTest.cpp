#include "webview/WebAPIHelpers.h"
#include "webview/WebClientSchemeHandler.h"

#include "api/VanrikApi.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::api;
using namespace vanrik::test;

namespace {

ApiResponse answer(int status, std::optional<ApiContent> content = std::nullopt, NText type = std::nullopt)
{
    ApiResponse r;
    r.StatusCode = status;
    r.Content = std::move(content);
    r.ContentType = std::move(type);
    return r;
}

// A route that answers what the test says, or fails.
class StandInRoute final : public Route
{
public:
    std::function<ApiResponse()> result;
    QString RequestRegex() const override { return QStringLiteral("^/api/stand-in/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext&) override { co_return result(); }
};

} // namespace

TEST(WebAPIHelpers, RawResponses)
{
    struct Case
    {
        WebResourceResponse response;
        int status;
        QString reason;
        QString headers;
        QByteArray body;
    };
    const Case cases[] = {
        {WebAPIHelpers::CreateResponse(answer(200)), 200, "OK", "HTTP/1.1 200 OK\r\nContent-Type: \r\n", ""},
        {WebAPIHelpers::CreateResponse(answer(200, StringContent{u"Grüße"_qs}, u"text/plain"_qs)), 200, "OK",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", u"Grüße"_qs.toUtf8()},
        {WebAPIHelpers::CreateResponse(answer(200, ByteArrayContent{QByteArray("\x89PNG", 4)}, u"image/png"_qs)), 200,
         "OK", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n", QByteArray("\x89PNG", 4)},
        {WebAPIHelpers::CreateResponse(answer(404, StringContent{u"gone"_qs}, u"application/json"_qs)), 404,
         "Not Found", "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n", "Blocked Request"},
        {WebAPIHelpers::CreateResponse(answer(400)), 400, "Bad Request",
         "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\n", "Bad Request"},
        {WebAPIHelpers::CreateResponse(answer(204)), 204, "NoContent", "HTTP/1.1 204 NoContent\r\nContent-Type: \r\n",
         ""},
        {WebAPIHelpers::CreateDefaultResponse(403), 403, "Forbidden",
         "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\n", "Access Denied"},
        {WebAPIHelpers::CreateDefaultResponse(401), 401, "Unauthorized",
         "HTTP/1.1 401 Unauthorized\r\nContent-Type: text/plain\r\n", "Unauthorized Access"},
        {WebAPIHelpers::CreateDefaultResponse(500), 500, "Internal Server Error",
         "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\n", "Internal Server Error"},
        {WebAPIHelpers::CreateDefaultResponse(200), 200, "OK", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n",
         "Request Successful"},
        {WebAPIHelpers::CreateDefaultResponse(418), 418, "418", "HTTP/1.1 418 418\r\nContent-Type: text/plain\r\n",
         "Unhandled status code: 418"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.response.StatusCode, c.status) << c.headers.toStdString();
        EXPECT_EQ(c.response.ReasonPhrase, c.reason) << c.headers.toStdString();
        EXPECT_EQ(c.response.Headers, c.headers);
        EXPECT_EQ(c.response.Body, c.body) << c.headers.toStdString();
    }
    EXPECT_EQ(cases[2].response.ContentType(), QByteArray("image/png"));
    EXPECT_EQ(cases[0].response.ContentType(), QByteArray());
}

TEST(WebAPIHelpers, FilesAndTheirContentTypes)
{
    const std::pair<const char*, const char*> types[] = {
        {"/index.html", "Content-Type: text/html"},   {"/favicon.ico", "Content-Type: image/x-icon"},
        {"/index.css", "Content-Type: text/css"},     {"/index.js", "Content-Type: text/javascript"},
        {"/assets/logo-text.svg", "Content-Type: image/svg+xml"}, {"/index.JS", "Content-Type: text/text"},
        {"/data.json", "Content-Type: text/text"},    {"/js", "Content-Type: text/text"},
    };
    for (const auto& [path, header] : types)
        EXPECT_EQ(WebAPIHelpers::GetHeaderForFile(QString::fromLatin1(path)), QString::fromLatin1(header)) << path;

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("index.js")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("console.log(1);");
    file.close();
    const auto response = WebAPIHelpers::CreateResponseFromFile(file.fileName(), QStringLiteral("/index.js"));
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Headers, u"Content-Type: text/javascript"_qs);
    EXPECT_EQ(response.Body, QByteArray("console.log(1);"));
}

TEST(WebAPIHelpers, HeadersAndRequestContext)
{
    const auto headers = WebAPIHelpers::ConvertHeadersToDictionary(QList<std::pair<QByteArray, QByteArray>>{
        {"Accept", "text/html"}, {"X-Twice", "first"}, {"X-Twice", "second"}});
    EXPECT_EQ(headers.at(u"X-Twice"_qs), u"first"_qs);
    EXPECT_EQ(headers.size(), 2u);
    const auto context = WebAPIHelpers::ToRequestContext(QUrl(u"vanrik-webclient://app/api/title/0?zone=A+B"_qs),
                                                         "get", headers);
    EXPECT_EQ(context.Method(), u"get"_qs);
    EXPECT_EQ(context.Query(u"zone"_qs), u"A B"_qs);
    EXPECT_TRUE(context.Body().isEmpty());
}

TEST(WebAPIHelpers, ApiAnswersAndFailuresBecomeResponses)
{
    auto route = std::make_unique<StandInRoute>();
    StandInRoute* standIn = route.get();
    std::vector<std::unique_ptr<Route>> routes;
    routes.push_back(std::move(route));
    VanrikApi api(std::make_unique<Router>(std::move(routes)));
    auto logger = std::make_shared<MemoryLogger>();
    const QUrl url(u"vanrik-webclient://app/api/stand-in"_qs);

    standIn->result = [] { return answer(200, StringContent{u"{}"_qs}, u"application/json"_qs); };
    auto ok = runSync(WebAPIHelpers::HandleApiRequestAsync(api, url, "GET", {}, logger));
    EXPECT_EQ(ok.Body, QByteArray("{}"));
    EXPECT_EQ(ok.ContentType(), QByteArray("application/json"));

    standIn->result = []() -> ApiResponse { throw InvalidOperationError(u"ViewModel not found."_qs); };
    auto failed = runSync(WebAPIHelpers::HandleApiRequestAsync(api, url, "GET", {}, logger));
    EXPECT_EQ(failed.StatusCode, 500);
    EXPECT_EQ(failed.Body, QByteArray("Internal Server Error"));
    // The page is told why: the scheme handler answers it with the reason.
    EXPECT_EQ(failed.Failure, u"ViewModel not found."_qs);
    EXPECT_EQ(WebClientSchemeHandler::FailureBody(failed.Failure),
              QByteArray(R"({"vanrikApiError":"ViewModel not found."})"));
    EXPECT_TRUE(ok.Failure.isEmpty());

    auto unrouted = runSync(WebAPIHelpers::HandleApiRequestAsync(api, QUrl(u"vanrik-webclient://app/api/nothing"_qs),
                                                                 "GET", {}, logger));
    EXPECT_EQ(unrouted.StatusCode, 400);

    const auto entries = logger->entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(entries[0].message.startsWith(u"WebView API request started: GET vanrik-webclient://app/api/stand-in on thread"_qs))
        << entries[0].message.toStdString();
    EXPECT_TRUE(entries[1].message.contains(u"-> 200 after"_qs)) << entries[1].message.toStdString();
    EXPECT_EQ(entries[3].level, LogLevel::Error);
    EXPECT_TRUE(entries[3].message.startsWith(u"WebView API request failed: GET"_qs)) << entries[3].message.toStdString();
}
