#include "common/FakePolicies.h"
#include "app/services/LocalSecretManager.h"
#include "app/services/InactiveCrashReportingClient.h"
#include "app/services/SentryDiagnosticLogger.h"
#include "app/services/TelemetryService.h"
#include "utility/Errors.h"
#include "common/TestSupport.h"
#include "utility/MemoryLogger.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(SentryDiagnosticLoggerTest, RoutesWarningsAndAboveIntoTheLog)
{
    auto log = std::make_shared<MemoryLogger>(LogLevel::Debug);
    SentryDiagnosticLogger logger(log);
    logger.Log(CrashReportingLevel::Warning, QStringLiteral("  Envelope {0} dropped after {1} tries.  "), nullptr,
               {QStringLiteral("abc"), 3});
    logger.Log(CrashReportingLevel::Info, QStringLiteral("informational"));
    logger.Log(CrashReportingLevel::Debug, QStringLiteral("debug"));
    logger.Log(CrashReportingLevel::Warning,
               QStringLiteral("Sentry option 'Debug' is set to true while Environment is production. Be aware."));
    logger.Log(CrashReportingLevel::Fatal, QStringLiteral("{0} {5} unmatched"), nullptr, {1});

    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, LogLevel::Warning);
    EXPECT_EQ(entries[0].eventName, QStringLiteral("LogSentryDiagnostic"));
    EXPECT_EQ(entries[0].message, QStringLiteral("Envelope abc dropped after 3 tries."));
    EXPECT_EQ(entries[1].level, LogLevel::Critical);
    EXPECT_EQ(entries[1].message, QStringLiteral("{0} {5} unmatched"));

    SentryDiagnosticLogger quiet(std::make_shared<MemoryLogger>(LogLevel::Error));
    EXPECT_FALSE(quiet.IsEnabled(CrashReportingLevel::Warning));
    EXPECT_TRUE(quiet.IsEnabled(CrashReportingLevel::Fatal));
}

TEST(LocalSecretManagerTest, ValuesComeFromTheInstallationFileOnly)
{
    test::TempXdg dir;
    const QString path = dir.file(QStringLiteral("installation.json"));

    auto internal = LocalSecretManager(path).Fetch();
    EXPECT_EQ(internal.Channel, QStringLiteral("internal"));
    EXPECT_TRUE(internal.CrashReportEndpoint.isEmpty());
    EXPECT_FALSE(internal.CommentsFileKey.has_value());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"CrashReportEndpoint":"https://0123456789abcdef0123456789abcdef@reports.example/7",)"
            R"("CommentsFileKey":"0123456789abcdef0123456789abcdef#0123456789abcdef"})");
    f.close();
    auto configured = LocalSecretManager(path).Fetch();
    EXPECT_EQ(configured.Channel, QStringLiteral("public"));
    EXPECT_EQ(configured.CrashReportEndpoint, QStringLiteral("https://0123456789abcdef0123456789abcdef@reports.example/7"));
    EXPECT_EQ(configured.CommentsFileKey, NText(QStringLiteral("0123456789abcdef0123456789abcdef#0123456789abcdef")));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ not json");
    f.close();
    EXPECT_EQ(LocalSecretManager(path).Fetch().Channel, QStringLiteral("internal"));
}

TEST(TelemetryServiceTest, TracksUnlessThePolicyForbids)
{
    auto log = std::make_shared<MemoryLogger>();
    auto policies = std::make_shared<test::FakePolicies>();
    TelemetryService telemetry(log, policies, std::make_shared<InactiveCrashReportingClient>());
    const auto failure = std::make_exception_ptr(IOError(QStringLiteral("disk full")));

    telemetry.TrackException(failure);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].level, LogLevel::Critical);
    EXPECT_EQ(log->entries()[0].message,
              QStringLiteral("Exception tracked in telemetry with id: 00000000000000000000000000000000"));
    EXPECT_EQ(log->entries()[0].error, QStringLiteral("disk full"));

    policies->crashReporting = false;
    telemetry.TrackException(failure);
    EXPECT_EQ(log->entries().size(), 1u);
}
