#include "app/services/OnlineServiceFakes.h"
#include "app/services/ServiceContainer.h"
#include "app/services/ShellServices.h"
#include "data/settings/OnlineAddresses.h"
#include "common/FakePolicies.h"
#include "common/LanguageScope.h"
#include "common/RecordingWebLauncher.h"
#include "common/TestCertificates.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/usernotification/DisplayUserNotificationsService.h"
#include "data/service/usernotification/UserNotificationFetcher.h"
#include "data/service/usernotification/UserNotificationService.h"
#include "data/viewmodel/ScriptedMessageBox.h"
#include "utility/MemoryLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kPath = QStringLiteral("/update/vanrik-user-notifications.json");

QJsonObject notice(int n, QJsonObject conditions = {}, QJsonObject extra = {})
{
    QJsonObject o{{QStringLiteral("id"), QStringLiteral("00000000-0000-0000-0000-00000000000%1").arg(n)},
                  {QStringLiteral("title"), QStringLiteral("Title %1").arg(n)},
                  {QStringLiteral("message"), QStringLiteral("Message %1").arg(n)},
                  {QStringLiteral("conditions"), conditions}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

struct NoticeHost : OnlineHost
{
    StandInHttpServer tls{TestCertificates::Get().Server, TestCertificates::Get().ServerKey};
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<RecordingWebLauncher> links = std::make_shared<RecordingWebLauncher>();

    void publish(const QJsonArray& notices)
    {
        tls.SetReply(kPath, CannedReply::Text(200, "OK",
                                              QJsonDocument(QJsonObject{{QStringLiteral("notifications"), notices}})
                                                  .toJson(QJsonDocument::Compact),
                                              "application/json"));
    }
    std::shared_ptr<UserNotificationService> notifications(Version installed = Version(4, 2, 1, 0))
    {
        auto fetcher = std::make_shared<UserNotificationFetcher>(service, tls.Url(kPath), log);
        return std::make_shared<UserNotificationService>(fetcher, settings, policies, installed, log);
    }
    QStringList shownTitles(Version installed = Version(4, 2, 1, 0))
    {
        DisplayUserNotificationsService display(notifications(installed), boxes, links, log);
        boxes->boxes.clear();
        runSync(display.DisplayUserNotificationIfAvailable());
        QStringList titles;
        for (const auto& b : boxes->boxes)
            titles << b.title;
        return titles;
    }
};

} // namespace

TEST(UserNotificationsTest, ApplicableNoticesShowLastFirstOncePerRun)
{
    NoticeHost h;
    h.publish({notice(1), notice(2), notice(3)});
    DisplayUserNotificationsService display(h.notifications(), h.boxes, h.links, h.log);
    runSync(display.DisplayUserNotificationIfAvailable());
    runSync(display.DisplayUserNotificationIfAvailable());
    ASSERT_EQ(h.boxes->boxes.size(), 3u);
    EXPECT_EQ(h.boxes->boxes[0].title, u"Title 3");
    EXPECT_EQ(h.boxes->boxes[0].message, u"Message 3");
    EXPECT_EQ(h.boxes->boxes[2].title, u"Title 1");
    EXPECT_EQ(h.tls.RequestsTo(kPath).size(), 1);
}

TEST(UserNotificationsTest, VersionBoundsDecide)
{
    const struct
    {
        QJsonObject conditions;
        Version installed;
        bool shown;
    } cases[] = {
        {{{QStringLiteral("min_version"), QStringLiteral("4.2")}}, Version(4, 1, 9, 0), false},
        {{{QStringLiteral("min_version"), QStringLiteral("4.2")}}, Version(4, 2, 0, 0), true},
        {{{QStringLiteral("max_version"), QStringLiteral("4.2")}}, Version(4, 2, 0, 1), false},
        {{{QStringLiteral("min_version"), QStringLiteral("four")}}, Version(4, 2, 0, 0), false},
        {{{QStringLiteral("min_version"), QString()}}, Version(4, 2, 0, 0), true},
        {{{QStringLiteral("max_windows_version"), QStringLiteral("10.0.19045")}}, Version(4, 2, 0, 0), false},
        {{{QStringLiteral("min_windows_version"), QStringLiteral("10.0")}}, Version(4, 2, 0, 0), false},
        {{{QStringLiteral("packaged_only"), true}}, Version(4, 2, 0, 0), false},
    };
    for (const auto& c : cases) {
        NoticeHost h;
        h.publish({notice(1, c.conditions)});
        EXPECT_EQ(h.shownTitles(c.installed).size(), c.shown ? 1 : 0)
            << QJsonDocument(c.conditions).toJson().toStdString() << c.installed.toString().toStdString();
    }
}

TEST(UserNotificationsTest, ShowOnceSurvivesANewServiceOverTheSameSettings)
{
    NoticeHost h;
    h.publish({notice(1, {{QStringLiteral("show_once"), true}}), notice(2)});
    EXPECT_EQ(h.shownTitles(), QStringList({QStringLiteral("Title 2"), QStringLiteral("Title 1")}));
    EXPECT_EQ(h.settings->ShownNotificationIds(), QList<Guid>{Guid::parse(QStringLiteral("00000000-0000-0000-0000-000000000001"))});
    // After a restart: the show-once notice stays away, the other one comes again.
    EXPECT_EQ(h.shownTitles(), QStringList{QStringLiteral("Title 2")});
    EXPECT_TRUE(h.log->contains(QStringLiteral("already shown and marked as show-once")));
}

TEST(UserNotificationsTest, UnderThePolicyNothingIsFetchedAndAFailedFetchIsRetried)
{
    NoticeHost h;
    h.publish({notice(1)});
    h.policies->userNotifications = false;
    EXPECT_TRUE(h.shownTitles().isEmpty());
    EXPECT_TRUE(h.tls.Requests().isEmpty());

    h.policies->userNotifications = true;
    h.tls.SetReplies(kPath, {CannedReply::Text(500, "Internal Server Error"),
                             CannedReply::Text(200, "OK", R"({"notifications":[]})", "application/json")});
    DisplayUserNotificationsService display(h.notifications(), h.boxes, h.links, h.log);
    runSync(display.DisplayUserNotificationIfAvailable());
    EXPECT_TRUE(h.log->contains(QStringLiteral("Failed to fetch notifications. Status code: 500")));
    runSync(display.DisplayUserNotificationIfAvailable());
    runSync(display.DisplayUserNotificationIfAvailable());
    EXPECT_EQ(h.tls.RequestsTo(kPath).size(), 2);
}

// A build that names no channel of its own reads the one at its fixed path on the website.
TEST(UserNotificationsTest, WithoutAnAddressOfItsOwnTheChannelLiesOnTheWebsite)
{
    NoticeHost h;
    h.publish({notice(1)});
    ServiceCollection services;
    ShellServices::Register(services);
    services.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [p = h.policies](ServiceResolver&) { return p; });
    services.Add<IHttpService>(ServiceLifetime::Singleton, [http = h.service](ServiceResolver&) { return http; });
    auto addresses = std::make_shared<OnlineAddresses>();
    addresses->Website = h.tls.Url(QStringLiteral("/")).toString();
    services.Add<OnlineAddresses>(ServiceLifetime::Singleton, [addresses](ServiceResolver&) { return addresses; });
    ServiceContainer root(services);
    const auto fetched = runSync(GetRequiredService<IUserNotificationFetcher>(&root)->FetchNotificationsAsync());
    ASSERT_TRUE(fetched);
    ASSERT_EQ(fetched->size(), 1u);
    EXPECT_EQ(h.tls.RequestsTo(kPath).size(), 1);
    root.Dispose();
}

TEST(UserNotificationsTest, AChannelDocumentThatDoesNotReadIsToldAsSuchAndShowsNothing)
{
    for (const QByteArray body : {QByteArray("not json"), QByteArray(R"({"notifications":[{"id":null}]})"),
                                  QByteArray(R"({"notifications":{}})")}) {
        SCOPED_TRACE(body.toStdString());
        NoticeHost h;
        h.tls.SetReply(kPath, CannedReply::Text(200, "OK", body, "application/json"));
        EXPECT_TRUE(h.shownTitles().isEmpty());
        EXPECT_TRUE(h.log->contains(
            QStringLiteral("The JSON response could not be deserialized during the fetching of notifications.")));
        EXPECT_FALSE(h.log->contains(QStringLiteral("Failed to fetch user notifications.")));
    }
}

TEST(UserNotificationsTest, ActionLinksOpenOnlyOverHttpsAndOnlyOnTheActionButton)
{
    InterfaceLanguage english(QLocale::English);
    NoticeHost h;
    const QString https = QStringLiteral("https://maker.example/news");
    h.publish({notice(3, {}, {{QStringLiteral("action_url"), QStringLiteral("http://maker.example/plain")}}),
               notice(2, {}, {{QStringLiteral("action_url"), https}, {QStringLiteral("action_button_text"), QStringLiteral("Read")}}),
               notice(1, {{QStringLiteral("show_once"), true}}, {{QStringLiteral("action_url"), https}})});
    h.boxes->answers = {MessageBoxResult::Cancel, MessageBoxResult::OK};
    DisplayUserNotificationsService display(h.notifications(), h.boxes, h.links, h.log);
    runSync(display.DisplayUserNotificationIfAvailable());

    ASSERT_EQ(h.boxes->boxes.size(), 3u);
    EXPECT_EQ(h.boxes->boxes[0].primary, u"Learn More"); // closed: nothing opens, but it counts as shown
    EXPECT_EQ(h.boxes->boxes[1].primary, u"Read");
    EXPECT_TRUE(h.boxes->boxes[2].primary.isEmpty()); // the http link: a plain notice
    EXPECT_EQ(h.links->opened, std::vector<QUrl>{QUrl(https)});
    EXPECT_EQ(h.settings->ShownNotificationIds().size(), 1);
    EXPECT_TRUE(h.log->contains(QStringLiteral("only https addresses are opened")));
}
