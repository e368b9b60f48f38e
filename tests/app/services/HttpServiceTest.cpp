#include "app/services/HttpService.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestCertificates.h"
#include "common/TestSupport.h"
#include "data/json/JsonWriter.h"
#include "data/service/MultipartFormDataContent.h"
#include "platform/SecretStorage.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A service over a stand-in server, with secrets under a key of the test's own.
struct HttpHost
{
    ProxyEnvironment noProxy;
    QTemporaryDir dir;
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<SecretStorage> secrets =
        std::make_shared<SecretStorage>(DataProtection(dir.filePath(QStringLiteral("user.key"))));
    std::shared_ptr<IHttpService> service =
        std::make_shared<HttpService>(settings, secrets, nullptr, nullptr, QStringLiteral("4.2.0.0"));
    StandInHttpServer server;

    QString protect(const QString& secret) const { return QString::fromLatin1(secrets->EncryptSecret(secret).toBase64()); }
    HttpResponse send(HttpRequest request, IHttpClient* client = nullptr)
    {
        std::unique_ptr<IHttpClient> own;
        if (!client) {
            own = service->CreateHttpClient();
            client = own.get();
        }
        return runSync(client->Send(std::move(request)));
    }
};

} // namespace

TEST(HttpServiceTest, EveryClientNamesTheProductAndTheStoredSignIn)
{
    struct Case
    {
        const char* name;
        std::function<NText(HttpHost&)> stored;
        std::optional<QByteArray> authToken;     // "X-AUTH-TOKEN"
        std::optional<QByteArray> authorization; // "Authorization"
    };
    const QList<Case> cases = {
        {"no token", [](HttpHost&) { return NText(); }, QByteArray(""), std::nullopt},
        {"e-mail login", [](HttpHost& h) { return NText(h.protect(QStringLiteral("api-token"))); }, QByteArray("api-token"),
         std::nullopt},
        {"prefix in capitals", [](HttpHost&) { return NText(QStringLiteral("OAUTH:x")); }, QByteArray(""), std::nullopt},
        {"account token",
         [](HttpHost& h) { return NText(QStringLiteral("oauth:") + h.protect(QStringLiteral("access-1"))); },
         std::nullopt, QByteArray("Bearer access-1")},
        {"prefix alone", [](HttpHost&) { return NText(QStringLiteral("oauth:")); }, std::nullopt, QByteArray("Bearer")},
        {"another user's token", [](HttpHost&) { return NText(QStringLiteral("oauth:AAAA")); }, std::nullopt,
         QByteArray("Bearer")},
    };
    for (const Case& c : cases) {
        HttpHost h;
        h.server.SetReply(QStringLiteral("/who"), CannedReply::Text(200, "OK", "fine"));
        h.settings->Set(QStringLiteral("LoginToken"), c.stored(h));
        auto client = h.service->CreateHttpClient();
        h.service->AddAuthentication(client->DefaultRequestHeaders());
        const HttpResponse response = h.send(HttpRequest::Get(h.server.Url(QStringLiteral("/who"))), client.get());
        EXPECT_EQ(response.StatusCode, 200) << c.name;
        EXPECT_EQ(response.Body, "fine") << c.name;
        ASSERT_EQ(h.server.Requests().size(), 1) << c.name;
        const RecordedRequest& r = h.server.Requests()[0];
        EXPECT_EQ(r.Header("User-Agent"), QByteArray("Vanrik 4.2.0.0")) << c.name;
        EXPECT_EQ(r.Header("X-AUTH-TOKEN"), c.authToken) << c.name;
        EXPECT_EQ(r.Header("Authorization"), c.authorization) << c.name;
    }
}

TEST(HttpServiceTest, AGivenTokenWinsAndAnUnreadableOneFailsOnlyWhenAskedTo)
{
    HttpHost h;
    h.settings->Set(QStringLiteral("LoginToken"), NText(h.protect(QStringLiteral("stored"))));
    HttpHeaders given;
    h.service->AddAuthentication(given, QStringLiteral("oauth:") + h.protect(QStringLiteral("given")));
    EXPECT_EQ(given.Value("Authorization"), QByteArray("Bearer given"));
    EXPECT_FALSE(given.Contains("X-AUTH-TOKEN"));

    const QString foreign = QString::fromLatin1(QByteArray("not protected by anyone").toBase64());
    HttpHeaders quiet;
    h.service->AddAuthentication(quiet, foreign);
    EXPECT_EQ(quiet.Value("X-AUTH-TOKEN"), QByteArray(""));
    HttpHeaders strict;
    EXPECT_THROW(h.service->AddAuthentication(strict, QStringLiteral("oauth:") + foreign, true), VanrikError);
}

TEST(HttpServiceTest, BodiesArriveAsSentWithTheirContentTypes)
{
    HttpHost h;
    h.server.SetHandler([](const RecordedRequest&) { return CannedReply::Text(201, "Created"); });

    HttpRequest json = HttpRequest::Post(h.server.Url(QStringLiteral("/json")),
                                         IHttpService::SerializeToJsonAsHttpContent([](JsonWriter& w) {
                                             w.writeStartObject();
                                             w.writePropertyName(u"event_name");
                                             w.writeString(u"Start");
                                             w.writeEndObject();
                                         }));
    MultipartFormDataContent form(QByteArrayLiteral("b0undary"));
    form.AddText(QStringLiteral("_username"), QStringLiteral("anna@example.com"));
    form.AddText(QStringLiteral("_password"), QStringLiteral("p\u00e4ss w&rd"));
    HttpRequest multipart = HttpRequest::Post(h.server.Url(QStringLiteral("/login")), form.ToContent());
    HttpRequest text = HttpRequest::Post(h.server.Url(QStringLiteral("/text")), HttpContent::FromText(QStringLiteral("Grüße")));
    text.Method = "PUT";
    HttpRequest none = HttpRequest::Get(h.server.Url(QStringLiteral("/none?a=1&b=%20")));
    none.Method = "DELETE";
    auto stream = std::make_shared<QBuffer>();
    stream->setData(QByteArray(100000, 'x'));
    stream->open(QIODevice::ReadOnly);
    HttpRequest unknownLength = HttpRequest::Post(h.server.Url(QStringLiteral("/stream")),
                                                  HttpContent::FromStream(stream, "application/octet-stream"));

    for (HttpRequest* r : {&json, &multipart, &text, &none, &unknownLength})
        EXPECT_EQ(h.send(*r).StatusCode, 201);

    const auto& got = h.server.Requests();
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[0].Method, "POST");
    EXPECT_EQ(got[0].Header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(got[0].Body, R"({"event_name":"Start"})");

    EXPECT_EQ(got[1].Header("Content-Type"), QByteArray("multipart/form-data; boundary=\"b0undary\""));
    EXPECT_TRUE(got[1].Body.contains("Content-Disposition: form-data; name=\"_username\"\r\n\r\nanna@example.com\r\n"));
    EXPECT_TRUE(got[1].Body.contains(
        QByteArray("Content-Disposition: form-data; name=\"_password\"\r\n\r\n") + QStringLiteral("p\u00e4ss w&rd").toUtf8()));
    EXPECT_TRUE(got[1].Body.endsWith("--b0undary--\r\n"));

    EXPECT_EQ(got[2].Method, "PUT");
    EXPECT_EQ(got[2].Header("Content-Type"), QByteArray("text/plain; charset=utf-8"));
    EXPECT_EQ(got[2].Body, QStringLiteral("Grüße").toUtf8());

    EXPECT_EQ(got[3].Method, "DELETE");
    EXPECT_EQ(got[3].Path, QStringLiteral("/none"));
    EXPECT_EQ(got[3].Query, QStringLiteral("a=1&b=%20"));
    EXPECT_TRUE(got[3].Body.isEmpty());

    EXPECT_EQ(got[4].Body, QByteArray(100000, 'x'));
}

TEST(HttpServiceTest, TheStreamedSendCompletesAtTheHeaders)
{
    HttpHost h;
    CannedReply slowBody = CannedReply::Text(200, "OK", "the whole body");
    slowBody.BodyDelayMs = 300;
    slowBody.Headers.append({QByteArray("X-Kind"), QByteArray("slow")});
    h.server.SetReply(QStringLiteral("/slow"), slowBody);
    CannedReply unbounded = CannedReply::Text(200, "OK", QByteArray(70000, 'u'));
    unbounded.WithoutContentLength = true;
    h.server.SetReply(QStringLiteral("/unbounded"), unbounded);

    auto client = h.service->CreateHttpClient();
    HttpResponseMessage message = runSync(client->SendStreamed(HttpRequest::Get(h.server.Url(QStringLiteral("/slow")))));
    EXPECT_EQ(message.StatusCode, 200);
    EXPECT_EQ(message.Headers.Value("x-kind"), QByteArray("slow"));
    EXPECT_EQ(message.Body->bytesAvailable(), 0);
    EXPECT_EQ(runSync(message.ReadToEndAsync()).Body, "the whole body");

    EXPECT_EQ(h.send(HttpRequest::Get(h.server.Url(QStringLiteral("/unbounded")))).Body, QByteArray(70000, 'u'));
}

TEST(HttpServiceTest, NoAnswerIsAFailureAndNotAResponse)
{
    struct Case
    {
        const char* name;
        CannedReply reply;
        std::chrono::milliseconds timeout;
        bool timesOut;
    };
    CannedReply dropped;
    dropped.Drop = true;
    CannedReply brokenBody = CannedReply::Text(200, "OK", QByteArray(4000, 'b'));
    brokenBody.DropInBody = true;
    CannedReply late = CannedReply::Text(200, "OK", "late");
    late.DelayMs = 2000;
    const QList<Case> cases = {{"dropped", dropped, IHttpClient::kDefaultTimeout, false},
                               {"body broke off", brokenBody, IHttpClient::kDefaultTimeout, false},
                               {"too late", late, std::chrono::milliseconds(150), true}};
    for (const Case& c : cases) {
        HttpHost h;
        h.server.SetReply(QStringLiteral("/x"), c.reply);
        auto client = h.service->CreateHttpClient();
        client->SetTimeout(c.timeout);
        try {
            h.send(HttpRequest::Get(h.server.Url(QStringLiteral("/x"))), client.get());
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const HttpRequestTimeoutError&) {
            EXPECT_TRUE(c.timesOut) << c.name;
        } catch (const HttpRequestError&) {
            EXPECT_FALSE(c.timesOut) << c.name;
        }
    }

    HttpHost h;
    h.server.SetReply(QStringLiteral("/x"), late);
    auto client = h.service->CreateHttpClient();
    std::stop_source cancel;
    QTimer::singleShot(100, [&] { cancel.request_stop(); });
    EXPECT_THROW(runSync(client->Send(HttpRequest::Get(h.server.Url(QStringLiteral("/x"))), cancel.get_token())),
                 OperationCanceledError);
}

TEST(HttpServiceTest, CertificatesAreAlwaysVerified)
{
    const TestCertificates& certificates = TestCertificates::Get();
    HttpHost h;
    StandInHttpServer trusted(certificates.Server, certificates.ServerKey);
    trusted.SetReply(QStringLiteral("/"), CannedReply::Text(200, "OK", "secure"));
    StandInHttpServer foreign(certificates.Foreign, certificates.ForeignKey);
    foreign.SetReply(QStringLiteral("/"), CannedReply::Text(200, "OK", "secure"));

    EXPECT_EQ(h.send(HttpRequest::Get(trusted.Url())).Body, "secure");
    EXPECT_THROW(h.send(HttpRequest::Get(foreign.Url())), HttpRequestError);
    EXPECT_TRUE(foreign.Requests().isEmpty());
}

TEST(HttpServiceTest, TheVersionTextAlwaysHasFourParts)
{
    static const QRegularExpression fourParts(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    EXPECT_TRUE(fourParts.match(HttpService::GetVanrikVersionString()).hasMatch()) << HttpService::GetVanrikVersionString().toStdString();
}
