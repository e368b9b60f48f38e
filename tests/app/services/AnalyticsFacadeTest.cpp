#include "app/services/InactiveCrashReportingClient.h"
#include "app/services/OnlineServiceFakes.h"
#include "common/FakePolicies.h"
#include "common/WaitUntil.h"
#include "data/service/AnalyticsEventService.h"
#include "data/service/MatomoStats.h"
#include "data/service/VanrikAnalytics.h"
#include "platform/ProcessStartTime.h"
#include "platform/UnpackagedStateSaverFactory.h"
#include "utility/ManualClock.h"
#include "utility/ManualDelay.h"
#include "utility/ManualIntervalTimer.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A facade whose statistics client talks to the stand-in.
struct FacadeHost : OnlineHost
{
    std::shared_ptr<IHttpService> http = service;
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    std::shared_ptr<InactiveCrashReportingClient> crumbs = std::make_shared<InactiveCrashReportingClient>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<MemoryLogger> statsLog = std::make_shared<MemoryLogger>();
    int statsMade = 0;
    std::optional<double> sinceStart = 1234.5;
    std::shared_ptr<VanrikAnalytics> facade;

    FacadeHost()
    {
        server.SetReply(QStringLiteral("/matomo.php"), CannedReply::Text(200, "OK"));
        VanrikAnalytics::Services s;
        s.policies = policies;
        s.breadcrumbs = crumbs;
        s.clock = std::make_shared<ManualClock>();
        s.delay = delay;
        s.sinceProcessStart = [this] { return sinceStart; };
        s.makeStats = [this] {
            ++statsMade;
            MatomoStats::Options o;
            o.http = http;
            o.installedVersion = Version(4, 2);
            o.deviceDetails = std::make_shared<FakeDeviceDetails>();
            o.stateSavers = std::make_shared<UnpackagedStateSaverFactory>();
            o.logger = statsLog;
            o.endpoint = server.Url(QStringLiteral("/"));
            o.makeTimer = [] { return std::make_unique<ManualIntervalTimer>(); };
            return std::make_shared<MatomoStats>(std::move(o));
        };
        facade = VanrikAnalytics::Create(std::move(s));
    }
    std::size_t queued() const { return facade->Stats() ? facade->Stats()->QueueLength() : 0; }
    QList<RecordedRequest> sent() const { return server.RequestsTo(QStringLiteral("/matomo.php")); }
};

} // namespace

TEST(VanrikAnalyticsTest, EventsLeaveBreadcrumbsAndAreQueuedOnceStarted)
{
    FacadeHost h;
    EXPECT_EQ(VanrikAnalytics::Current(), h.facade);
    h.facade->TrackEvent(QStringLiteral("BeforeStart"), {{QStringLiteral("Theme"), QStringLiteral("Dark")}});
    runSync(h.facade->Start());
    ASSERT_TRUE(h.facade->Stats());
    EXPECT_TRUE(h.facade->Stats()->IsStarted());
    h.facade->TrackEvent(QStringLiteral("AddElement"), {{QStringLiteral("Kind"), QStringLiteral("Sensor")}});
    h.facade->TrackLaunchTime(QStringLiteral("Launch"));
    h.facade->TrackLoadTime(QStringLiteral("ProjectLoaded"), 812.0, {});
    EXPECT_EQ(h.queued(), 3u);

    const auto crumbs = h.crumbs->Breadcrumbs();
    ASSERT_EQ(crumbs.size(), 4u);
    EXPECT_EQ(crumbs[0].Message, u"BeforeStart");
    EXPECT_EQ(crumbs[0].Data.value(QStringLiteral("Theme")), u"Dark");
    EXPECT_EQ(crumbs[1].Data.value(QStringLiteral("Kind")), u"Sensor");

    // The launch time counts from the process's start as the kernel recorded it.
    runSync(h.facade->Stats()->ProcessQueue());
    ASSERT_EQ(h.sent().size(), 3);
    EXPECT_TRUE(h.sent()[1].Query.contains(QStringLiteral("pf_onl=1234"))) << h.sent()[1].Query.toStdString();
    EXPECT_TRUE(h.sent()[2].Query.contains(QStringLiteral("pf_tfr=812"))) << h.sent()[2].Query.toStdString();
    EXPECT_FALSE(h.sent()[0].Query.contains(QStringLiteral("Sensor"))); // data stays on this machine
}

TEST(VanrikAnalyticsTest, FlushSendsTheRestOnceThenOnlyBreadcrumbsRemain)
{
    FacadeHost h;
    runSync(h.facade->Start());
    h.facade->TrackEvent(QStringLiteral("CleanAppShutdown"));
    auto log = std::make_shared<MemoryLogger>();
    runSync(h.facade->Flush(log));
    ASSERT_EQ(h.sent().size(), 1);
    QStringList lines;
    for (const auto& e : log->entries())
        lines.append(e.message);
    EXPECT_EQ(lines, (QStringList{"Will dispose", "Disposed", "Will flush", "Flushed"}));
    EXPECT_FALSE(h.facade->Stats());

    h.facade->TrackEvent(QStringLiteral("Late"));
    runSync(h.facade->Flush(log));
    EXPECT_EQ(h.sent().size(), 1);
    EXPECT_EQ(log->entries().size(), 4u);
    EXPECT_EQ(h.crumbs->Breadcrumbs().back().Message, u"Late");
}

TEST(VanrikAnalyticsTest, UnderTheTelemetryPolicyNothingIsEverSent)
{
    FacadeHost h;
    h.policies->telemetry = false;
    runSync(h.facade->Start());
    EXPECT_EQ(h.statsMade, 0);
    EXPECT_FALSE(h.facade->Stats());
    h.facade->TrackEvent(QStringLiteral("AddZone"));
    h.facade->TrackLaunchTime(QStringLiteral("Launch"));
    auto handle = h.facade->TrackEventAfterDelay(QStringLiteral("Later"), std::chrono::seconds(3));
    h.delay->advance(std::chrono::seconds(3));
    settle();
    auto log = std::make_shared<MemoryLogger>();
    runSync(h.facade->Flush(log));
    EXPECT_TRUE(log->entries().empty());
    EXPECT_EQ(h.crumbs->Breadcrumbs().size(), 3u); // breadcrumbs are left all the same
    EXPECT_TRUE(h.server.Requests().isEmpty());

    AnalyticsEventService events(h.http, h.policies, h.settings, log);
    h.settings->Set(QStringLiteral("ApiEndpoint"), h.server.Url(QStringLiteral("/")).toString());
    runSync(events.TrackEventAsync(QStringLiteral("ai-search-result-clicked"), std::monostate{}));
    EXPECT_TRUE(h.server.Requests().isEmpty());
    EXPECT_TRUE(log->entries().empty());
}

TEST(VanrikAnalyticsTest, DelayedEventsAreRecordedUnlessTheirHandleIsDisposedFirst)
{
    FacadeHost h;
    runSync(h.facade->Start());

    auto cancelled = h.facade->TrackEventAfterDelay(QStringLiteral("ComponentOverviewOpen3s"), std::chrono::seconds(3));
    h.delay->advance(std::chrono::seconds(1));
    settle();
    cancelled.Dispose();
    cancelled.Dispose();
    h.delay->advance(std::chrono::seconds(5));
    settle();
    EXPECT_EQ(h.queued(), 0u);
    EXPECT_TRUE(h.crumbs->Breadcrumbs().empty());

    auto kept = h.facade->TrackEventAfterDelay(QStringLiteral("ComponentOverviewOpen3s"), std::chrono::seconds(3));
    h.delay->advance(std::chrono::milliseconds(2999));
    settle();
    EXPECT_EQ(h.queued(), 0u);
    h.delay->advance(std::chrono::milliseconds(1));
    settle();
    EXPECT_EQ(h.queued(), 1u);
    ASSERT_EQ(h.crumbs->Breadcrumbs().size(), 1u);
    EXPECT_TRUE(h.crumbs->Breadcrumbs()[0].Data.isEmpty());
    kept.Dispose(); // after the event: harmless
    kept.Dispose();
    EXPECT_EQ(h.queued(), 1u);
}

TEST(ProcessStartTimeTest, ElapsedComesFromTheKernelsRecordOfTheStart)
{
    // Field 22 counts clock ticks since boot; the name may hold spaces and parentheses.
    const QByteArray stat = "4242 (my (odd) prog) S 1 4242 4242 0 -1 4194560 100 0 0 0 1 2 0 0 20 0 1 0 "
                            "1500 123456 789 18446744073709551615";
    EXPECT_EQ(ProcessStartTime::ElapsedMilliseconds(stat, "20.34 40.00\n", 100), std::optional<double>(5340.0));
    EXPECT_EQ(ProcessStartTime::ElapsedMilliseconds(stat, "garbage", 100), std::nullopt);
    EXPECT_EQ(ProcessStartTime::ElapsedMilliseconds("4242 (short) S 1", "20.34 40.00", 100), std::nullopt);
    EXPECT_EQ(ProcessStartTime::ElapsedMilliseconds(stat, "20.34", 0), std::nullopt);

    // This test process started before this test did.
    const auto elapsed = ProcessStartTime::ElapsedMilliseconds();
    ASSERT_TRUE(elapsed.has_value());
    EXPECT_GE(*elapsed, 0.0);
}

TEST(AnalyticsEventServiceTest, TheFeedbackBodyHasTheEventNameAndThePayloadOnly)
{
    FacadeHost h;
    h.server.SetReply(QStringLiteral("/api/analytics-event"), CannedReply::Text(201, "Created"));
    h.settings->Set(QStringLiteral("ApiEndpoint"), h.server.Url(QStringLiteral("/")).toString());
    h.settings->Set(QStringLiteral("LoginToken"),
                    NText(QString::fromLatin1(h.secrets->EncryptSecret(QStringLiteral("api-token")).toBase64())));
    auto log = std::make_shared<MemoryLogger>();
    AnalyticsEventService events(h.http, h.policies, h.settings, log);

    AiSearchFeedbackPayload payload;
    payload.Query = QStringLiteral("Brandmelder Flur");
    payload.ClickedIndex = 2;
    payload.ClickedDescription = QStringLiteral("RM 12");
    payload.ClickedType = QStringLiteral("Sensor");
    payload.ClickedSimilarity = 0.75f;
    payload.Suggestions = {{0, QStringLiteral("Zone A"), QStringLiteral("Zone"), 0.9f}};
    runSync(events.TrackEventAsync(QStringLiteral("ai-search-result-clicked"), payload));

    const auto requests = h.server.RequestsTo(QStringLiteral("/api/analytics-event"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    EXPECT_EQ(requests[0].Header("X-AUTH-TOKEN"), QByteArray("api-token"));
    EXPECT_TRUE(log->contains(QStringLiteral("Analytics event 'ai-search-result-clicked' sent: 201")));

    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys; d=json.load(sys.stdin); p=d['payload']; "
                                 "print(sorted(d)); print(sorted(p)); "
                                 "print(d['event_name'], p['clicked_index'], p['clicked_similarity'], p['clicked_type'], "
                                 "p['suggestions'][0]['rank'], p['suggestions'][0]['description'])")});
    ASSERT_TRUE(python.waitForStarted());
    python.write(requests[0].Body);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              QStringLiteral("['event_name', 'payload']\n"
                             "['clicked_description', 'clicked_index', 'clicked_similarity', 'clicked_type', 'query', "
                             "'suggestions']\n"
                             "ai-search-result-clicked 2 0.75 Sensor 0 Zone A\n"));
}

TEST(AnalyticsEventServiceTest, OfflineOrUnconfiguredItCompletesQuietly)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    FacadeHost h;
    auto log = std::make_shared<MemoryLogger>();
    AnalyticsEventService events(h.http, h.policies, h.settings, log);
    h.settings->Set(QStringLiteral("ApiEndpoint"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    runSync(events.TrackEventAsync(QStringLiteral("ai-search-result-clicked"), std::monostate{}));
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log->entries()[0].message, u"Failed to send analytics event 'ai-search-result-clicked'.");

    // No endpoint at all (a build without one): nothing is tried.
    h.settings->Set(QStringLiteral("ApiEndpoint"), QString());
    runSync(events.TrackEventAsync(QStringLiteral("x"), std::monostate{}));
    EXPECT_EQ(log->entries().size(), 1u);
}
