#include "data/database/AttachmentDatabaseService.h"
#include "data/repositories/AttachmentRepository.h"
#include "data/repositories/OwnerRepositoriesSupport.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Counts what reaches the file.
struct CountingAttachmentService final : IAttachmentDatabaseService
{
    explicit CountingAttachmentService(std::shared_ptr<IAttachmentDatabaseService> inner) : inner(std::move(inner)) {}
    std::shared_ptr<IAttachmentDatabaseService> inner;
    int listLoads = 0;
    int dataLoads = 0;
    QCoro::Task<AttachmentPtr> InsertAttachment(AttachmentPtr a) override { return inner->InsertAttachment(std::move(a)); }
    QCoro::Task<AttachmentPtr> Update(AttachmentPtr a) override { return inner->Update(std::move(a)); }
    QCoro::Task<void> UpdateData(AttachmentPtr a, QByteArray data, QString mimeType) override
    {
        return inner->UpdateData(std::move(a), std::move(data), std::move(mimeType));
    }
    QCoro::Task<std::optional<QByteArray>> LoadData(AttachmentPtr a) override
    {
        ++dataLoads;
        return inner->LoadData(std::move(a));
    }
    QCoro::Task<bool> RemoveAttachment(NText id) override { return inner->RemoveAttachment(std::move(id)); }
    QCoro::Task<std::vector<AttachmentPtr>> LoadAttachmentsInternal(qint64 elementId, AttachmentType type) override
    {
        ++listLoads;
        return inner->LoadAttachmentsInternal(elementId, type);
    }
};

struct AttachmentRepositoryFixture : OwnersFixture
{
    std::shared_ptr<CountingAttachmentService> service = std::make_shared<CountingAttachmentService>(
        std::make_shared<AttachmentDatabaseService>(file.db, nullLogger(), clock));
    AttachmentRepository repo{service, zones, nullptr, nullptr, flags, nullLogger(), telemetry, analytics};
    QStringList events;
    ScopedConnection added = repo.AttachmentAdded.connect([this](const AttachmentPtr& a) { events << "added " + a->Title(); });
    ScopedConnection changed = repo.AttachmentChanged.connect(
        [this](const AttachmentChangedEventArgs& e) { events << "changed " + e.Attachment->Title() + " " + e.PropertyName; });
    ScopedConnection deleted = repo.AttachmentDeleted.connect([this](const AttachmentPtr& a) { events << "deleted " + a->Title(); });

    AttachmentPtr add(AttachmentType type, qint64 owner, const char* title)
    {
        clock->advanceMs(1000);
        return runSync(repo.AddAttachment(std::make_shared<Attachment>(type, owner, clock->utcNow(), QString::fromLatin1(title))));
    }
};

QStringList titles(const AttachmentList& list)
{
    QStringList out;
    for (const auto& a : list)
        out << a->Title();
    return out;
}

} // namespace

TEST(AttachmentRepositoryTest, OwnerListsAreReadOnceAndKeptUpToDate)
{
    AttachmentRepositoryFixture f;
    f.add(AttachmentType::Zone, 5, "first");
    f.add(AttachmentType::Zone, 5, "second");
    const auto list = runSync(f.repo.LoadAttachmentsForZone(f.zone));
    EXPECT_EQ(titles(*list), QStringList({"second", "first"}));
    EXPECT_EQ(list->front()->Target(), f.zone);
    EXPECT_EQ(runSync(f.repo.LoadAttachmentsInternal(5, AttachmentType::Zone)), list);
    EXPECT_EQ(f.service->listLoads, 1);

    const auto third = f.add(AttachmentType::Zone, 5, "third");
    EXPECT_EQ(titles(*list), QStringList({"third", "second", "first"}));
    EXPECT_EQ(f.events.last(), QStringLiteral("added third"));

    third->setIsDeleted(f.clock->utcNow());
    third->setMimeType(QStringLiteral("image/png"));
    settle();
    EXPECT_EQ(f.events.last(), QStringLiteral("changed third IsDeleted"));
    EXPECT_NE(f.file.q(QStringLiteral("SELECT IsDeleted FROM Attachments WHERE Title = 'third';")), QString());
    EXPECT_EQ(list->size(), 3u);

    runSync(f.repo.DeleteAttachment(third));
    EXPECT_EQ(titles(*list), QStringList({"second", "first"}));
    EXPECT_EQ(f.events.last(), QStringLiteral("deleted third"));
    EXPECT_EQ(f.analytics->events, QStringList{"DeleteAttachment"});
}

TEST(AttachmentRepositoryTest, AttachmentsFollowTheirZone)
{
    AttachmentRepositoryFixture f;
    f.add(AttachmentType::Zone, 5, "plan");
    const auto before = runSync(f.repo.LoadAttachmentsForZone(f.zone));
    f.events.clear();

    runSync(f.zones->SoftDeleteZone(f.zone));
    EXPECT_TRUE(f.events.isEmpty());
    before->front()->setTitle(QStringLiteral("renamed")); // forgotten: no longer written through
    settle();
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT Title FROM Attachments;")), QStringLiteral("plan"));

    runSync(f.zones->UndeleteZone(f.zone));
    const auto after = runSync(f.repo.LoadAttachmentsForZone(f.zone));
    EXPECT_NE(after, before);
    EXPECT_EQ(titles(*after), QStringList{"plan"});
    EXPECT_EQ(f.service->listLoads, 2);
}

TEST(AttachmentRepositoryTest, BytesAreLoadedOnceOnDemand)
{
    AttachmentRepositoryFixture f;
    const auto flag = f.addFlag();
    const auto a = f.add(AttachmentType::Flag, *flag->PlanFlagId(), "photo");
    EXPECT_EQ(a->Target(), flag);
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    runSync(a->SetAttachmentData(f.repo, png, QStringLiteral("image/png")));
    EXPECT_EQ(a->MimeType(), QStringLiteral("image/png"));

    const auto stored = runSync(f.service->inner->LoadAttachmentsInternal(*flag->PlanFlagId(), AttachmentType::Flag));
    ASSERT_EQ(stored.size(), 1u);
    const auto image = runSync(stored[0]->GetImageData(f.repo));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->RawData(), png);
    runSync(stored[0]->LoadData(f.repo));
    EXPECT_EQ(f.service->dataLoads, 1);
}

TEST(AttachmentRepositoryTest, AZoneShowsItsPrimaryAttachmentOnce)
{
    AttachmentRepositoryFixture f;
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    f.add(AttachmentType::Zone, 5, "other");
    const auto primary = f.add(AttachmentType::Zone, 5, "front");
    runSync(primary->SetAttachmentData(f.repo, png, QStringLiteral("image/png")));
    primary->setIsPrimary(true);
    settle();

    auto unsaved = std::make_shared<Zone>(QStringLiteral("new"));
    runSync(unsaved->LoadPrimaryImage(&f.repo));
    EXPECT_EQ(unsaved->PrimaryImage(), nullptr);
    EXPECT_THROW(runSync(f.zone->LoadPrimaryImage(nullptr)), ArgumentNullError);

    runSync(f.zone->LoadPrimaryImage(&f.repo));
    ASSERT_NE(f.zone->PrimaryImage(), nullptr);
    EXPECT_EQ(f.zone->PrimaryImage()->RawData(), png);
    const int loads = f.service->dataLoads;
    runSync(f.zone->LoadPrimaryImage(&f.repo));
    EXPECT_EQ(f.service->dataLoads, loads);
}

TEST(AttachmentRepositoryTest, WholeProjectListIncludesSoftDeleted)
{
    AttachmentRepositoryFixture f;
    const auto a = f.add(AttachmentType::Zone, 5, "a");
    f.add(AttachmentType::Element, 9, "b");
    a->setIsDeleted(f.clock->utcNow());
    settle();
    const auto all = runSync(f.repo.LoadAllAttachments());
    EXPECT_EQ(titles(*all), QStringList({"a", "b"}));
    EXPECT_EQ(all->front(), a);
}
