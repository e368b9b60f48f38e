#include "common/TestSupport.h"
#include "data/history/History.h"
#include "data/model/Attachment.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/service/AttachmentsCleanupService.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class FakeAttachments : public IAttachmentRepository
{
public:
    AttachmentListPtr all = std::make_shared<AttachmentList>();
    std::vector<QString> deleted;
    QString failing;

    IAttachmentDatabaseService& AttachmentDatabaseService() override { throw NotSupportedError({}); }
    QCoro::Task<AttachmentListPtr> LoadAttachmentsInternal(qint64, AttachmentType) override { co_return all; }
    QCoro::Task<AttachmentListPtr> LoadAllAttachments() override { co_return all; }
    QCoro::Task<AttachmentListPtr> LoadAttachmentsForElement(std::shared_ptr<PlanElement>) override { co_return all; }
    QCoro::Task<AttachmentListPtr> LoadAttachmentsForZone(std::shared_ptr<Zone>) override { co_return all; }
    QCoro::Task<AttachmentListPtr> LoadAttachmentsForPlanFlag(std::shared_ptr<PlanFlag>) override { co_return all; }
    QCoro::Task<AttachmentPtr> AddAttachment(AttachmentPtr a) override { co_return a; }
    QCoro::Task<void> UpdateAttachment(AttachmentPtr, QString) override { co_return; }
    QCoro::Task<void> DeleteAttachment(AttachmentPtr a) override
    {
        if (a->Title() == failing)
            throw IOError(QStringLiteral("disk"));
        deleted.push_back(a->Title());
        co_return;
    }
    QCoro::Task<void> RemoveAttachment(QString) override { co_return; }
    std::shared_ptr<ISelectable> GetTarget(const Attachment&) override { return nullptr; }

    void add(const QString& title, std::optional<DateTime> deletedAt)
    {
        auto a = std::make_shared<Attachment>(AttachmentType::General, 0, std::nullopt, title);
        a->setIsDeleted(deletedAt);
        all->push_back(a);
    }
};

DateTime ticksAgo(const ManualClock& clock, std::int64_t ticks) { return DateTime(clock.utcNow().ticks() - ticks, DateTimeKind::Utc); }

} // namespace

TEST(CleanupTest, ThirtyDaysToTheTickAndFailuresAreSkipped)
{
    auto clock = std::make_shared<ManualClock>();
    auto logger = std::make_shared<MemoryLogger>();
    FakeAttachments repo;
    const std::int64_t days30 = 30 * DateTime::TicksPerDay;
    repo.add(QStringLiteral("exactly30"), ticksAgo(*clock, days30));
    repo.add(QStringLiteral("tickOlder"), ticksAgo(*clock, days30 + 1));
    repo.add(QStringLiteral("broken"), ticksAgo(*clock, days30 * 2));
    repo.add(QStringLiteral("alive"), std::nullopt);
    repo.add(QStringLiteral("old"), ticksAgo(*clock, days30 * 3));
    repo.failing = QStringLiteral("broken");

    auto job = std::make_shared<AttachmentsCleanupService>(repo, clock, logger);
    EXPECT_EQ(runSync(job->DeleteOldItemsAsync(30)), 2);
    EXPECT_EQ(repo.deleted, (std::vector<QString>{QStringLiteral("tickOlder"), QStringLiteral("old")}));
    EXPECT_TRUE(logger->contains(QStringLiteral("Failed to delete attachment")));

}

namespace {
class JournalSettings : public IAppSettings
{
public:
    std::optional<RecentProjectEntry> newest;
    Signal<const QString&> changed;

    void Save() override {}
    bool ReloadFromStoreIfChanged() override { return false; }
    void ResetTeachingSettings() override {}
    std::vector<RecentProjectEntry> GetRecentProjects() override { return {}; }
    std::optional<RecentProjectEntry> GetMostRecentProject() override { return newest; }
    void AddRecentProject(const QString&) override {}
    void RemoveRecentProject(const QString&) override {}
    void SetMostRecentProjectClosed() override {}
    QString ProxyPassword() override { return {}; }
    void SetProxyPassword(const NText&) override {}
    QString HelpPassword() override { return {}; }
    void SetHelpPassword(const NText&) override {}
    Signal<const QString&>& PropertyChanged() override { return changed; }
    std::shared_future<void> InitializationTask() const override { return {}; }
    std::any GetValue(const QString&, const SettingType&, std::any d) override { return d; }
    void SetValue(const QString&, const SettingType&, std::any) override {}
};
} // namespace

TEST(JournalTest, OffersTheLastProjectLeftOpenForLessThanTenDays)
{
    auto clock = std::make_shared<ManualClock>();
    JournalSettings settings;
    History history(settings, clock);
    EXPECT_FALSE(history.ShouldOfferLastOpenProject());

    struct Case { std::int64_t age; bool wasOpen; bool offered; };
    const Case cases[] = {
        {9 * DateTime::TicksPerDay + 23 * DateTime::TicksPerHour, true, true},
        {10 * DateTime::TicksPerDay, true, false},
        {DateTime::TicksPerHour, false, false},
    };
    for (const auto& c : cases) {
        settings.newest = RecentProjectEntry{QStringLiteral("/p/a.vanrik"),
                                             DateTimeOffset::fromUtc(ticksAgo(*clock, c.age)), c.wasOpen};
        EXPECT_EQ(history.ShouldOfferLastOpenProject().has_value(), c.offered) << c.age;
    }
}
