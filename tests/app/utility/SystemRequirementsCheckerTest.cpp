#include "app/utility/SystemRequirementsChecker.h"
#include "data/strings/Resources.h"
#include "utility/MemoryLogger.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace vanrik {
namespace {

constexpr std::uint64_t GiB = 1073741824ull;

struct Machine
{
    bool os = true;
    std::uint64_t memory = 16 * GiB;
    bool remote = false;
    bool workstation = true;
};

SystemQueries queries(const Machine& m)
{
    SystemQueries q;
    q.supportedOperatingSystem = [m] { return m.os; };
    q.operatingSystemVersion = [] { return QStringLiteral("6.1.0"); };
    q.physicalMemoryBytes = [m] { return m.memory; };
    q.remoteSession = [m] { return m.remote; };
    q.workstation = [m] { return m.workstation; };
    return q;
}

QString text(const char16_t* key) { return Resources::English(QStringView(key)).value(); }

class SystemRequirementsCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(SystemRequirementsCheckerTest, JoinsTheFailedChecksAsTheTableSays)
{
    const QString remote = text(u"SysRequirements_Remote_Desktop_Info");
    const QString memory = text(u"SysRequirements_Memory_Detailed");
    const QString memoryDetail = QStringLiteral("Installed memory: 7 GB");
    const QString os = text(u"SysRequirements_OS_Version_Detailed");
    const QString server = text(u"SysRequirements_Windows_Server_Detailed");
    const QString serverDetail = text(u"SysRequirements_Windows_Server_Info");
    struct Case
    {
        const char* name;
        Machine machine;
        bool failed;
        QString shortText;
        QString detailed;
    };
    const Case cases[] = {
        {"all pass", {}, false, QString(), QString()},
        {"7.2 GiB rounds up to 8", {true, GiB * 72 / 10}, false, QString(), QString()},
        {"exactly 7 GiB", {true, 7 * GiB}, true, memory, QStringLiteral("- ") + memoryDetail + QStringLiteral("\r\n- - ") + memory},
        {"remote alone has no detail", {true, 16 * GiB, true}, true, remote, remote},
        {"remote and memory",
         {true, 7 * GiB, true},
         true,
         QStringLiteral("- ") + remote + QStringLiteral("\r\n- ") + memory,
         remote + QStringLiteral("\r\n- ") + memoryDetail + QStringLiteral("\r\n- - ") + memory},
        {"old system shows its version", {false}, true, os,
         QStringLiteral("- Operating system version: 6.1.0\r\n- - ") + os},
        {"server edition", {true, 16 * GiB, false, false}, true, server,
         QStringLiteral("- ") + serverDetail + QStringLiteral("\r\n- - ") + server},
        {"unreadable memory counts as none", {true, 0}, true, memory,
         QStringLiteral("- Installed memory: 0 GB\r\n- - ") + memory},
    };
    for (const auto& c : cases) {
        SystemRequirementsChecker checker(nullptr, queries(c.machine));
        EXPECT_EQ(checker.IsRequirementsNotSatisfied(), c.failed) << c.name;
        EXPECT_EQ(checker.GetWarningMessage(false), c.shortText) << c.name;
        EXPECT_EQ(checker.GetWarningMessage(true), c.detailed) << c.name;
    }
}

TEST_F(SystemRequirementsCheckerTest, LogsEachFailureThenTheVerdict)
{
    auto log = std::make_shared<MemoryLogger>();
    SystemRequirementsChecker checker(log, queries({true, 4 * GiB, true}));
    QStringList lines;
    for (const auto& e : log->entries())
        lines << e.message;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("System RequirementsChecker initializing"),
                                  QStringLiteral("System RequirementsChecker finished"),
                                  QStringLiteral("RAM size is too small"),
                                  QStringLiteral("User connected with Remote Desktop Connection"),
                                  QStringLiteral("System requirements not met.")}));
    EXPECT_EQ(log->entries().back().level, LogLevel::Error);
}

TEST_F(SystemRequirementsCheckerTest, AFailingQueryCountsAsItsAnswer)
{
    SystemQueries q = queries({});
    q.workstation = []() -> bool { throw std::runtime_error("no answer"); };
    SystemRequirementsChecker checker(nullptr, q);
    EXPECT_TRUE(checker.IsRequirementsNotSatisfied());
    EXPECT_EQ(checker.GetWarningMessage(false), text(u"SysRequirements_Windows_Server_Detailed"));
}

TEST_F(SystemRequirementsCheckerTest, ThisMachineIsRemoteOnlyInARemoteSession)
{
    const QByteArray old = qgetenv("SSH_CONNECTION");
    qputenv("SSH_CONNECTION", "10.0.0.1 22 10.0.0.2 22");
    EXPECT_TRUE(SystemQueries::platform().remoteSession());
    qunsetenv("SSH_CONNECTION");
    const bool xrdp = qEnvironmentVariableIsSet("XRDP_SESSION");
    EXPECT_EQ(SystemQueries::platform().remoteSession(), xrdp);
    if (!old.isNull())
        qputenv("SSH_CONNECTION", old);
    EXPECT_GT(SystemQueries::platform().physicalMemoryBytes(), 0u);
}

} // namespace
} // namespace vanrik
