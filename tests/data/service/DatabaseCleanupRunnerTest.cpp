#include "common/TestSupport.h"
#include "data/service/DatabaseCleanupRunner.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class FakeJob : public IDatabaseCleanupService
{
public:
    FakeJob(QString name, int count, bool fails, std::vector<QString>& calls)
        : m_name(std::move(name)), m_count(count), m_fails(fails), m_calls(calls) {}

    QCoro::Task<int> DeleteOldItemsAsync(int days) override
    {
        m_calls.push_back(m_name + QString::number(days));
        if (m_fails)
            throw IOError(QStringLiteral("locked"));
        co_return m_count;
    }
    QString Name() const override { return m_name; }

private:
    QString m_name;
    int m_count;
    bool m_fails;
    std::vector<QString>& m_calls;
};

} // namespace

TEST(DatabaseCleanupRunnerTest, RunsJobsInOrderLogsAndGoesPastAFailure)
{
    std::vector<QString> calls;
    auto logger = std::make_shared<MemoryLogger>();
    DatabaseCleanupRunner runner({std::make_shared<FakeJob>(QStringLiteral("AttachmentsCleanupService"), 3, false, calls),
                                  std::make_shared<FakeJob>(QStringLiteral("Broken"), 0, true, calls),
                                  std::make_shared<FakeJob>(QStringLiteral("ZonesCleanupService"), 0, false, calls)},
                                 logger);

    EXPECT_NO_THROW(runSync(runner.RunAll(30)));

    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("AttachmentsCleanupService30"), QStringLiteral("Broken30"),
                                           QStringLiteral("ZonesCleanupService30")}));
    const auto entries = logger->entries();
    ASSERT_EQ(entries.size(), 2u); // a count of 0 is not logged
    EXPECT_EQ(entries[0].message,
              QStringLiteral("Cleanup service AttachmentsCleanupService deleted 3 items older than 30 days."));
    EXPECT_EQ(entries[1].level, LogLevel::Error);
    EXPECT_EQ(entries[1].message, QStringLiteral("Cleanup service Broken failed."));
    EXPECT_EQ(entries[1].error, QStringLiteral("locked"));
}
