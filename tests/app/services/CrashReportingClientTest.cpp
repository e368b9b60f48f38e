#include "app/services/CrashReportingClient.h"
#include "app/services/InactiveCrashReportingClient.h"
#include "app/services/SentryDiagnosticLogger.h"
#include "app/services/OnlineServiceFakes.h"
#include "common/TestCertificates.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

struct CrashHost : OnlineHost
{
    std::shared_ptr<IHttpService> http = service;
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    QString folder = xdg.file(QStringLiteral("data/vanrik/CrashReporter"));

    std::shared_ptr<ICrashReportingClient> make(const QString& endpoint, bool allowed = true)
    {
        CrashReportingClient::Options o;
        o.http = http;
        o.cacheFolder = folder;
        o.diagnostics = std::make_shared<SentryDiagnosticLogger>(log);
        o.release = Version(4, 2, 1, 7);
        return CrashReportingClient::ForInstallation(endpoint, allowed, std::move(o));
    }
    QStringList envelopes() const
    {
        return QDir(folder).entryList({QStringLiteral("*.envelope")}, QDir::Files);
    }
};

QString endpointOf(const StandInHttpServer& server)
{
    return QStringLiteral("https://%1@127.0.0.1:%2/7").arg(kKey).arg(server.Port());
}

// What python3 finds in an envelope: the header's id, the item's type and length, and the event's facts.
QString readEnvelope(const QByteArray& envelope)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import json,sys\n"
                      "lines=sys.stdin.buffer.read().split(b'\\n')\n"
                      "head=json.loads(lines[0]); item=json.loads(lines[1]); e=json.loads(lines[2])\n"
                      "assert item['length']==len(lines[2]) and head['event_id']==e['event_id']\n"
                      "x=e['exception']['values'][0]; b=e['breadcrumbs']['values']\n"
                      "keys=sorted({k for c in b for k in c.get('data',{})})\n"
                      "print(item['type'], e['release'], e['dist'], e['environment'], e['level'])\n"
                      "print(x['type'], '|', x['value'], '|', x['mechanism']['handled'])\n"
                      "print(len(b), b[0]['message'], b[-1]['message'], keys)\n")});
    if (!python.waitForStarted())
        return QStringLiteral("python3 did not start");
    python.write(envelope);
    python.closeWriteChannel();
    python.waitForFinished();
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}

// The endpoint as a TLS stand-in on 127.0.0.1 that takes every envelope.
std::unique_ptr<StandInHttpServer> acceptingEndpoint()
{
    const TestCertificates& certificates = TestCertificates::Get();
    auto server = std::make_unique<StandInHttpServer>(certificates.Server, certificates.ServerKey);
    server->SetReply(QStringLiteral("/api/7/envelope/"), CannedReply::Text(200, "OK", "{}"));
    return server;
}

QList<QByteArray> envelopesReceived(const StandInHttpServer& server)
{
    QList<QByteArray> bodies;
    for (const auto& request : server.RequestsTo(QStringLiteral("/api/7/envelope/")))
        bodies.append(request.Body);
    return bodies;
}

// The session items python3 finds in the envelopes, in order: "status init errors", and how many sessions they name.
QString readSessions(const QList<QByteArray>& envelopes)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import json,sys\n"
                      "sids=set()\n"
                      "for envelope in sys.stdin.buffer.read().split(b'\\0'):\n"
                      "  lines=envelope.split(b'\\n')\n"
                      "  json.loads(lines[0])\n"
                      "  i=1\n"
                      "  while i+1<len(lines):\n"
                      "    item=json.loads(lines[i]); body=lines[i+1]; i+=2\n"
                      "    assert item['length']==len(body)\n"
                      "    if item['type']!='session': continue\n"
                      "    s=json.loads(body); sids.add(s['sid'])\n"
                      "    assert s['attrs']['release']=='4.2.1.7' and s['duration']>=0 and s['started']<=s['timestamp']\n"
                      "    print(s['status'], s['init'], s['errors'])\n"
                      "print(len(sids), 'session(s)')\n")});
    if (!python.waitForStarted())
        return QStringLiteral("python3 did not start");
    for (const QByteArray& envelope : envelopes) {
        python.write(envelope);
        if (&envelope != &envelopes.back())
            python.write(QByteArray(1, '\0'));
    }
    python.closeWriteChannel();
    python.waitForFinished();
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}

} // namespace

TEST(CrashReportingClientTest, EndpointsGiveTheIngestionAddressAndTheKey)
{
    struct Case
    {
        const char* endpoint;
        const char* ingestion; // empty: refused
    };
    const QList<Case> cases = {
        {"https://0123456789abcdef0123456789abcdef@reports.example/7", "https://reports.example/api/7/envelope/"},
        {"https://k@reports.example:8443/relay/42/", "https://reports.example:8443/relay/api/42/envelope/"},
        {"http://k@reports.example/7", ""},
        {"https://reports.example/7", ""},
        {"https://k@reports.example/", ""},
        {"", ""},
        {"not an address", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = CrashReportingClient::Endpoint::Parse(QString::fromLatin1(c.endpoint));
        if (!*c.ingestion) {
            EXPECT_FALSE(parsed) << c.endpoint;
            continue;
        }
        ASSERT_TRUE(parsed) << c.endpoint;
        EXPECT_EQ(parsed->Ingestion.toString(), QString::fromLatin1(c.ingestion)) << c.endpoint;
        EXPECT_EQ(parsed->PublicKey, QUrl(QString::fromLatin1(c.endpoint)).userName()) << c.endpoint;
    }
}

TEST(CrashReportingClientTest, ACapturedFailureArrivesWithItsLastBreadcrumbsAndNoSecrets)
{
    CrashHost h;
    const auto endpoint = acceptingEndpoint();
    StandInHttpServer& server = *endpoint;
    auto client = h.make(endpointOf(server));
    ASSERT_TRUE(client->IsEnabled());
    // No earlier run left a session.
    EXPECT_EQ(client->CrashedLastRun(), u"no");
    for (int i = 0; i < 120; ++i)
        client->AddBreadcrumb(QStringLiteral("step %1").arg(i),
                              {{QStringLiteral("Theme"), QStringLiteral("Dark")},
                               {QStringLiteral("LoginToken"), QStringLiteral("t0ken")},
                               {QStringLiteral("ProxyPassword"), QStringLiteral("pw")},
                               {QStringLiteral("ApiKey"), QStringLiteral("k")}});

    const Guid id = client->CaptureException(std::make_exception_ptr(InvalidOperationError(QStringLiteral("boom"))), false);
    ASSERT_NE(id, Guid::empty());
    // Written before anything is sent.
    EXPECT_EQ(h.envelopes(), QStringList{id.toStringN() + QStringLiteral(".envelope")});

    runSync(static_cast<CrashReportingClient&>(*client).SendPending());
    const auto requests = server.RequestsTo(QStringLiteral("/api/7/envelope/"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_TRUE(requests[0].Query.isEmpty());
    const QByteArray auth = requests[0].Header("X-Sentry-Auth").value_or(QByteArray());
    EXPECT_TRUE(auth.contains("sentry_key=" + kKey.toLatin1())) << auth.toStdString();
    EXPECT_EQ(requests[0].Header("Content-Type"), QByteArray("application/x-sentry-envelope"));
    EXPECT_EQ(readEnvelope(requests[0].Body),
              QStringLiteral("event 4.2.1.7 unpackaged production fatal\n"
                             "vanrik::InvalidOperationError | boom | False\n"
                             "100 step 20 step 119 ['Theme']\n"));
    EXPECT_FALSE(requests[0].Body.contains("t0ken"));
    EXPECT_TRUE(h.envelopes().isEmpty());
}

TEST(CrashReportingClientTest, AnEnvelopeThatCouldNotBeSentGoesAtTheNextStart)
{
    CrashHost h;
    const TestCertificates& certificates = TestCertificates::Get();
    QString endpoint;
    {
        // The endpoint is down: the capture is kept on disk.
        quint16 port = 0;
        {
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        endpoint = QStringLiteral("https://%1@127.0.0.1:%2/7").arg(kKey).arg(port);
        auto client = h.make(endpoint);
        const Guid id = client->CaptureException(std::make_exception_ptr(std::runtime_error("disk full")));
        runSync(static_cast<CrashReportingClient&>(*client).SendPending());
        EXPECT_EQ(h.envelopes(), QStringList{id.toStringN() + QStringLiteral(".envelope")});
        EXPECT_TRUE(h.log->contains(QStringLiteral("could not be sent; it is kept")));
    }
    StandInHttpServer server(certificates.Server, certificates.ServerKey);
    server.SetReply(QStringLiteral("/api/7/envelope/"), CannedReply::Text(200, "OK", "{}"));
    auto next = h.make(endpointOf(server));
    // The new client sends what it found by itself once the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.envelopes().isEmpty(); }, 10'000));
    ASSERT_EQ(server.RequestsTo(QStringLiteral("/api/7/envelope/")).size(), 1);
    EXPECT_TRUE(server.RequestsTo(QStringLiteral("/api/7/envelope/"))[0].Body.contains("disk full"));
}

TEST(CrashReportingClientTest, ASessionStartsWithTheRunCountsItsFailuresAndEndsWithTheExitStatus)
{
    enum class End { Exited, Failed, Unhandled, Killed };
    struct Case
    {
        const char* name;
        End end;
        const char* sessions; // as the endpoint received them over both runs
        const char* crashedLastRun; // as the next run reports the run
    };
    const Case cases[] = {
        {"exit status 0", End::Exited, "ok True 0\nok False 1\nexited False 1\n", "no"},
        {"exit status 3", End::Failed, "ok True 0\nok False 1\nabnormal False 1\n", "no"},
        {"unhandled failure", End::Unhandled, "ok True 0\nok False 1\ncrashed False 2\n", "yes"},
        // The run never ended its session (killed): the next run closes it.
        {"killed", End::Killed, "ok True 0\nok False 1\nabnormal False 1\n", "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashHost h;
        const auto endpoint = acceptingEndpoint();
        StandInHttpServer& server = *endpoint;
        auto send = [](const std::shared_ptr<ICrashReportingClient>& client) {
            runSync(static_cast<CrashReportingClient&>(*client).SendPending());
        };
        {
            auto run = h.make(endpointOf(server));
            EXPECT_EQ(run->CrashedLastRun(), u"no"); // the first run
            run->StartSession();
            send(run);
            run->CaptureException(std::make_exception_ptr(std::runtime_error("handled")), true);
            send(run);
            switch (c.end) {
            case End::Exited: run->EndSession(0); break;
            case End::Failed: run->EndSession(3); break;
            case End::Unhandled:
                run->CaptureException(std::make_exception_ptr(std::runtime_error("unhandled")), false);
                run->EndSession(1); // the process then ends with its status: the session stays crashed
                break;
            case End::Killed: break;
            }
            run->Flush(std::chrono::seconds(10));
        }
        auto next = h.make(endpointOf(server));
        EXPECT_EQ(next->CrashedLastRun(), QString::fromLatin1(c.crashedLastRun));
        next->Flush(std::chrono::seconds(10));
        EXPECT_TRUE(h.envelopes().isEmpty());
        EXPECT_EQ(readSessions(envelopesReceived(server)), QString::fromLatin1(c.sessions) + QStringLiteral("1 session(s)\n"));
    }
}

TEST(CrashReportingClientTest, ASecondInstanceLeavesTheSessionOfTheRunningOneAlone)
{
    CrashHost h;
    const auto endpoint = acceptingEndpoint();
    StandInHttpServer& server = *endpoint;
    auto first = h.make(endpointOf(server));
    first->StartSession();
    {
        // Started to open a project the first one has open, it hands over and ends.
        auto second = h.make(endpointOf(server));
        EXPECT_EQ(second->CrashedLastRun(), u"no");
        second->StartSession();
        second->EndSession(0);
        second->Flush(std::chrono::seconds(10));
    }
    first->EndSession(0);
    first->Flush(std::chrono::seconds(10));
    first.reset();
    EXPECT_EQ(h.make(endpointOf(server))->CrashedLastRun(), u"no");
    const QString sessions = readSessions(envelopesReceived(server));
    // Both instances send what lies in the folder they share: an envelope may arrive twice, never a wrong state.
    EXPECT_GE(sessions.count(QStringLiteral("exited False 0")), 2) << sessions.toStdString();
    EXPECT_FALSE(sessions.contains(QStringLiteral("abnormal"))) << sessions.toStdString();
    EXPECT_TRUE(sessions.endsWith(QStringLiteral("2 session(s)\n"))) << sessions.toStdString();
}

TEST(CrashReportingClientTest, WithoutEndpointOrUnderThePolicyNothingIsWrittenOrSent)
{
    CrashHost h;
    const TestCertificates& certificates = TestCertificates::Get();
    StandInHttpServer server(certificates.Server, certificates.ServerKey);
    for (const auto& [endpoint, allowed] : {std::pair{endpointOf(server), false}, std::pair{QString(), true}}) {
        auto client = h.make(endpoint, allowed);
        EXPECT_FALSE(client->IsEnabled());
        ASSERT_TRUE(std::dynamic_pointer_cast<InactiveCrashReportingClient>(client));
        client->AddBreadcrumb(QStringLiteral("AddElement"), {{QStringLiteral("RefreshToken"), QStringLiteral("x")}});
        client->StartSession();
        EXPECT_EQ(client->CaptureException(std::make_exception_ptr(std::runtime_error("x"))), Guid::empty());
        client->EndSession(0);
        client->Flush(std::chrono::milliseconds(100));
        // The inactive client still keeps the breadcrumbs, without secrets.
        const auto crumbs = std::dynamic_pointer_cast<InactiveCrashReportingClient>(client)->Breadcrumbs();
        ASSERT_EQ(crumbs.size(), 1u);
        EXPECT_TRUE(crumbs[0].Data.isEmpty());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(QDir(h.folder).exists());
    EXPECT_TRUE(server.Requests().isEmpty());
}
