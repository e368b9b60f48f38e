#include "app/services/AccountFakes.h"
#include "common/FakePolicies.h"
#include "data/service/WebsiteAutoLoginService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "utility/Errors.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class OpenedPages final : public IVanrikWebLauncher
{
public:
    QList<QUrl> opened;
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        opened.append(uri);
        co_return;
    }
};

struct WebsiteHost : AccountHost
{
    std::shared_ptr<OpenedPages> browser = std::make_shared<OpenedPages>();
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    WebsiteAutoLoginService service{http, browser, settings, nullptr, policies, nullptr};

    WebsiteHost() { settings->Set(QStringLiteral("LoginToken"), NText(protect(QStringLiteral("api-token")))); }
    QUrl open(WebsiteTarget target, NText keyword = std::nullopt, WebsiteAutoLoginService::Parameters parameters = {})
    {
        runSync(service.OpenWebsiteWithAutoLogin(target, std::move(keyword), std::move(parameters)));
        return browser->opened.value(0);
    }
};

} // namespace

TEST(WebsiteAutoLoginServiceTest, WithTheAutoLoginSwitchedOffThePlainPageOpensWithoutARequest)
{
    WebsiteHost h;
    h.policies->webAutoLogin = false;
    const QUrl opened = h.open(WebsiteTarget::Account, QStringLiteral("profile-edit-profile"));
    EXPECT_TRUE(h.server.Requests().isEmpty());
    EXPECT_EQ(opened.adjusted(QUrl::RemoveQuery).toString(), h.endpoint() + QStringLiteral("/link/account"));
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("mtm_campaign")), QStringLiteral("app"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("mtm_kwd")), QStringLiteral("profile-edit-profile"));
}

TEST(WebsiteAutoLoginServiceTest, TheOneTimeLinkOpensAttributedAndThePlainPageWhenRefused)
{
    struct Case
    {
        const char* name;
        CannedReply reply;
        QString page; // without query
    };
    const QList<Case> cases = {
        {"link", CannedReply::Text(200, "OK", R"({"success":true,"link":"https://shop.example.org/once?t=s3cret"})"),
         QStringLiteral("https://shop.example.org/once")},
        {"no success", CannedReply::Text(200, "OK", R"({"success":false,"link":"https://shop.example.org/x"})"),
         QString()},
        {"refused", CannedReply::Text(401, "Unauthorized", "{}"), QString()},
    };
    for (const Case& c : cases) {
        WebsiteHost h;
        h.server.SetReply(QStringLiteral("/api/login-link/account"), c.reply);
        const QUrl opened = h.open(WebsiteTarget::Account, QStringLiteral("profile-edit-profile"));
        ASSERT_EQ(h.server.Requests().size(), 1) << c.name;
        EXPECT_EQ(h.server.Requests()[0].Method, "POST") << c.name;
        EXPECT_EQ(h.server.Requests()[0].Header("X-AUTH-TOKEN"), QByteArray("api-token")) << c.name;
        const QString page = c.page.isEmpty() ? h.endpoint() + QStringLiteral("/link/account") : c.page;
        EXPECT_EQ(opened.adjusted(QUrl::RemoveQuery).toString(), page) << c.name;
        const QUrlQuery query(opened);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("mtm_campaign")), QStringLiteral("app")) << c.name;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("mtm_kwd")), QStringLiteral("profile-edit-profile")) << c.name;
        if (c.page.startsWith(QStringLiteral("https://shop"))) {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("t")), QStringLiteral("s3cret")) << c.name;
        }
    }
}

TEST(WebsiteAutoLoginServiceTest, AProjectNameArrivesDecodedExactly)
{
    WebsiteHost h;
    h.server.SetReply(QStringLiteral("/api/login-link/project-management"), CannedReply::Text(403, "Forbidden"));
    const QString name = QStringLiteral("Büro Nord & Süd+1");
    const QUrl opened = h.open(WebsiteTarget::ProjectManagement, std::nullopt,
                               {{QStringLiteral("projId"), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")},
                                {QStringLiteral("projName"), name}});
    EXPECT_FALSE(opened.query(QUrl::FullyEncoded).contains(QStringLiteral("mtm_")));
    // As the web site reads it: "+" is a blank, the rest percent-decoded.
    QString projName;
    for (const QString& pair : opened.query(QUrl::FullyEncoded).split(QLatin1Char('&')))
        if (pair.startsWith(QStringLiteral("projName=")))
            projName = QUrl::fromPercentEncoding(pair.mid(9).replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
    EXPECT_EQ(projName, name);
    EXPECT_EQ(QUrlQuery(opened).queryItemValue(QStringLiteral("projId")),
              QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

TEST(WebsiteAutoLoginServiceTest, AnUndefinedTargetFailsBeforeAnyRequest)
{
    WebsiteHost h;
    try {
        h.open(static_cast<WebsiteTarget>(3));
        FAIL() << "no failure";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("This target is not defined."));
        EXPECT_EQ(e.paramName(), QStringLiteral("target"));
    }
    EXPECT_TRUE(h.server.Requests().isEmpty());
    EXPECT_TRUE(h.browser->opened.isEmpty());
}
