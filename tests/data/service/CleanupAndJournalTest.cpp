#include "common/FakeAppSettings.h"
#include "common/TestSupport.h"
#include "data/history/History.h"
#include "data/model/Attachment.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/database/ICommentDatabaseService.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Zone.h"
#include "data/service/AttachmentsCleanupService.h"
#include "data/service/ZonesCleanupService.h"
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
    QCoro::Task<void> ChangeAttachment(AttachmentPtr a, std::function<void(Attachment&)> change) override
    {
        change(*a);
        co_return;
    }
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
class ExpiringZones : public FakeZoneRepository
{
public:
    QList<std::shared_ptr<Zone>> deleted;
    std::vector<qint64> removed;

    QList<std::shared_ptr<Zone>> DeletedZones() const override { return deleted; }
    QCoro::Task<void> Remove(std::shared_ptr<Zone> zone) override
    {
        removed.push_back(*zone->Id());
        co_return;
    }
    void add(std::optional<qint64> id, std::optional<DateTime> deletedAt)
    {
        auto z = std::make_shared<Zone>(QStringLiteral("Z"));
        z->SetId(id);
        z->SetIsDeleted(deletedAt);
        deleted.push_back(z);
    }
};

class FakeComments : public ICommentDatabaseService
{
public:
    std::vector<QString> removed;

    QCoro::Task<CommentPtr> InsertComment(CommentPtr c) override { co_return c; }
    QCoro::Task<CommentPtr> Update(CommentPtr c) override { co_return c; }
    QCoro::Task<bool> RemoveComment(QString id) override
    {
        removed.push_back(id);
        co_return true;
    }
    QCoro::Task<std::vector<CommentPtr>> LoadComments(qint64 zoneId, CommentType) override
    {
        auto c = std::make_shared<Comment>(QStringLiteral("m"));
        c->setId(QStringLiteral("c%1").arg(zoneId));
        co_return std::vector<CommentPtr>{c};
    }
    QCoro::Task<std::vector<FlagCommentAggregate>> LoadFlagCommentAggregates() override { co_return {}; }
    QString SerializeTokens(const Comment&) override { return {}; }
};
} // namespace

TEST(CleanupTest, ZonesOlderThanThirtyDaysGoWithTheirAttachmentsAndComments)
{
    auto clock = std::make_shared<ManualClock>();
    ExpiringZones zones;
    FakeAttachments attachments;
    attachments.add(QStringLiteral("plan"), std::nullopt);
    FakeComments comments;
    const std::int64_t days30 = 30 * DateTime::TicksPerDay;
    zones.add(1, ticksAgo(*clock, days30));
    zones.add(2, ticksAgo(*clock, days30 + 1));
    zones.add(std::nullopt, ticksAgo(*clock, days30 * 2)); // never stored: skipped
    zones.add(4, std::nullopt);

    ZonesCleanupService job(zones, attachments, comments, clock, std::make_shared<MemoryLogger>());
    EXPECT_EQ(runSync(job.DeleteOldItemsAsync(30)), 1);
    EXPECT_EQ(zones.removed, std::vector<qint64>{2});
    EXPECT_EQ(attachments.deleted, std::vector<QString>{QStringLiteral("plan")});
    EXPECT_EQ(comments.removed, std::vector<QString>{QStringLiteral("c2")});
}

TEST(JournalTest, OffersTheLastProjectLeftOpenForLessThanTenDays)
{
    auto clock = std::make_shared<ManualClock>();
    test::FakeAppSettings settings;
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
