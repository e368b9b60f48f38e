#include "app/services/HttpService.h"
#include "app/services/ProxyHttpHandlerFactory.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestSupport.h"
#include "platform/SecretStorage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray basic(const char* user, const char* password)
{
    return "Basic " + (QByteArray(user) + ':' + password).toBase64();
}

// A proxy that wants credentials: 407 until a request brings Proxy-Authorization, then 200.
struct StandInProxy
{
    StandInHttpServer server;
    ProxyEnvironment environment{server.Url().toString(QUrl::RemovePath)};

    StandInProxy()
    {
        server.SetHandler([](const RecordedRequest& r) {
            if (!r.Header("Proxy-Authorization")) {
                CannedReply refuse = CannedReply::Text(407, "Proxy Authentication Required");
                refuse.Headers.append({QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"stand-in\"")});
                return refuse;
            }
            return CannedReply::Text(200, "OK", "through");
        });
    }
    // The Proxy-Authorization of every request that got through, in order.
    QList<QByteArray> admitted() const
    {
        QList<QByteArray> out;
        for (const RecordedRequest& r : server.Requests())
            if (r.Header("Proxy-Authorization"))
                out.append(*r.Header("Proxy-Authorization"));
        return out;
    }
};

struct ProxyHost
{
    QTemporaryDir dir;
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<SecretStorage> secrets =
        std::make_shared<SecretStorage>(DataProtection(dir.filePath(QStringLiteral("user.key"))));
    std::shared_ptr<IHttpService> service = std::make_shared<HttpService>(
        settings, secrets, nullptr, std::make_shared<ProxyHttpHandlerFactory>(settings), QStringLiteral("4.2.0.0"));

    int get(IHttpClient& client, const QString& address = QStringLiteral("http://api.example.invalid/x"))
    {
        return runSync(client.Send(HttpRequest::Get(QUrl(address)))).StatusCode;
    }
};

} // namespace

TEST(ProxyHttpHandlerFactoryTest, GivenProxyCredentialsStayWithTheirClient)
{
    StandInProxy proxy;
    ProxyHost h;
    auto tested = h.service->CreateHttpClient(QStringLiteral("anna"), QStringLiteral("typed"), true);
    EXPECT_EQ(h.get(*tested), 200);
    EXPECT_EQ(proxy.admitted(), QList<QByteArray>{basic("anna", "typed")});

    // A later client without the flag has only what the settings say: nothing while the proxy needs no sign-in.
    auto later = h.service->CreateHttpClient();
    EXPECT_EQ(h.get(*later), 407);
    EXPECT_EQ(proxy.admitted().size(), 1);

    h.settings->Set(QStringLiteral("ProxyServerNeedsAuthentication"), true);
    h.settings->Set(QStringLiteral("ProxyUsername"), NText(QStringLiteral("stored")));
    h.settings->proxyPassword = QStringLiteral("kept");
    // The flag false means the stored credentials, whatever was typed.
    auto notGiven = h.service->CreateHttpClient(QStringLiteral("anna"), QStringLiteral("typed"), false);
    EXPECT_EQ(h.get(*notGiven), 200);
    EXPECT_EQ(proxy.admitted().last(), basic("stored", "kept"));
    // Refused credentials end in the proxy's refusal, not in asking forever.
    proxy.server.SetHandler([](const RecordedRequest&) {
        CannedReply refuse = CannedReply::Text(407, "Proxy Authentication Required");
        refuse.Headers.append({QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"stand-in\"")});
        return refuse;
    });
    auto refused = h.service->CreateHttpClient(QStringLiteral("anna"), QStringLiteral("wrong"), true);
    EXPECT_EQ(h.get(*refused), 407);
}

TEST(ProxyHttpHandlerFactoryTest, NoSignInTravelsOverPlainHttpBeyondThisMachine)
{
    StandInProxy proxy;
    ProxyHost h;
    h.settings->Set(QStringLiteral("LoginToken"), NText(QString::fromLatin1(h.secrets->EncryptSecret(QStringLiteral("t")).toBase64())));
    auto client = h.service->CreateHttpClient(QStringLiteral("anna"), QStringLiteral("typed"), true);
    h.service->AddAuthentication(client->DefaultRequestHeaders());
    HttpRequest request = HttpRequest::Get(QUrl(QStringLiteral("http://api.example.invalid/x")));
    request.Headers.Set("Authorization", "Basic c2VjcmV0");
    EXPECT_EQ(runSync(client->Send(std::move(request))).StatusCode, 200);
    ASSERT_FALSE(proxy.server.Requests().isEmpty());
    for (const RecordedRequest& r : proxy.server.Requests()) {
        EXPECT_FALSE(r.Header("X-AUTH-TOKEN"));
        EXPECT_FALSE(r.Header("Authorization"));
    }
}
