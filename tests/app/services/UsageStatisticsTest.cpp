#include "app/services/OnlineServiceFakes.h"
#include "data/service/IHttpClient.h"
#include "data/service/MatomoStats.h"
#include "platform/UnpackagedStateSaverFactory.h"
#include "utility/ManualClock.h"
#include "utility/ManualIntervalTimer.h"
#include "utility/MemoryLogger.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <limits>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Counts the clients it makes, so a replaced client shows.
class CountingHttp final : public IHttpService
{
public:
    explicit CountingHttp(std::shared_ptr<IHttpService> inner) : m_inner(std::move(inner)) {}
    int clients = 0;
    IHttpClient* last = nullptr;
    std::unique_ptr<IHttpClient> CreateHttpClient(NText u, NText p, std::optional<bool> a) override
    {
        ++clients;
        auto client = m_inner->CreateHttpClient(std::move(u), std::move(p), a);
        last = client.get();
        return client;
    }
    void AddAuthentication(HttpHeaders& h, NText t, bool f) override { m_inner->AddAuthentication(h, std::move(t), f); }

private:
    std::shared_ptr<IHttpService> m_inner;
};

struct StatsHost : OnlineHost
{
    std::shared_ptr<CountingHttp> http = std::make_shared<CountingHttp>(service);
    std::shared_ptr<FakeDeviceDetails> device = std::make_shared<FakeDeviceDetails>();
    std::shared_ptr<UnpackagedStateSaverFactory> savers = std::make_shared<UnpackagedStateSaverFactory>();
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2026, 3, 2, 7, 5, 9, 0, DateTimeKind::Utc), 60);
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    ManualIntervalTimer* timer = nullptr;
    std::shared_ptr<MatomoStats> stats;

    explicit StatsHost(QUrl endpoint = {})
    {
        server.SetReply(QStringLiteral("/matomo.php"), CannedReply::Text(204, "No Content"));
        MatomoStats::Options o;
        o.http = http;
        o.installedVersion = Version(4, 2, 1, 0);
        o.deviceDetails = device;
        o.stateSavers = savers;
        o.logger = log;
        o.endpoint = endpoint.isEmpty() ? server.Url(QStringLiteral("/")) : endpoint;
        o.pageHost = QStringLiteral("desktop.vanrik.test");
        o.clock = clock;
        o.makeTimer = [this] {
            auto t = std::make_unique<ManualIntervalTimer>();
            timer = t.get();
            return t;
        };
        o.osVersion = QStringLiteral("Linux 6.1.0");
        o.culture = QStringLiteral("de-DE");
        stats = std::make_shared<MatomoStats>(std::move(o));
    }

    void enqueue(const QString& name, std::optional<double> launch = std::nullopt, std::optional<double> load = std::nullopt)
    {
        LogEvent e;
        e.EventName = name;
        e.Time = clock->now();
        e.LaunchTime = launch;
        e.LoadTime = load;
        stats->Enqueue(std::move(e));
    }
    void cycle() { runSync(stats->ProcessQueue()); }
    QList<RecordedRequest> requests() const { return server.RequestsTo(QStringLiteral("/matomo.php")); }
};

// The query as name/value pairs in order; escapes in lower case (the wire has them in upper case).
QList<QPair<QString, QString>> parameters(const RecordedRequest& r)
{
    static const QRegularExpression escape(QStringLiteral("%[0-9A-Fa-f]{2}"));
    QList<QPair<QString, QString>> out;
    for (const QString& part : r.Query.split(QLatin1Char('&'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        QString value = part.mid(eq + 1);
        auto it = escape.globalMatch(value);
        while (it.hasNext()) {
            const auto m = it.next();
            value.replace(m.capturedStart(), 3, m.captured().toLower());
        }
        out.append({part.left(eq), value});
    }
    return out;
}

QStringList names(const QList<QPair<QString, QString>>& p)
{
    QStringList n;
    for (const auto& [name, value] : p)
        n.append(name);
    return n;
}

QString value(const QList<QPair<QString, QString>>& p, const QString& name)
{
    for (const auto& [n, v] : p)
        if (n == name)
            return v;
    return QStringLiteral("<absent>");
}

const QStringList kFixedNames = {"action_name", "url",        "idsite",     "rec",        "_id",        "apiv",
                                 "ua",          "h",          "m",          "s",          "send_image", "cookie",
                                 "res",         "dimension1", "dimension2", "dimension3", "dimension5", "rand"};

} // namespace

TEST(MatomoStatsTest, EventsGoOutWithTheTableOfParametersAndOnlyTheFirstRequestIsANewVisit)
{
    StatsHost h;
    // The first attempt is refused: its retry and every later request are no new visit.
    h.server.SetReplies(QStringLiteral("/matomo.php"),
                        {CannedReply::Text(500, "Internal Server Error"), CannedReply::Text(204, "No Content")});
    runSync(h.stats->Start());
    ASSERT_EQ(h.timer->IntervalMs(), 30'000);
    EXPECT_TRUE(h.timer->IsRunning());
    h.enqueue(QStringLiteral("Grüße Welt"));
    h.enqueue(QStringLiteral("AddElement"));
    h.cycle();

    const auto requests = h.requests();
    ASSERT_EQ(requests.size(), 3);
    const auto first = parameters(requests[0]);
    EXPECT_EQ(names(first), kFixedNames + QStringList{QStringLiteral("new_visit")});
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_TRUE(requests[0].Body.isEmpty());
    EXPECT_EQ(requests[0].Header("User-Agent"), QByteArray("Vanrik 4.2.1.0"));
    const QString local = QStringLiteral("%1").arg(h.clock->now().hour(), 2, 10, QLatin1Char('0'));
    const QList<QPair<QString, QString>> expected = {
        {"action_name", "Gr%c3%bc%c3%9fe+Welt"},
        {"url", "https%3a%2f%2fdesktop.vanrik.test%2fGr%c3%bc%c3%9fe+Welt"},
        {"idsite", "12"},
        {"rec", "1"},
        {"_id", h.stats->SessionUserID()},
        {"apiv", "1"},
        {"ua", "vanrik+%2f+4.2.1+(Linux+6.1.0)"},
        {"h", local},
        {"m", "05"},
        {"s", "09"},
        {"send_image", "0"},
        {"cookie", "0"},
        {"res", "1920x1080"},
        {"dimension1", "1920x1080dpi+(125%25)"},
        {"dimension2", "4.2.1"},
        {"dimension3", "de-DE"},
        {"dimension5", "Linux+6.1.0+Debian+GNU%2fLinux+12+(bookworm)"},
    };
    for (const auto& [name, v] : expected)
        EXPECT_EQ(value(first, name), v) << name.toStdString();
    EXPECT_EQ(local, QStringLiteral("08")); // the event's local time, not UTC
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-f0-9]{16}$")).match(h.stats->SessionUserID()).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{10}$")).match(value(first, "rand")).hasMatch());

    // The second event, then the retry of the refused first one at the end of the queue: neither is a new visit.
    EXPECT_EQ(names(parameters(requests[1])), kFixedNames);
    EXPECT_EQ(names(parameters(requests[2])), kFixedNames);
    EXPECT_EQ(value(parameters(requests[1]), "action_name"), u"AddElement");
    EXPECT_EQ(value(parameters(requests[2]), "action_name"), u"Gr%c3%bc%c3%9fe+Welt");
    EXPECT_NE(value(parameters(requests[2]), "rand"), value(first, "rand"));
}

TEST(MatomoStatsTest, AddressTextEncodesTheFormWayWithLowerCaseEscapes)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"Grüße Welt", "Gr%c3%bc%c3%9fe+Welt"}, Case{"a-b_c.d!e*f(g)h", "a-b_c.d!e*f(g)h"},
                          Case{"x/y?z&w=1 %", "x%2fy%3fz%26w%3d1+%25"}, Case{"", ""}, Case{"€", "%e2%82%ac"}})
        EXPECT_EQ(MatomoStats::FormEncode(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    StatsHost h(QUrl(QStringLiteral("https://stats.example/")));
    const QString address = h.stats->AssembleAddress({{QStringLiteral("action_name"), QStringLiteral("Grüße Welt"), true},
                                                      {QStringLiteral("idsite"), QStringLiteral("12"), false},
                                                      {QStringLiteral("empty"), std::nullopt, true}});
    EXPECT_EQ(address, QStringLiteral("https://stats.example/matomo.php?action_name=Gr%c3%bc%c3%9fe+Welt&idsite=12&empty="));
}

TEST(MatomoStatsTest, LaunchAndLoadTimesAreRoundedHalvesToEven)
{
    struct Case
    {
        double in;
        const char* out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{1234.5, "1234"}, Case{1235.5, "1236"}, Case{0.4, "0"}, Case{-0.5, "0"}, Case{nan, "0"},
                          Case{2147483647.4, "2147483647"}, Case{2147483647.5, "2147483647"}, Case{3e12, "2147483647"}})
        EXPECT_EQ(MatomoStats::RoundedMilliseconds(c.in), QString::fromLatin1(c.out)) << c.in;

    StatsHost h;
    runSync(h.stats->Start());
    h.enqueue(QStringLiteral("Launch"), 1234.5);
    h.enqueue(QStringLiteral("Launch"), 1235.5);
    h.enqueue(QStringLiteral("ProjectLoaded"), std::nullopt, 2500.5);
    h.enqueue(QStringLiteral("Plain"));
    h.cycle();
    const auto requests = h.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(value(parameters(requests[0]), "pf_onl"), u"1234");
    EXPECT_EQ(value(parameters(requests[1]), "pf_onl"), u"1236");
    EXPECT_EQ(value(parameters(requests[2]), "pf_tfr"), u"2500");
    EXPECT_EQ(value(parameters(requests[2]), "pf_onl"), u"<absent>");
    EXPECT_EQ(names(parameters(requests[3])), kFixedNames);
}

TEST(MatomoStatsTest, AFailingEventIsTriedSixTimesInOneCycleThenGone)
{
    StatsHost h;
    h.server.SetReply(QStringLiteral("/matomo.php"), CannedReply::Text(500, "Internal Server Error"));
    runSync(h.stats->Start());
    h.enqueue(QStringLiteral("Doomed"));
    h.cycle();
    EXPECT_EQ(h.requests().size(), 6);
    EXPECT_EQ(h.stats->QueueLength(), 0u);
    EXPECT_TRUE(h.log->contains(QStringLiteral("Received: False (Status: 500)")));
    h.cycle();
    EXPECT_EQ(h.requests().size(), 6);

    // Before the shell gave the screen's context nothing is sent at all; the event is gone the same way.
    StatsHost early;
    early.device->context = false;
    runSync(early.stats->Start());
    early.enqueue(QStringLiteral("TooEarly"));
    early.cycle();
    EXPECT_TRUE(early.server.Requests().isEmpty());
    EXPECT_EQ(early.stats->QueueLength(), 0u);
    int retries = 0;
    for (const auto& e : early.log->entries())
        retries += e.message == QStringLiteral("Retry");
    EXPECT_EQ(retries, 5);
}

TEST(MatomoStatsTest, SixEmptyCyclesSendOnePingAndAScreenNotYetReadIsSaidSo)
{
    StatsHost h;
    h.device->resolution = QStringLiteral("MainWindow not set");
    runSync(h.stats->Start());
    for (int i = 0; i < 5; ++i)
        h.cycle();
    EXPECT_TRUE(h.requests().isEmpty());
    h.cycle();
    ASSERT_EQ(h.requests().size(), 1);
    const auto ping = parameters(h.requests()[0]);
    EXPECT_EQ(value(ping, "ping"), u"1");
    EXPECT_EQ(value(ping, "action_name"), u"");
    EXPECT_EQ(value(ping, "url"), u"https%3a%2f%2fdesktop.vanrik.test%2f");
    EXPECT_EQ(value(ping, "res"), u"MainWindow+not+set");
    EXPECT_EQ(value(ping, "dimension1"), u"MainWindow+not+setdpi+(125%25)");
    EXPECT_TRUE(h.log->contains(QStringLiteral("Adding ping")));
    // The counter starts again: the next ping comes after six more empty cycles, an event in between resets it.
    for (int i = 0; i < 3; ++i)
        h.cycle();
    h.enqueue(QStringLiteral("Work"));
    h.cycle();
    for (int i = 0; i < 5; ++i)
        h.cycle();
    EXPECT_EQ(h.requests().size(), 2);
    h.cycle();
    EXPECT_EQ(h.requests().size(), 3);
}

TEST(MatomoStatsTest, TheVisitorIdLivesFourteenDays)
{
    struct Case
    {
        const char* name;
        std::optional<int> createdDaysAgo;
        bool kept;
    };
    for (const Case& c : {Case{"13 days", 13, true}, Case{"14 days", 14, true}, Case{"15 days", 15, false},
                          Case{"no creation time", std::nullopt, false}}) {
        StatsHost h;
        auto saver = h.savers->Create(QStringLiteral("Stats"));
        saver->SaveProperty(QStringLiteral("0123456789abcdef"), QStringLiteral("sessionUserID"));
        if (c.createdDaysAgo)
            saver->SaveProperty(qint64(h.clock->now().addDays(-*c.createdDaysAgo).ticks()), QStringLiteral("created"));
        h.stats->SetUserSessionID();
        qint64 created = 0;
        h.savers->Create(QStringLiteral("Stats"))->LoadProperty<qint64>([&](qint64 v) { created = v; },
                                                                          QStringLiteral("created"));
        QString stored;
        h.savers->Create(QStringLiteral("Stats"))->LoadProperty<QString>([&](QString v) { stored = v; },
                                                                           QStringLiteral("sessionUserID"));
        if (c.kept) {
            EXPECT_EQ(h.stats->SessionUserID(), QStringLiteral("0123456789abcdef")) << c.name;
        } else {
            EXPECT_NE(h.stats->SessionUserID(), QStringLiteral("0123456789abcdef")) << c.name;
            EXPECT_EQ(h.stats->SessionUserID().size(), 16) << c.name;
            EXPECT_EQ(stored, h.stats->SessionUserID()) << c.name;
            EXPECT_EQ(created, h.clock->now().ticks()) << c.name;
        }
    }
}

TEST(MatomoStatsTest, ATransportFailureReplacesTheClientAndTheLogNeverHoldsTheQuery)
{
    // A port nobody listens on.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    StatsHost h(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    runSync(h.stats->Start());
    EXPECT_EQ(h.http->clients, 1);
    EXPECT_EQ(h.http->last->Timeout(), std::chrono::seconds(5));
    h.enqueue(QStringLiteral("Offline"));
    h.cycle();
    EXPECT_EQ(h.http->clients, 7); // one new client after each of the six failed attempts
    EXPECT_EQ(h.http->last->Timeout(), std::chrono::seconds(5));
    bool warned = false;
    for (const auto& e : h.log->entries()) {
        warned |= e.level == LogLevel::Warning && e.message == QStringLiteral("There was an http exception");
        EXPECT_FALSE(e.message.contains(h.stats->SessionUserID()) || e.error.contains(h.stats->SessionUserID()))
            << e.message.toStdString() << " / " << e.error.toStdString();
        EXPECT_FALSE(e.error.contains(QStringLiteral("idsite"))) << e.error.toStdString();
    }
    EXPECT_TRUE(warned);
}

TEST(MatomoStatsTest, ATickDuringASlowCycleIsSkippedAndEveryEventGoesOnce)
{
    StatsHost h;
    CannedReply slow = CannedReply::Text(204, "No Content");
    slow.DelayMs = 150;
    h.server.SetReply(QStringLiteral("/matomo.php"), slow);
    runSync(h.stats->Start());
    h.enqueue(QStringLiteral("One"));
    h.enqueue(QStringLiteral("Two"));
    h.timer->Fire(); // the cycle starts and waits for the slow stand-in
    ASSERT_TRUE(h.stats->IsCycleRunning());
    h.timer->Fire();
    EXPECT_TRUE(h.log->contains(QStringLiteral("tick skipped")));
    // A cycle asked for now waits for the running one, then finds the queue empty.
    h.cycle();
    EXPECT_FALSE(h.stats->IsCycleRunning());
    const auto requests = h.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(value(parameters(requests[0]), "action_name"), u"One");
    EXPECT_EQ(value(parameters(requests[1]), "action_name"), u"Two");

    h.stats->Dispose();
    EXPECT_FALSE(h.stats->IsStarted());
    EXPECT_TRUE(h.log->contains(QStringLiteral("Dispose")));
}
